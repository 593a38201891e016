/*
 * Builds the population of one match and keeps it up: ground, the player's pig, bots and food are
 * made in loading steps 0 to 4, and eaten bots and foods are replaced while play goes on. The
 * steps must run in order, since mode, biome and current ground come from the first, and the pig
 * and the world's centre from the third. A food unit is chosen from the live counts, FoodPlacement
 * finds it a spot, and RegisterFood counts and initializes it together with the rest of its pen or
 * bed. Eating lowers the counts and queues a replacement, tried at once and again from Update.
 * ShutDown destroys what the shut-down list gathered and resets the match state.
 */
#include "match/food_spawner.h"

#include "config/config_battle_royale.h"
#include "config/config_bots.h"
#include "config/config_food.h"
#include "config/config_levels.h"
#include "config/config_player.h"
#include "config/config_skins.h"
#include "config/config_time_mode.h"
#include "config/static_data.h"
#include "progression/body_view.h"
#include "core/game_constants.h"
#include "core/obfuscator_utility.h"
#include "core/persisted_keys.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "match/abstract_agent_holder.h"
#include "match/booster_controller.h"
#include "match/food_object.h"
#include "match/food_placement.h"
#include "match/match_hooks.h"
#include "match/player_food.h"
#include "match/spawn_filters.h"
#include "progression/achievement_manager.h"
#include "world/ground_aligner.h"
#include "world/spawn_obstacle.h"
#include "world/spawn_special.h"
#include "world/world_twister.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

using engine::Vector3;

namespace {

constexpr Biom kBioms[] = {Biom::Farm, Biom::Park, Biom::City, Biom::Xmas, Biom::Beach, Biom::Suburban};
// Must equal the length of kBioms. DrawUnplayed relies on it to start over: were it larger, a full
// `used` list would leave nothing to draw from.
constexpr int kBiomCount = 6;

// Throws instead of returning null, so callers use the result without a check; LevelsConfig does
// the same.
std::shared_ptr<ConfigFood> FoodConfig() {
    auto food = StaticData::Food();
    if (!food) throw std::runtime_error("FoodSpawner: Data/ConfigFood could not be loaded");
    return food;
}

std::shared_ptr<ConfigLevels> LevelsConfig() {
    auto levels = StaticData::Levels();
    if (!levels) throw std::runtime_error("FoodSpawner: Data/ConfigLevels could not be loaded");
    return levels;
}

/// A random biome not yet in `used`, recorded there; the list starts over once all were played.
Biom DrawUnplayed(std::vector<Biom>& used) {
    // Clearing before the candidates are gathered keeps `left` from being empty: with at most five
    // entries in `used`, at least one of the six biomes remains, and the random index has
    // something to hit.
    if (static_cast<int>(used.size()) >= kBiomCount) used.clear();
    std::vector<Biom> left;
    for (Biom b : kBioms)
        if (std::find(used.begin(), used.end(), b) == used.end()) left.push_back(b);
    const Biom chosen = left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
    used.push_back(chosen);
    return chosen;
}

/// Takes the eater's parts from a pig body: mouth, body, solid core, effects, scaling.
void WireEater(FoodConsumer& eater, AbstractAgentHolder& body) {
    // The eater sits on the actor, while the parts it works with sit on a separate body object.
    // scalingObject is the body's transform, and NewFoodObject later reads the pig's position from
    // it.
    eater.playerAgent = &body;
    eater.foodCollider = body.obstacleCollider;
    eater.consumerBody = body.body;
    eater.physCollider = body.physCollider;
    eater.coinEmitter = body.effects;
    eater.scalingObject = &body.transform();
}

/// The actor's spawn obstacle keeps food off the body; one is added when the actor has none.
void WireObstacle(engine::GameObject& actor, AbstractAgentHolder& body) {
    SpawnObstacle* obstacle = actor.GetComponent<SpawnObstacle>();
    if (!obstacle) {
        obstacle = &actor.AddComponent<SpawnObstacle>();
        obstacle->obstacleType = SpawnObstacle::ObstacleType::Agent;
    }
    // Set for an obstacle the actor already had as well, since the collider belongs to the body
    // made just now. An existing obstacle keeps its own type; only an added one is marked Agent.
    obstacle->obstacleCollider = body.obstacleCollider;
}

// False when the body's path-finding agent cannot stand there (off the walkable ground: water, a
// building's lot): the agent then stays where it was, and the body would follow it back there.
bool MoveBody(engine::Transform& body, const Vector3& position, const engine::Quaternion& rotation,
              bool nearestGround = false) {
    body.SetPositionAndRotation(position, rotation);
    bool standing = true;
    if (auto* agent = body.gameObject().GetComponent<engine::NavMeshAgent>())
        standing = nearestGround ? agent->WarpNearest(position) : agent->Warp(position);
    // TryBotPose reads the collider's bounds right after this call. Without the sync they could
    // still describe the previous pose, and the view test would judge the wrong spot.
    engine::Physics::SyncTransforms();
    return standing;
}

}  // namespace

