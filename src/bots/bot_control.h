#pragma once
// A bot's decisions. Every checkPeriod seconds the controller looks around (the eye memory),
// runs its rule base, takes the new awareness (how far it looks), speeding (how fast it goes) and
// navigation (what it goes for), and turns the navigation into a target for its movement.
// Between checks the bot keeps walking to its last target; after each bite it drops its pursuit
// (NoTarget) until the next check. The first check falls at a random moment of the first period,
// so bots spread their checks over the frames.
//
// A hunted object is followed by its identity, not by where it stood, so moving prey is not
// swapped for another between checks. A pursuit that gains no ground for GIVE_UP_SECONDS (food in
// a pond or a pen, prey as fast as the bot) is given up: the eye memory stops counting that object
// as edible for a while and the bot wanders off. A bot that stands within a unit of one spot for
// STUCK_SECONDS, whatever it was doing, gives up its target and wanders too.
#include "bots/bot_log.h"
#include "bots/bot_programs.h"
#include "bots/bot_temperament.h"
#include "bots/eye_memory.h"
#include "bots/fuzzy_rule_engine.h"
#include "bots/fuzzy_terms.h"
#include "bots/rule_base.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine
class BotFood;
class BotMovement;

class BotControl final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BotControl";
    using EyeMemory = ::EyeMemory;

    engine::Ref<BotMovement> movementModule;
    engine::Ref<BotFood> foodModule;

    std::shared_ptr<const BotAwarenessProgram> awarenessProgram;
    std::shared_ptr<const BotDistanceProgram> distanceProgram;
    std::shared_ptr<const BotOpinionProgram> opinionProgram;
    std::shared_ptr<const BotSpeedingProgram> speedingProgram;
    std::shared_ptr<const BotTimespanProgram> timespanProgram;
    std::shared_ptr<const RuleBase> ruleBase;
    /// Where the rules came from, for messages and logs.
    std::string temperamentName;

    FuzzyTerms::Awareness defaultAwareness = FuzzyTerms::Awareness::Casual;
    FuzzyTerms::Speeding defaultSpeeding = FuzzyTerms::Speeding::Normal;
    FuzzyTerms::Navigation defaultNavigation = FuzzyTerms::Navigation::Wandering;
    float checkPeriod = 0.5f;

    FuzzyTerms::Awareness currentAwareness = FuzzyTerms::Awareness::Zero;
    float currentAwarenessTime = 0.0f;
    float awarenessFovRadius = 0.0f;
    FuzzyTerms::Speeding currentSpeeding = FuzzyTerms::Speeding::Idle;
    float currentSpeedingTime = 0.0f;
    BotSpeedingProgram::SpeedingParams speedingParams;
    FuzzyTerms::Navigation currentNavigation = FuzzyTerms::Navigation::NoTarget;
    float currentNavigationTime = 0.0f;
    engine::Vector3 navigationTarget{0.0f};
    std::unique_ptr<EyeMemory> eyeMemory;
    float checkTimer = 0.0f;
    bool isLogging = false;

    /// Takes the temperament's rule base, programs, default states and check period (loading
    /// the assets; throws engine::AssetError naming a bad file).
    void SetTemperament(const BotTemperament& temperament, std::string name = {});

    /// One decision check over the memory as last scanned (see the banner). Throws
    /// InvalidOperationError or std::out_of_range for a rule the engine cannot interpret; the
    /// check is then abandoned.
    void RuleCheck();
    /// The condition test against this bot's states and memory.
    bool TestConditions(const std::vector<RuleBase::Condition>& conditions);
    /// Turns the current navigation into a target (hunting, escaping, wandering).
    void ApplyCurrentNavigation(const std::vector<engine::Vector3>& effectivePositions,
                                const std::vector<engine::Vector3>& extraPositions);
    /// How the movement took the last target (development log).
    void LogNavMeshData(bool destinationSet, bool hasPath, bool pathPending, bool pathStale);

    /// The bot's position: its agent's.
    engine::Vector3 Position() const;
    /// The programs in the engine's bundle.
    BotPrograms Programs() const;
    /// The decisions of the last check (tests, the debug overlay).
    const RuleCheckResult& lastCheck() const { return m_lastCheck; }
    int checkCount() const { return m_checkCount; }

    void Start() override;
    void Update() override;

    /// References "movementModule", "foodModule"; "temperament" (one path) or "temperaments"
    /// (paths, one drawn per bot, weighted by the optional "weights"); "checkPeriod" overrides the
    /// temperament's. Every named temperament is loaded here, so a bad file fails the template.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
    void Awake() override;

    static constexpr float GIVE_UP_SECONDS = 4.0f;
    static constexpr float STUCK_SECONDS = 5.0f;
    /// How long a given-up object is left alone.
    static constexpr float GIVEN_UP_SECONDS = 20.0f;

private:
    void Scan(float elapsed);
    /// After a check: headway on the pursued object, and whether the bot is standing still.
    void WatchProgress();
    void GiveUpAndWander(const char* why);
    /// The collider of the seen object standing at `position` (as last scanned), or none.
    engine::Ref<engine::Collider> SeenAt(const engine::Vector3& position) const;
    /// A new record with the bot's position, target and states, when logging.
    BotLog::Record* LogState(const char* message);
    void FillRecord(BotLog::Record& record) const;

    std::unique_ptr<FuzzyRuleEngine> m_engine;
    RuleCheckResult m_lastCheck;
    int m_checkCount = 0;
    bool m_reportedFailure = false;
    // Candidates from the template, drawn from in Awake.
    std::vector<std::pair<std::string, std::shared_ptr<const BotTemperament>>> m_candidates;
    std::vector<float> m_weights;
    float m_checkPeriodOverride = 0.0f;
    engine::Ref<engine::Collider> m_pursued;
    float m_pursuitBestDistance = 0.0f;
    float m_pursuitSeconds = 0.0f;
    engine::Vector3 m_stillAnchor{0.0f};
    float m_stillSeconds = 0.0f;
};
