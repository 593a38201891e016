#pragma once
// The match loader. The loading screen drives it through five steps, one per frame: choose the
// biome and generate the ground; prepare the spawn state; create the player; create the bots;
// create the boosters and the food. During play it replaces every eaten food object one for one
// (a booster by a booster; a pen or bed that brings several objects stands in for as many later
// bites, so the live count holds) and, outside battle royale, tops the bots up to the level's count.
// Everything it creates goes on its shutdown list and is destroyed by ShutDown. Where one food
// goes is decided by FoodPlacement; which food comes next follows the units' spawn factors, so
// the live mix tracks the configured one.
#include "config/biom.h"
#include "core/game_mode.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
class GameObject;
class TemplateContext;
class Transform;
}  // namespace engine

class FoodConsumer;
class FoodObject;
class GroundAligner;
class PlayerFood;
class SpawnSpecial;

class FoodSpawner : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "FoodSpawner";
    static constexpr int LOADING_STEPS = 5;
    /// Eaten foods replaced in one frame at most; a pig that swallows a crowd gets the rest of
    /// the replacements over the next frames, so no frame places thousands of foods.
    static constexpr int MAX_REPLACEMENTS_PER_FRAME = 2;
    /// Food units one placement tries before it waits for the next retry.
    static constexpr int MAX_UNITS_TRIED_PER_PLACEMENT = 3;
    /// Seconds between searches for a replacement bot that found no free place.
    static constexpr float BOT_RETRY_PERIOD = 0.5f;
    /// A replacement food that found no place (a big pig's view covers much of the field) waits
    /// this long and is tried again, so the live food count holds.
    static constexpr float FOOD_RETRY_PERIOD = 0.25f;
    static constexpr std::size_t SHUT_DOWN_CAPACITY = 500;

    engine::Ref<GroundAligner> groundBattleRoyale;
    engine::Ref<GroundAligner> groundClassic;
    engine::Ref<engine::Transform> foodParent;
    engine::Ref<engine::Transform> actorsParent;
    engine::Ref<engine::Transform> agentsParent;
    /// The generator of this match.
    engine::Ref<GroundAligner> currentGround;

    /// Spawn factors of the current biome's units (built on first use in a match) and their sum.
    std::vector<float> unitSpawnFactors;
    float spawnFactorSum = 0.0f;
    /// Live food objects per unit index of the current biome; boosters count under index 0.
    std::vector<std::int32_t> totalFoodObjects;
    /// Biomes already played since the spawner was created, per mode.
    std::vector<Biom> mapIdsClassicMode, mapIdsTimeMode, mapIdsBrMode;

    /// The scene's spawner, found on first use; nullptr when there is none.
    static FoodSpawner* Instance();

    /// Runs loading step 0 to 4 (see the banner). Throws std::out_of_range for another step;
    /// content errors (missing templates, a biome without food) propagate as AssetError or
    /// std::out_of_range.
    void DoLoadingStep(int step);
    /// Destroys everything the match created and resets the world wrapper.
    void ShutDown();
    /// Registers an object made for this match for destruction at shutdown.
    void AddToShutDownList(engine::GameObject& object);

    /// A food object was eaten: it is replaced (a booster by a booster).
    void NoticeFoodObjectIsEaten(FoodObject& food);
    /// A bot was eaten: outside battle royale it is replaced while fewer than the level's count live.
    void NoticeBotIsEaten(FoodConsumer& bot);

    /// Makes one food (the unit `spawnId` of the current biome, or its booster) and places it;
    /// nullptr when no place was found. Not yet registered: see RegisterFood.
    FoodObject* NewFoodObject(std::int32_t spawnId, bool isBooster);
    /// Makes the unit the spawn factors call for next.
    FoodObject* NewFoodObject();
    /// The unit index the spawn factors call for next (0 when none qualifies).
    std::size_t NextFoodUnit();
    /// The choice itself: the first unit with none alive and a positive factor, else the unit
    /// whose live share most undershoots its factor (the earlier on ties); 0 when none qualifies.
    static std::size_t ChooseFoodUnit(const std::vector<float>& factors, float factorSum,
                                      const std::vector<std::int32_t>& live);
    /// The same choice among the units not excluded; nothing when every unit is excluded.
    static std::optional<std::size_t> ChooseFoodUnit(const std::vector<float>& factors, float factorSum,
                                                     const std::vector<std::int32_t>& live,
                                                     const std::vector<bool>& excluded);
    /// Makes a bot for the current mode, at `predefinedPlace` when that is free and out of view,
    /// else at a random free spot out of view (in view when nothing else is free; on
    /// `predefinedPlace` when nothing at all is free). nullptr when its templates have no eater,
    /// or when no place is given and none is free; not yet counted or initialised.
    FoodConsumer* NewBotFood(std::optional<engine::Vector3> predefinedPlace = std::nullopt,
                             std::optional<int> logId = std::nullopt);
    /// Counts a new food object, initialises it and registers the side objects of its placement.
    void RegisterFood(FoodObject& food);
    /// Eaten foods whose replacement waits for a later frame.
    std::size_t pendingReplacements() const { return m_pendingReplacements.size(); }
    /// Replacement bots still looking for a free place.
    int pendingBots() const { return m_pendingBots; }
    /// Places the replacements left over from frames that ate more than their share.
    void Update() override;

    /// The starting places of `count` bots in the battle-royale grid around `centre`.
    static std::vector<engine::Vector3> BattleRoyaleSlots(const engine::Vector3& centre, int count, int rows,
                                                          float distanceX, float distanceZ);
    /// The starting places of `count` bots on the ellipse around `centre` with half-axes hx, hz.
    static std::vector<engine::Vector3> EllipseSlots(const engine::Vector3& centre, int count, float hx, float hz,
                                                     float circle);

    /// Chooses the biome of a match of `mode` (see DefineBiom in the .cpp) and makes it current.
    Biom DefineBiom(GameMode mode, int level);

    std::int32_t TotalBotFoods() const;
    /// The player's evolution stage, persisted as "Player_Pig_Level".
    std::int32_t PlayerPigLevel();
    void SetPlayerPigLevel(std::int32_t level);
    /// The biome of the current match; before any, the persisted "Current_Biom" (Farm by default).
    Biom CurrentBiom();
    /// Sets the biome and persists it as "Last_Biom".
    void SetCurrentBiom(Biom biom);

    /// Live bots made by this spawner, in the order made.
    const std::vector<engine::Ref<FoodConsumer>>& bots() const { return m_bots; }
    engine::Ref<PlayerFood> playerFood() const { return m_player; }
    const std::vector<engine::Ref<engine::GameObject>>& shutDownList() const { return m_shutDownList; }
    /// Foods, pens and bots that ended up inside the camera's view outside battle royale (0 when
    /// placement works as it should).
    int placedVisible() const { return m_placedVisible; }
    /// Foods that found no place since the match started loading.
    int failedPlacements() const { return m_failedPlacements; }
    /// Food objects registered by the last food step (boosters included).
    int placedInitially() const { return m_placedInitially; }
    int eatenCount() const { return m_eaten; }
    /// The loading step that runs next (0 to 5).
    int nextLoadingStep() const { return m_nextStep; }

    engine::Event<FoodObject&> OnFoodObjectEaten;
    /// Raised in battle royale with the number of bots left (after the start and every loss).
    engine::Event<int> NoticeEnemiesAmount;

    /// References "groundBattleRoyale", "groundClassic" (GroundAligner components), "foodParent",
    /// "actorsParent", "agentsParent" (objects).
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void StepGround();
    void StepSpawnState();
    void StepPlayer();
    void StepBots();
    void StepFood();
    void SpawnPlayerInitial();
    void SpawnBotsInitial();
    void SpawnFoodInitial();
    /// Counts, initialises and lists a new bot.
    void AddBot(FoodConsumer& bot);
    /// A bot at a pose, when no obstacle blocks it and the camera does not see it.
    bool TryBotPose(FoodConsumer& bot, engine::Transform& body, const engine::Vector3& position,
                    const engine::Quaternion& rotation, bool& freeButVisible);
    bool CameraSees(const engine::Bounds& bounds) const;
    void CountIfVisible(const FoodObject& food);
    void SetTotalBotFoods(std::int32_t value);
    void PlaceReplacements();
    void PlacePendingBots();
    engine::Vector3 GroundSize() const;
    GameMode Mode() const;

    std::vector<engine::Ref<engine::GameObject>> m_shutDownList;
    std::vector<engine::Ref<FoodConsumer>> m_bots;
    /// Side objects of the last placement, waiting to be registered.
    std::vector<engine::Ref<FoodObject>> extraSpawnedFoods;
    /// The place markers of this match (the ground's and the pens'), collected on first need.
    std::vector<engine::Ref<SpawnSpecial>> m_places;
    bool m_placesCollected = false;
    engine::Ref<PlayerFood> m_player;
    engine::SubscriptionBag m_subscriptions;
    std::optional<Biom> m_currentBiom;
    std::optional<std::int32_t> m_playerPig;
    std::string m_totalBotFoods;
    GameMode m_mode = GameMode::Classic;
    bool m_shutDownListMade = false;
    int m_nextStep = 0;
    int m_placedVisible = 0;
    int m_failedPlacements = 0;
    int m_placedInitially = 0;
    /// Foods still to be put just outside the first view (while the initial food is placed).
    int m_nearViewLeft = 0;
    int m_eaten = 0;
    std::deque<bool> m_pendingReplacements;  // is a booster, oldest first
    int m_replacementFrame = -1;
    int m_replacedThisFrame = 0;
    /// Objects placed beyond one per eaten food (pens, beds); that many eaten foods go unreplaced.
    int m_foodCredit = 0;
    int m_pendingBots = 0;
    float m_botRetryTimer = 0.0f;
    float m_foodRetryTimer = 0.0f;
    std::vector<bool> m_unitsWithoutPlace;  // units that found no place since the last placement
};