FoodSpawner* FoodSpawner::Instance() {
    static engine::Ref<FoodSpawner> cached;
    // A spawner already marked for destruction counts as gone, so the search below runs again
    // rather than handing out an object about to vanish. With no active scene the result is null.
    if (FoodSpawner* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<FoodSpawner>() : nullptr;
    return cached.Get();
}

// The mode as StepGround took it at loading; a later change of the selected mode has no effect
// here until the next load.
GameMode FoodSpawner::Mode() const { return m_mode; }

// The extent in x and z with y at 0. Before StepGround has chosen a ground, or once that ground is
// gone, the size is zero.
Vector3 FoodSpawner::GroundSize() const {
    const GroundAligner* ground = currentGround.Get();
    return ground ? Vector3(ground->size.x, 0.0f, ground->size.z) : Vector3(0.0f);
}

// ---- loading ---------------------------------------------------------------------------------

void FoodSpawner::DoLoadingStep(int step) {
    switch (step) {
        case 0:
            StepGround();
            break;
        case 1:
            StepSpawnState();
            break;
        case 2:
            StepPlayer();
            break;
        case 3:
            StepBots();
            break;
        case 4:
            StepFood();
            break;
        default:
            throw std::out_of_range("FoodSpawner::DoLoadingStep: step " + std::to_string(step));
    }
    // Reached only when the step succeeded: a step that throws leaves m_nextStep as it was.
    m_nextStep = step + 1;
}

// Settles mode, biome and ground for the steps that follow. The ground of the other mode is
// cleared, and Generate comes last because it needs the biome DefineBiom has just set. In battle
// royale the food spawn index is changed before the biome is drawn.
void FoodSpawner::StepGround() {
    m_mode = StaticData::CurrentGameMode();
    m_failedPlacements = m_placedVisible = m_placedInitially = 0;
    if (m_mode == GameMode::BattleRoyale) {
        if (auto royale = StaticData::BattleRoyale()) royale->ChangeFoodSpawnIndex();
        DefineBiom(m_mode, 0);
        if (GroundAligner* classic = groundClassic.Get()) classic->Clear();
        currentGround = groundBattleRoyale;
    } else {
        DefineBiom(m_mode, LevelsConfig()->CurrentIndex());
        if (GroundAligner* br = groundBattleRoyale.Get()) br->Clear();
        currentGround = groundClassic;
    }
    GroundAligner* ground = currentGround.Get();
    if (!ground) throw std::runtime_error("FoodSpawner: no ground generator for this mode in the scene");
    ground->Generate(CurrentBiom());
}

void FoodSpawner::StepSpawnState() {
    // NextFoodUnit refills these factors only when their number differs from the biome's unit
    // count. Emptying them here makes a new biome with equally many units read its own factors
    // instead of keeping the old ones.
    unitSpawnFactors.clear();
    spawnFactorSum = 0.0f;
    // The capacity is reserved once per spawner, as ShutDown empties the list without asking for a
    // new reservation.
    if (!m_shutDownListMade) {
        m_shutDownList.reserve(SHUT_DOWN_CAPACITY);
        m_shutDownListMade = true;
    }
    if (engine::Camera* camera = engine::Camera::main())
        camera->farClipPlane = m_mode == GameMode::TimeMode ? GameConstants::timeModeCameraDistance
                                                            : GameConstants::baseModeCameraDistance;
    // While this flag is set, NoticeFoodObjectIsEaten queues nothing and PlaceReplacements and
    // PlacePendingBots drop what they hold, so food eaten during loading brings no new objects.
    StaticData::isLevelCompleted = true;
}

void FoodSpawner::StepPlayer() {
    SpawnPlayerInitial();
    PlayerFood* pig = m_player.Get();
    AbstractAgentHolder* body = pig ? pig->playerAgent.Get() : nullptr;
    if (!body) return;
    // The world is centred on the pig's body unless the wirePlayer hook returns a transform of its
    // own to follow.
    engine::Transform* centre = &body->transform();
    if (MatchHooks::wirePlayer)
        if (engine::Transform* rig = MatchHooks::wirePlayer(pig->gameObject(), *body)) centre = rig;
    // Done before the bot and food steps, because both draw their random positions around the
    // twister's centre.
    if (WorldTwister* twister = WorldTwister::Instance()) {
        // The callback outlives this method, so it holds a reference it checks at each call
        // instead of a bare pointer to the body. The playerAgents hook, when set, takes precedence
        // over the single agent of this body.
        engine::Ref<AbstractAgentHolder> bodyRef = body;
        twister->Initialize(centre, GroundSize(), [bodyRef]() {
            if (MatchHooks::playerAgents) return MatchHooks::playerAgents();
            std::vector<engine::NavMeshAgent*> agents;
            if (const AbstractAgentHolder* b = bodyRef.Get())
                if (engine::NavMeshAgent* agent = b->navMeshAgent.Get()) agents.push_back(agent);
            return agents;
        });
    }
}

void FoodSpawner::StepBots() { SpawnBotsInitial(); }

void FoodSpawner::StepFood() {
    // The boosters must be ready first, since SpawnFoodInitial reads how many booster foods to
    // make.
    if (BoosterController* boosters = BoosterController::Instance()) boosters->Init(m_mode);
    SpawnFoodInitial();
}

// ---- biome -----------------------------------------------------------------------------------

Biom FoodSpawner::DefineBiom(GameMode mode, int level) {
    Biom biom = Biom::Undefined;
    // Each mode keeps its own list of played biomes, so a biome seen in one mode can still be
    // drawn in another. In classic mode level 0 gives biome value 1 and level 5 gives 6; level 6
    // is the first that draws. A negative level draws too.
    switch (mode) {
        case GameMode::Classic:
            if (static_cast<int>(mapIdsClassicMode.size()) >= kBiomCount) mapIdsClassicMode.clear();
            // The first six levels tour the biomes in order; later ones draw without repeats.
            if (level >= 0 && level + 1 <= kBiomCount)
                biom = static_cast<Biom>(level + 1);
            else
                biom = DrawUnplayed(mapIdsClassicMode);
            if (biom == Biom::City) AchievementManager::UpdateAchievementProgress(AchievementsName::key_to_the_city, 1);
            break;
        case GameMode::BattleRoyale:
            biom = DrawUnplayed(mapIdsBrMode);
            break;
        case GameMode::TimeMode:
            biom = DrawUnplayed(mapIdsTimeMode);
            break;
        default:
            throw std::out_of_range("FoodSpawner::DefineBiom: undefined game mode");
    }
    SetCurrentBiom(biom);
    return biom;
}

Biom FoodSpawner::CurrentBiom() {
    // The stored value is read on the first call only; afterwards, or once SetCurrentBiom has run,
    // the value in memory answers.
    if (!m_currentBiom) m_currentBiom = static_cast<Biom>(PersistedKeys::Current_Biom.Get());
    return *m_currentBiom;
}

void FoodSpawner::SetCurrentBiom(Biom biom) {
    m_currentBiom = biom;
    PersistedKeys::Last_Biom.Set(static_cast<int>(biom));
}

std::int32_t FoodSpawner::PlayerPigLevel() {
    if (!m_playerPig) m_playerPig = PersistedKeys::Player_Pig_Level.Get();
    return *m_playerPig;
}

void FoodSpawner::SetPlayerPigLevel(std::int32_t level) {
    m_playerPig = level;
    PersistedKeys::Player_Pig_Level.Set(level);
}

// The field holds a converted string, not a number, so reads and writes must go through this pair
// of methods. SpawnBotsInitial writes 0 before AddBot first reads the count to raise it.
std::int32_t FoodSpawner::TotalBotFoods() const {
    return static_cast<std::int32_t>(ObfuscatorUtility::StringToLong(m_totalBotFoods, this));
}

void FoodSpawner::SetTotalBotFoods(std::int32_t value) {
    m_totalBotFoods = ObfuscatorUtility::LongToString(value, this);
}

// ---- player ----------------------------------------------------------------------------------

void FoodSpawner::SpawnPlayerInitial() {
    auto levels = LevelsConfig();
    auto player = StaticData::Player();
    if (!player) throw std::runtime_error("FoodSpawner: Data/ConfigPlayer could not be loaded");
    SetPlayerPigLevel(levels->CurrentIndexLimitEndGame());

    engine::GameObject& actor = engine::Instantiate(player->actorPrefab.Get(), actorsParent.Get());
    engine::GameObject& bodyObject = engine::Instantiate(levels->CurrentInfo().playerAgent.Get(), agentsParent.Get());
    // Both objects are listed before their components are checked, so that ShutDown can still
    // remove them if the check below throws.
    AddToShutDownList(actor);
    AddToShutDownList(bodyObject);

    PlayerFood* pig = actor.GetComponentInChildren<PlayerFood>(true);
    AbstractAgentHolder* body = bodyObject.GetComponent<AbstractAgentHolder>();
    if (!pig || !body)
        throw std::runtime_error(
            "FoodSpawner: the player's actor needs a PlayerFood and its body an "
            "AbstractAgentHolder (" +
            player->actorPrefab.path + ", " + levels->CurrentInfo().playerAgent.path + ")");
    WireEater(*pig, *body);
    pig->isClone = false;
    // The player's pig wears the applied skin; bots are dressed as they are wired.
    if (BodyView* view = bodyObject.GetComponentInChildren<BodyView>(true)) {
        if (const auto skins = StaticData::Skins()) view->currentSkinIndex = skins->AppliedItemIndex();
        view->ApplyCurrentSkin();
    }
    WireObstacle(actor, *body);
    // The win handler keeps a checked reference, because the body may be destroyed while the
    // subscription lasts. ShutDown ends the subscription by clearing m_subscriptions.
    engine::Ref<engine::Animator> animator = body->animator;
    m_subscriptions += pig->OnConditionDoneWin.Subscribe([animator] {
        if (engine::Animator* a = animator.Get()) a->Play("Win2");
    });
    // The ground runs from 0 to its size on both axes, so half the size is its middle: a ground of
    // 100 by 80 puts the pig at (50, 0, 40). The bots' starting slots are laid around the same
    // point.
    const Vector3 size = GroundSize();
    MoveBody(bodyObject.transform(), {size.x * 0.5f, 0.0f, size.z * 0.5f}, engine::kIdentityRotation);
    m_player = pig;
    pig->Initialize();
}

// ---- bots ------------------------------------------------------------------------------------

std::vector<Vector3> FoodSpawner::EllipseSlots(const Vector3& centre, int count, float hx, float hz, float circle) {
    // The circle is a fraction of the half-size; a designer value above 1 is read as world units,
    // kept inside the field, rather than throwing the bots far off the ground.
    const float rx = circle <= 1.0f ? hx * circle : std::min(circle, std::max(hx - 1.0f, 0.0f));
    // Each axis is scaled on its own, so an oblong field gives an ellipse. With a half-size of 50,
    // a circle of 0.3 gives a radius of 15, 20 gives 20, and 80 is cut to 49. The inner max keeps
    // the radius from turning negative when the half-size is below 1.
    const float rz = circle <= 1.0f ? hz * circle : std::min(circle, std::max(hz - 1.0f, 0.0f));
    std::vector<Vector3> slots;
    // Slots are spread evenly by angle: four bots stand at 0, 90, 180 and 270 degrees. A count of
    // zero never enters the loop, so the division by count is not reached.
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
        slots.push_back(centre + Vector3(rx * std::cos(a), 0.0f, rz * std::sin(a)));
    }
    return slots;
}

