#pragma once
// The eater of the player's pig, and of its clone (isClone). It owns the pig's mass and size,
// melts surplus mass, reacts to what the pig eats (coins, boosters, rival pigs, quests and
// achievements), starts the win presentation when a Classic level's target is reached (the clone's
// mass counts), and decides what happens when the pig is eaten: it moves into its clone when there
// is one, else the match is lost in battle royale, else one resurrection is offered before the
// game is over.
#include "engine/core/event.h"
#include "match/food_consumer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class PlayerFood : public FoodConsumer {
public:
    static constexpr const char* kTypeName = "PlayerFood";
    static constexpr const char* PREF_CONSUMED_ENEMIES = "Consumed_Enemies";

    struct ConsumeInfo {
        bool isBot = false;
        std::int32_t nutrition = 0;
        /// Localisation key shown instead of the amount, or empty.
        std::string helperMessage;
    };

    static inline std::optional<std::int32_t> m_everConsumedEnemies;

    bool isClone = false;
    /// The last bite, for the floating label of the gameplay screen (which clears it).
    std::optional<ConsumeInfo> lastConsumedFood;
    /// Raised by the win presentation.
    engine::Event<> OnConditionDoneWin;
    /// Raised with each food this pig swallows, before it is consumed.
    engine::Event<const BaseFood&> OnBite;
    float chanceToLoseMass = 0.0f;
    bool usedLastChance = false;
    float startTime = 0.0f;
    std::string helperText;
    bool IsAlreadyWon = false;

    /// The base mass of the current mode. Throws std::out_of_range for an undefined mode and
    /// std::runtime_error when the mode's configuration is missing.
    static std::int32_t InitialMass();
    std::int32_t ExtraMass() const { return mass - InitialMass(); }
    /// The melting half-life of the player in the current mode (0 when unknown).
    static std::int32_t PlayerMassHalfLife();

    void Initialize() override;
    void ManagedUpdate() override;
    void Consume(BaseFood& food) override;
    void BeConsumed() override;
    void CheckFood(FoodObject* food) override;
    std::string GetConsumerName() const override;

    /// One more rival pig eaten, persisted, and reported to the skin conditions.
    static void RegisterConsumedEnemy();
    void BecomeBattleRoyaleWinner(bool flag);
    void ScaleWin();
    void PlayWinAnimation();
    void OpenScreenWin();
    /// Splits off mass for a new clone and plays the split; ShootNewClone gets the clone's mass.
    void GiveMassForClone(std::function<void(std::int32_t)> ShootNewClone);

    /// Field "isClone" and the eater's fields.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    void OnIgnoreScaleEnded(const engine::Vector3& savedScale) override;

private:
    engine::Routine ScaleWinRoutine();
    engine::Routine PlayWinAnimationRoutine();
    void OnResume(float time);
    /// The pig's mass plus its clone's while one exists.
    std::int32_t TotalMass() const;
    void PlayBiteAnimation(bool checkWin);

    engine::Subscription m_resumeSubscription;
    engine::RoutineId m_winRoutine = 0;
};