// Fills columns of `rows` slots, alternating between the two sides of the centre. With 3 rows, dx
// 10 and dz 5, the offsets (x, z) are (0, -5), (0, 5), then (-10, 0), (-10, 5), (-10, -5), then
// (10, 0) and so on. In the odd columns the whole offset is subtracted, so their z is mirrored
// too.
std::vector<Vector3> FoodSpawner::BattleRoyaleSlots(const Vector3& centre, int count, int rows, float dx, float dz) {
    std::vector<Vector3> slots;
    if (rows <= 0) rows = 1;
    // Counting starts at 1 because index 0 would give the centre itself, where SpawnPlayerInitial
    // has put the player's pig.
    for (int i = 1; i <= count; ++i) {
        const int c = i / rows;
        const int d = i % rows;
        const int e = c / 2;
        const float f = d % 2 == 0 ? dz * static_cast<float>(d / 2) : -dz * static_cast<float>(d / 2 + 1);
        if (c % 2 == 0)
            slots.push_back(centre + Vector3(dx * static_cast<float>(e), 0.0f, f));
        else
            slots.push_back(centre - Vector3(dx * static_cast<float>(e + 1), 0.0f, f));
    }
    return slots;
}

void FoodSpawner::SpawnBotsInitial() {
    // Count and list start empty, as AddBot only ever adds to them.
    SetTotalBotFoods(0);
    m_bots.clear();
    const Vector3 size = GroundSize();
    const Vector3 centre{size.x * 0.5f, 0.0f, size.z * 0.5f};
    std::vector<Vector3> slots;
    if (m_mode == GameMode::BattleRoyale) {
        auto br = StaticData::BattleRoyale();
        if (!br) throw std::runtime_error("FoodSpawner: Data/ConfigBattleRoyale could not be loaded");
        slots = BattleRoyaleSlots(centre, br->BotsAmount(), br->botsSpawnRows, br->botsSpawnDistanceX,
                                  br->botsSpawnDistanceZ);
    } else {
        int count = 0;
        if (m_mode == GameMode::TimeMode) {
            auto tm = StaticData::TimeMode();
            if (!tm) throw std::runtime_error("FoodSpawner: Data/ConfigTimeMode could not be loaded");
            count = tm->BotsAmount();
        } else {
            count = LevelsConfig()->CurrentInfo().botsAmount;
        }
        auto bots = StaticData::Bots();
        // Without a bots configuration the slots lie at 0.3 of the half-size.
        slots = EllipseSlots(centre, count, size.x * 0.5f, size.z * 0.5f, bots ? bots->initialSpawnCircle : 0.3f);
    }
    // The hook gets the number of slots, which is the largest number of bots that can follow,
    // before the first addBot call.
    if (MatchHooks::resetBotList) MatchHooks::resetBotList(static_cast<int>(slots.size()));
    // The id numbers the slots and appears only in the log, so a slot whose bot could not be made
    // still uses one up.
    int id = 0;
    for (const Vector3& slot : slots)
        if (FoodConsumer* bot = NewBotFood(slot, id++)) AddBot(*bot);
    // Listeners hear the number once, after the whole field is filled, rather than at each AddBot.
    if (m_mode == GameMode::BattleRoyale) NoticeEnemiesAmount.Invoke(TotalBotFoods());
}

void FoodSpawner::AddBot(FoodConsumer& bot) {
    // The count is raised before Initialize and the hook run, so code they call already sees this
    // bot included.
    SetTotalBotFoods(TotalBotFoods() + 1);
    bot.Initialize();
    m_bots.emplace_back(&bot);
    if (MatchHooks::addBot) MatchHooks::addBot(bot);
}

bool FoodSpawner::CameraSees(const engine::Bounds& bounds) const {
    // False means that no pose is rejected for being in view. That holds throughout battle royale
    // and also when no camera hook is set.
    if (m_mode == GameMode::BattleRoyale || !MatchHooks::cameraCanSee) return false;
    return MatchHooks::cameraCanSee(bounds);
}

// Tests run from the one that moves nothing to the one that needs the move: obstacles are checked
// at the proposed pose, then the body is moved, then its real bounds are held against the view.
// freeButVisible is only ever set, never cleared, so it tells the caller whether any attempt so
// far was free but seen. A bot without a collider skips both the obstacle and the view test.
bool FoodSpawner::TryBotPose(FoodConsumer& bot, engine::Transform& body, const Vector3& position,
                             const engine::Quaternion& rotation, bool& freeButVisible) {
    const engine::Collider* collider = bot.foodCollider.Get();
    if (collider &&
        SpawnObstacle::TestCollision(true, SpawnFilters::NO_SPAWN_FILTER_ALLOW_ROAD, *collider, position, rotation))
        return false;
    if (!MoveBody(body, position, rotation)) return false;
    if (collider && CameraSees(collider->bounds())) {
        freeButVisible = true;
        return false;
    }
    return true;
}

FoodConsumer* FoodSpawner::NewBotFood(std::optional<Vector3> predefinedPlace, std::optional<int> logId) {
    engine::PrefabRef actorRef, agentRef;
    if (m_mode == GameMode::BattleRoyale || m_mode == GameMode::TimeMode) {
        const SpecialModeConfig* config = nullptr;
        // Both owners are declared outside the branch because `config` is a bare pointer: the
        // shared pointer keeps the configuration alive while the templates are picked from it.
        std::shared_ptr<ConfigBattleRoyale> br;
        std::shared_ptr<ConfigTimeMode> tm;
        if (m_mode == GameMode::BattleRoyale)
            config = (br = StaticData::BattleRoyale()).get();
        else
            config = (tm = StaticData::TimeMode()).get();
        if (!config || config->botActors.empty() || config->botAgents.empty())
            throw std::runtime_error("FoodSpawner: the mode's configuration lists no bot templates");
        // Actor and body are drawn separately, so any listed actor can come with any listed body.
        // Classic mode has one fixed pair per level instead.
        actorRef = config->botActors[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(config->botActors.size())))];
        agentRef = config->botAgents[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(config->botAgents.size())))];
    } else {
        const ConfigLevels::LevelInfo& info = LevelsConfig()->CurrentInfo();
        actorRef = info.botActor;
        agentRef = info.botAgent;
    }
    engine::GameObject& actor = engine::Instantiate(actorRef.Get(), actorsParent.Get());
    engine::GameObject& bodyObject = engine::Instantiate(agentRef.Get(), agentsParent.Get());
    AddToShutDownList(actor);
    AddToShutDownList(bodyObject);
    AbstractAgentHolder* body = bodyObject.GetComponent<AbstractAgentHolder>();
    FoodConsumer* bot = nullptr;
    // The hook takes over the whole wiring of the bot. The branch after it does the minimum
    // itself, including the registration with the twister.
    if (MatchHooks::wireBot) {
        bot = MatchHooks::wireBot(actor, bodyObject);
    } else if (body) {
        // Without the bots' own wiring the eater is still wired, so a match loads and eats.
        bot = actor.GetComponentInChildren<FoodConsumer>(true);
        if (bot) WireEater(*bot, *body);
        if (WorldTwister* twister = WorldTwister::Instance()) twister->RegisterTwister(bodyObject.transform());
    }
    if (!bot || !body) {
        engine::Log::Error("FoodSpawner: bot templates {} and {} need an eater and an AbstractAgentHolder",
                           actorRef.path, agentRef.path);
        return nullptr;
    }
    if (MatchHooks::trackArrow) MatchHooks::trackArrow(bodyObject.transform());
    // Wired before the search for a place, so the actor's obstacle already refers to the new
    // body's collider when poses are tested.
    WireObstacle(actor, *body);

    engine::Transform& bodyTr = bodyObject.transform();
    // Shared by the starting slot and all random attempts; the choice of a last resort below
    // depends on it.
    bool freeButVisible = false;
    if (predefinedPlace) {
        if (TryBotPose(*bot, bodyTr, *predefinedPlace, engine::kIdentityRotation, freeButVisible)) return bot;
        engine::Log::Info("Failed to place bot at ({}, {}, {}){}", predefinedPlace->x, predefinedPlace->y,
                          predefinedPlace->z, logId ? " #" + std::to_string(*logId) : std::string());
    }
    // The random search is the only way for a replacement bot, and the second chance for one whose
    // starting slot was refused. Positions are drawn around the twister's centre, or the ground's
    // middle when there is no twister.
    const Vector3 size = GroundSize();
    const Vector3 centre = WorldTwister::Instance() ? WorldTwister::Instance()->CenterPosition()
                                                    : Vector3(size.x * 0.5f, 0.0f, size.z * 0.5f);
    auto food = StaticData::Food();
    const int limit = food ? food->trySpawnLimit : 20;
    for (int attempt = 0; attempt < limit; ++attempt) {
        // One unit is kept free at the edges: a ground 100 wide gives offsets from -49 to 49.
        const float hx = size.x * 0.5f - 1.0f, hz = size.z * 0.5f - 1.0f;
        const Vector3 position{centre.x + engine::Random::Range(-hx, hx), 0.0f,
                               centre.z + engine::Random::Range(-hz, hz)};
        if (TryBotPose(*bot, bodyTr, position, RandomYaw(), freeButVisible)) return bot;
    }
    // Tested before the crowded starting slot, so a free spot in view is preferred to one that
    // something blocks.
    if (freeButVisible) {
        // Still made: it stays at its last free spot, in view.
        ++m_placedVisible;
        return bot;
    }
    if (predefinedPlace) {
        // A starting slot is the designers' choice and lies on the field: better crowded there
        // than lost.
        MoveBody(bodyTr, *predefinedPlace, engine::kIdentityRotation, true);
        return bot;
    }
    // Nowhere free: no bot rather than one left where its template was made, at the world's
    // origin, where every such bot would pile up. The caller tries again a little later.
    scene().Destroy(actor);
    // The shut-down list still refers to both objects; ShutDown skips references that no longer
    // lead to a live object.
    scene().Destroy(bodyObject);
    return nullptr;
}

void FoodSpawner::NoticeBotIsEaten(FoodConsumer& bot) {
    auto it =
        std::find_if(m_bots.begin(), m_bots.end(), [&](const engine::Ref<FoodConsumer>& b) { return b.Get() == &bot; });
    // A bot not on the list is ignored, so a second notice for the same bot cannot lower the count
    // twice.
    if (it == m_bots.end()) return;
    m_bots.erase(it);
    if (MatchHooks::removeBot) MatchHooks::removeBot(bot);
    SetTotalBotFoods(TotalBotFoods() - 1);
    // Battle royale never refills its field, it only announces how many are left. In the other
    // modes a replacement is sought at once, and a failed search is left to PlacePendingBots
    // through m_pendingBots.
    if (m_mode != GameMode::BattleRoyale) {
        auto levels = StaticData::Levels();
        if (levels && TotalBotFoods() < levels->CurrentInfo().botsAmount) {
            if (FoodConsumer* replacement = NewBotFood())
                AddBot(*replacement);
            else
                ++m_pendingBots;
        }
    } else {
        NoticeEnemiesAmount.Invoke(TotalBotFoods());
    }
}

// ---- food ------------------------------------------------------------------------------------

void FoodSpawner::SpawnFoodInitial() {
    auto food = FoodConfig();
    // One live counter per food unit of this biome, all at zero. A non-empty list also marks the
    // match as loaded: eaten foods are replaced only while it has entries.
    totalFoodObjects.assign(food->GetLevelUnits(CurrentBiom()).size(), 0);
    // The marker lists may still describe the previous ground, so they are emptied, and the first
    // NewFoodObject call collects them anew.
    SpawnSpecial::ClearPlacesCache();
    m_places.clear();
    m_placesCollected = false;
    const BoosterController* boosters = BoosterController::Instance();
    const int boosterCount = boosters && boosters->CurrentBoosters() ? boosters->CurrentBoosters()->countBoosters : 0;
    int registered = 0;
    auto make = [&](FoodObject* made) {
        if (!made) return;
        // Read before RegisterFood, which empties the list. A pen of six segments thus adds 1 + 5
        // to the total.
        const std::size_t before = extraSpawnedFoods.size();
        RegisterFood(*made);
        registered += 1 + static_cast<int>(before);
    };
    for (int i = 0; i < boosterCount; ++i) make(NewFoodObject(0, true));
    // Set only after the boosters are made, so the places just outside the view go to ordinary
    // foods.
    m_nearViewLeft = food->startViewFoods;
    // This counts attempts, not objects: a pen or bed adds several foods in one turn, and a turn
    // that finds no place is not repeated.
    for (int i = 0; i < food->totalFoodAmount; ++i) make(NewFoodObject());
    if (m_nearViewLeft > 0) engine::Log::Info("FoodSpawner: {} foods found no place just outside the first view", m_nearViewLeft);
    // Any remainder is dropped, or foods replaced later in the match would still be steered to the
    // edge of the view.
    m_nearViewLeft = 0;
    m_placedInitially = registered;
    // Pens and beds laid at the start give no credit; only those PlaceReplacements makes later do.
    m_foodCredit = 0;
}

std::size_t FoodSpawner::NextFoodUnit() {
    const auto& units = FoodConfig()->GetLevelUnits(CurrentBiom());
    if (unitSpawnFactors.size() != units.size()) {
        unitSpawnFactors.clear();
        spawnFactorSum = 0.0f;
        for (const auto& unit : units) {
            unitSpawnFactors.push_back(unit.spawnFactor);
            spawnFactorSum += unit.spawnFactor;
        }
    }
    if (totalFoodObjects.size() != units.size()) totalFoodObjects.resize(units.size(), 0);
    return ChooseFoodUnit(unitSpawnFactors, spawnFactorSum, totalFoodObjects);
}

std::size_t FoodSpawner::ChooseFoodUnit(const std::vector<float>& factors, float factorSum,
                                        const std::vector<std::int32_t>& live) {
    // With nothing excluded the general version always returns a unit, falling back to 0 when none
    // qualifies.
    return ChooseFoodUnit(factors, factorSum, live, {}).value_or(0);
}

// Picks the unit furthest below its share. Its share of the live foods, scaled to the factor sum,
// is compared with its factor, and the smallest surplus wins. With factors 2, 1, 1 and live counts
// 4, 3, 1 the surpluses are 4*4/8-2 = 0, 4*3/8-1 = 0.5 and 4*1/8-1 = -0.5, so the third unit is
// chosen. On a tie the earlier unit stays.
std::optional<std::size_t> FoodSpawner::ChooseFoodUnit(const std::vector<float>& factors, float factorSum,
                                                       const std::vector<std::int32_t>& live,
                                                       const std::vector<bool>& excluded) {
    float liveSum = 0.0f;
    for (std::int32_t n : live) liveSum += static_cast<float>(n);
    std::size_t chosen = 0;
    bool any = false;
    float best = 0.0f;
    for (std::size_t i = 0; i < factors.size() && i < live.size(); ++i) {
        if (i < excluded.size() && excluded[i]) continue;
        if (live[i] <= 0) {
            // A unit with none alive comes first, unless the designers switched it off.
            if (factors[i] > 0.0f) return i;
            continue;
        }
        const float surplus = factorSum * static_cast<float>(live[i]) / liveSum - factors[i];
        if (!any || surplus < best) {
            best = surplus;
            chosen = i;
            any = true;
        }
    }
    // Callers that exclude units learn from the empty result that nothing is left to try. That
    // happens when all are excluded, or when the others have factor zero and none alive.
    if (!any) return excluded.empty() ? std::optional<std::size_t>(0) : std::nullopt;
    return chosen;
}

FoodObject* FoodSpawner::NewFoodObject() {
    // A unit that finds no place this time (every lot taken, no spot of its kind on this ground)
    // gives way to the next choice; otherwise, having no live object, it would be chosen first
    // on every call and starve every other food. Units that found no place keep giving way on
    // later calls until one is placed or every unit has had its turn, so one call tries only a
    // few: when a huge pig sees most of the ground, a frame does not try every unit in vain.
    std::size_t unit = NextFoodUnit();
    // The flags are indexed by unit, so they are made anew when the number of units changes with
    // the biome.
    if (m_unitsWithoutPlace.size() != unitSpawnFactors.size()) m_unitsWithoutPlace.assign(unitSpawnFactors.size(), false);
    if (m_unitsWithoutPlace[unit]) {
        const std::optional<std::size_t> next =
            ChooseFoodUnit(unitSpawnFactors, spawnFactorSum, totalFoodObjects, m_unitsWithoutPlace);
        if (!next) {
            // No other unit qualifies, so the flags are lifted and the choice made above is tried
            // after all.
            m_unitsWithoutPlace.assign(m_unitsWithoutPlace.size(), false);
        } else {
            unit = *next;
        }
    }
    for (int tried = 0; tried < MAX_UNITS_TRIED_PER_PLACEMENT; ++tried) {
        if (FoodObject* food = NewFoodObject(static_cast<std::int32_t>(unit), false)) {
            // One success clears the flags of all units, since the field has changed enough to
            // give the refused ones another chance.
            m_unitsWithoutPlace.assign(m_unitsWithoutPlace.size(), false);
            return food;
        }
        m_unitsWithoutPlace[unit] = true;
        const std::optional<std::size_t> next =
            ChooseFoodUnit(unitSpawnFactors, spawnFactorSum, totalFoodObjects, m_unitsWithoutPlace);
        if (!next) {
            // Every unit has had its turn: they all start afresh at the next try.
            m_unitsWithoutPlace.assign(m_unitsWithoutPlace.size(), false);
            break;
        }
        unit = *next;
    }
    return nullptr;
}

// Makes and places one food but does not count or initialize it; the caller must pass the result
// to RegisterFood, which also takes up the extra foods left in extraSpawnedFoods. For a booster
// the given id is not checked, and the food gets spawnId 0.
FoodObject* FoodSpawner::NewFoodObject(std::int32_t spawnId, bool isBooster) {
    auto config = FoodConfig();
    const Biom biom = CurrentBiom();
    const auto& units = config->GetLevelUnits(biom);
    if (!isBooster && (spawnId < 0 || static_cast<std::size_t>(spawnId) >= units.size()))
        throw std::out_of_range("FoodSpawner::NewFoodObject: no food unit " + std::to_string(spawnId));
    const ConfigFood::BiomUnit& unit =
        isBooster ? config->GetLevelBooster(biom) : units[static_cast<std::size_t>(spawnId)];

    PlacementSetup setup;
    setup.foodParent = foodParent.Get();
    const Vector3 size = GroundSize();
    // The twister's centre is used when there is one, so food is spread around where the world now
    // lies rather than around the ground's original middle.
    setup.spaceCenter = WorldTwister::Instance() ? WorldTwister::Instance()->CenterPosition()
                                                 : Vector3(size.x * 0.5f, 0.0f, size.z * 0.5f);
    setup.spaceSize = size;
    setup.battleRoyale = m_mode == GameMode::BattleRoyale;
    setup.biom = biom;
    setup.ground = currentGround.Get();
    setup.tryLimit = config->trySpawnLimit;
    setup.fenceSizeX = config->fenceSizeX;
    setup.fenceSizeZ = config->fenceSizeZ;
    setup.gardenSizeX = config->gardenSizeX;
    setup.gardenSizeZ = config->gardenSizeZ;
    if (MatchHooks::cameraCanSee) setup.cameraCanSee = MatchHooks::cameraCanSee;
    // The first view should promise a meal: some foods the pig fits go just past its edges.
    const engine::Transform* pigBody = m_player ? m_player->scalingObject.Get() : nullptr;
    // Outside this case the band stays 0, which turns the search near the view off.
    if (m_nearViewLeft > 0 && pigBody && !isBooster) {
        setup.nearView.centre = pigBody->position();
        // The view of a level with a bigger pig is wider by its camera zoom; so is the search.
        const auto levels = StaticData::Levels();
        const float zoom = levels ? levels->CurrentInfo().cameraZoom : 1.0f;
        setup.nearView.radius = config->startViewRadius * zoom;
        setup.nearView.band = config->startViewBand * zoom;
        setup.nearView.massBelow = m_player->mass;
    }

    if (!m_placesCollected) {
        // The ground's markers do not change during a match; pens add theirs as they are built.
        if (engine::Scene* scene = engine::Scene::Active())
            for (SpawnSpecial* special : scene->FindObjectsOfType<SpawnSpecial>()) m_places.emplace_back(special);
        // Set even if the scene has no markers, so the scene is searched only once per match.
        m_placesCollected = true;
    }
    // The placement edits this list in place, so a used spot stays used and a new pen zone stays
    // known for the next food, although the FoodPlacement object itself lives for one call.
    setup.placeCache = &m_places;
    FoodPlacement placement(std::move(setup));
    FoodObject* food = placement.Create(unit, isBooster ? 0 : spawnId);
    if (!food) {
        ++m_failedPlacements;
        return nullptr;
    }
    // Only a food that really landed in the band uses up one of the planned number; one placed
    // elsewhere leaves the turn to the next food.
    if (placement.placedNearView) --m_nearViewLeft;
    for (FoodObject* extra : placement.extraFoods) extraSpawnedFoods.emplace_back(extra);
    // Pen zones are not foods and never pass through RegisterFood, so they are listed for
    // destruction here.
    for (engine::GameObject* marker : placement.penMarkers) AddToShutDownList(*marker);
    return food;
}

// Only counts and logs; the food stays where it is. In battle royale CameraSees is false, so
// nothing is counted.
void FoodSpawner::CountIfVisible(const FoodObject& food) {
    if (const engine::Collider* collider = food.foodCollider.Get()) {
        if (CameraSees(collider->bounds())) {
            ++m_placedVisible;
            engine::Log::Warning("FoodSpawner: {} was placed in view", food.gameObject().name);
        }
    }
}

void FoodSpawner::RegisterFood(FoodObject& food) {
    auto registerOne = [this](FoodObject& f) {
        AddToShutDownList(f.gameObject());
        // An id outside the unit list is left uncounted. The same test guards the decrement when
        // the food is eaten, so both sides agree.
        if (f.spawnId >= 0 && static_cast<std::size_t>(f.spawnId) < totalFoodObjects.size())
            ++totalFoodObjects[static_cast<std::size_t>(f.spawnId)];
        CountIfVisible(f);
        f.Initialize();
    };
    registerOne(food);
    std::vector<engine::Ref<FoodObject>> extras;
    // The list is emptied before any extra is initialized, so the loop runs over a private copy
    // and the next food starts with no leftovers.
    extras.swap(extraSpawnedFoods);
    for (const auto& ref : extras)
        if (FoodObject* extra = ref.Get()) registerOne(*extra);
}

void FoodSpawner::NoticeFoodObjectIsEaten(FoodObject& food) {
    ++m_eaten;
    // Raised before the early return, so listeners hear of eaten food even when no match is
    // loaded.
    OnFoodObjectEaten.Invoke(food);
    // Only a loaded match replaces food (tests and menus may eat without one).
    if (totalFoodObjects.empty() || StaticData::isLevelCompleted) return;
    if (food.spawnId >= 0 && static_cast<std::size_t>(food.spawnId) < totalFoodObjects.size())
        --totalFoodObjects[static_cast<std::size_t>(food.spawnId)];
    // Only the kind is remembered, not the eaten object, so the queue stays valid once that food
    // is gone.
    m_pendingReplacements.push_back(food.isBooster);
    PlaceReplacements();
}

void FoodSpawner::Update() {
    if (!m_pendingReplacements.empty()) PlaceReplacements();
    if (m_pendingBots > 0) PlacePendingBots();
}

void FoodSpawner::PlacePendingBots() {
    auto levels = StaticData::Levels();
    // Bots are owed only while a match with refilling runs; otherwise the debt is dropped, not
    // kept for the next one.
    if (StaticData::isLevelCompleted || m_mode == GameMode::BattleRoyale || !levels) {
        m_pendingBots = 0;
        return;
    }
    // The field changes as everything moves: a new search every little while, one bot at a time.
    m_botRetryTimer -= engine::Time::deltaTime();
    if (m_botRetryTimer > 0.0f) return;
    // The timer restarts before the search, so a failed attempt also waits a full period.
    m_botRetryTimer = BOT_RETRY_PERIOD;
    // The field may have filled up since the debt was noted, in which case nothing is owed any
    // more.
    if (TotalBotFoods() >= levels->CurrentInfo().botsAmount) {
        m_pendingBots = 0;
        return;
    }
    if (FoodConsumer* bot = NewBotFood()) {
        AddBot(*bot);
        --m_pendingBots;
    }
}

void FoodSpawner::PlaceReplacements() {
    if (totalFoodObjects.empty() || StaticData::isLevelCompleted) {
        m_pendingReplacements.clear();
        return;
    }
    // This method runs for each eaten food and again from Update. The frame check makes the share
    // start over and the timer advance once per frame; otherwise three foods eaten in one frame
    // would shorten the wait by three frame times.
    if (m_replacementFrame != engine::Time::frameCount()) {
        m_replacementFrame = engine::Time::frameCount();
        m_replacedThisFrame = 0;
        m_foodRetryTimer -= engine::Time::deltaTime();
    }
    if (m_foodRetryTimer > 0.0f) return;
    // Oldest first, and at once while the frame's share lasts (ordinary play never waits).
    while (!m_pendingReplacements.empty() && m_replacedThisFrame < MAX_REPLACEMENTS_PER_FRAME) {
        // The entry is taken off before the attempt and put back only on failure.
        const bool isBooster = m_pendingReplacements.front();
        m_pendingReplacements.pop_front();
        ++m_replacedThisFrame;
        // If a replacement grew into a pen of six segments, the credit is 5, and the next five
        // ordinary foods eaten bring nothing new. Boosters are always replaced by a booster and
        // leave the credit alone. A settled entry still uses up part of the frame's share.
        if (!isBooster && m_foodCredit > 0) {
            // A pen or a bed came with more objects than were eaten: they stand in for this one,
            // so eating a fence segment does not grow the world by a whole pen each time.
            --m_foodCredit;
            continue;
        }
        FoodObject* replacement = isBooster ? NewFoodObject(0, true) : NewFoodObject();
        if (!replacement) {
            // Nowhere free and out of view just now: later, as the pig and the view move on.
            m_pendingReplacements.push_back(isBooster);
            // The failed entry now stands at the back, so another one goes first next time, and
            // the wait holds up the whole queue rather than this entry alone.
            m_foodRetryTimer = FOOD_RETRY_PERIOD;
            return;
        }
        // Must be read before RegisterFood, which empties the list; afterwards the credit would
        // always grow by zero.
        const std::size_t extras = extraSpawnedFoods.size();
        RegisterFood(*replacement);
        m_foodCredit += static_cast<int>(extras);
    }
}

// ---- shutdown --------------------------------------------------------------------------------

void FoodSpawner::AddToShutDownList(engine::GameObject& object) { m_shutDownList.emplace_back(object); }

void FoodSpawner::ShutDown() {
    // Set before anything is destroyed, so a food reported eaten during the teardown is not queued
    // for replacement.
    StaticData::isLevelCompleted = true;
    for (const engine::Ref<engine::GameObject>& ref : m_shutDownList)
        if (engine::GameObject* object = ref.Get()) scene().Destroy(*object);
    // Cleared only after the loop has used it. Objects that were eaten or destroyed earlier were
    // passed over there, as their references lead to nothing.
    m_shutDownList.clear();
    m_pendingReplacements.clear();
    m_pendingBots = 0;
    m_botRetryTimer = 0.0f;
    m_foodRetryTimer = 0.0f;
    m_foodCredit = 0;
    m_bots.clear();
    extraSpawnedFoods.clear();
    // The empty list marks that no match is loaded, which by itself stops the replacement of eaten
    // food until SpawnFoodInitial fills it again.
    totalFoodObjects.clear();
    m_places.clear();
    m_placesCollected = false;
    m_subscriptions.Clear();
    m_player = nullptr;
    m_nextStep = 0;
    // The hooks are optional, and each is tested before use. They let the systems behind them
    // forget the bots and arrows of this match.
    if (MatchHooks::clearPlayerKiller) MatchHooks::clearPlayerKiller();
    if (MatchHooks::clearArrows) MatchHooks::clearArrows();
    if (MatchHooks::resetBotList) MatchHooks::resetBotList(0);
    if (WorldTwister* twister = WorldTwister::Instance()) twister->ResetWorld();
}

// Connects the spawner to the scene's two grounds and three parents. StepGround throws if the
// ground of the chosen mode was not connected.
void FoodSpawner::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "groundBattleRoyale", groundBattleRoyale);
    ctx.Reference(r, "groundClassic", groundClassic);
    ctx.Reference(r, "foodParent", foodParent);
    ctx.Reference(r, "actorsParent", actorsParent);
    ctx.Reference(r, "agentsParent", agentsParent);
}
