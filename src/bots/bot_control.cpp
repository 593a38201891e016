/*
 * Makes a bot's decisions with fuzzy rules. Awake picks a temperament, which supplies the rule
 * base, programs and default states; Start builds the rule engine and eye memory and applies the
 * defaults. After that Update runs a check every checkPeriod seconds: it scans the surroundings,
 * lets the rules choose awareness, speeding and navigation, and watches whether the bot makes
 * headway. Awareness sets the radius of the next scan, while speeding and navigation become
 * commands to BotMovement. The movement and food modules are optional, and each use tests for
 * them.
 */
#include "bots/bot_control.h"

#include "bots/bot_eye_classifier.h"
#include "bots/bot_food.h"
#include "bots/bot_movement.h"
#include "bots/defuzzifier.h"
#include "bots/physics_eye_scanner.h"
#include "config/config_bots.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Without loaded static data the default member value of ConfigBots applies, so a bot can work
// without a configuration.
float EscapingDistance() {
    auto bots = StaticData::Bots();
    return bots ? bots->escapingDistance : ConfigBots{}.escapingDistance;
}

float WanderingDistance() {
    auto bots = StaticData::Bots();
    return bots ? bots->wanderingDistance : ConfigBots{}.wanderingDistance;
}

/// The unit vector, or zero for a zero vector.
engine::Vector3 UnitOrZero(const engine::Vector3& v) {
    // Dividing a zero vector by its length would give NaN, which would then spread into the
    // navigation target.
    const float length = glm::length(v);
    return length > 0.0f ? v / length : engine::Vector3(0.0f);
}

std::vector<BotLog::Vote> Votes(const ActionExpressionList& expressions) {
    std::vector<BotLog::Vote> votes;
    votes.reserve(expressions.size());
    for (const RuleBase::ActionExpression* e : expressions) votes.push_back({e->value, e->opinion});
    return votes;
}

// The empty program is static because a reference to it is returned and must outlive the call.
const BotSpeedingProgram& SpeedingOrEmpty(const std::shared_ptr<const BotSpeedingProgram>& program) {
    static const BotSpeedingProgram empty;
    return program ? *program : empty;
}

const BotAwarenessProgram& AwarenessOrEmpty(const std::shared_ptr<const BotAwarenessProgram>& program) {
    static const BotAwarenessProgram empty;
    return program ? *program : empty;
}

}  // namespace

// Replaces the rules, programs and defaults but neither the current states nor m_engine. Start
// builds the engine and takes over the defaults, so a temperament has to be set before Start to
// take full effect.
void BotControl::SetTemperament(const BotTemperament& temperament, std::string name) {
    ruleBase = temperament.LoadRuleBase();
    const BotPrograms programs = temperament.LoadPrograms();
    awarenessProgram = programs.awarenessProgram;
    distanceProgram = programs.distanceProgram;
    opinionProgram = programs.opinionProgram;
    speedingProgram = programs.speedingProgram;
    timespanProgram = programs.timespanProgram;
    defaultAwareness = temperament.defaultAwareness;
    defaultSpeeding = temperament.defaultSpeeding;
    defaultNavigation = temperament.defaultNavigation;
    checkPeriod = temperament.checkPeriod;
    temperamentName = std::move(name);
}

BotPrograms BotControl::Programs() const {
    BotPrograms programs;
    programs.timespanProgram = timespanProgram;
    programs.distanceProgram = distanceProgram;
    programs.opinionProgram = opinionProgram;
    programs.awarenessProgram = awarenessProgram;
    programs.speedingProgram = speedingProgram;
    return programs;
}

// The movement's position counts when there is one, since the body it drives is a separate object
// from this actor.
engine::Vector3 BotControl::Position() const {
    if (const BotMovement* movement = movementModule.Get()) return movement->CurrentPosition();
    return transform().position();
}

// Without candidates from Load, the temperament set by other means stays as it is.
void BotControl::Awake() {
    if (m_candidates.empty()) return;
    std::size_t chosen = 0;
    if (m_candidates.size() > 1) {
        const float total = std::accumulate(m_weights.begin(), m_weights.end(), 0.0f);
        // A weighted draw: with weights 1 and 3 and a random value of 0.5, pick is 2; taking off 1
        // leaves 1, so the second candidate wins. The loop stops before the last candidate, which
        // takes whatever remains, including rounding errors.
        float pick = engine::Random::Value() * total;
        for (chosen = 0; chosen + 1 < m_candidates.size(); ++chosen) {
            pick -= m_weights[chosen];
            if (pick < 0.0f) break;
        }
    }
    SetTemperament(*m_candidates[chosen].second, m_candidates[chosen].first);
    // Must follow SetTemperament, which overwrites checkPeriod with the temperament's own value.
    if (m_checkPeriodOverride > 0.0f) checkPeriod = m_checkPeriodOverride;
    // The candidates are no longer needed, and an empty list makes a further Awake return at once.
    m_candidates.clear();
}

void BotControl::Start() {
    // With recordEveryBot on, a bot without a log gets its own, under a running number that keeps
    // ids distinct even for bots of the same name.
    if (BotLog::recordEveryBot && !BotLog::IsConnected(*this)) {
        static int counter = 0;
        auto log = std::make_shared<BotLog>();
        const std::string id = fmt::format("{:03d} {} ({})", ++counter, gameObject().name, temperamentName);
        BotLog::Provide(id, log);
        BotLog::Connect(*this, id, nullptr);
    }
    // Read after the block above, so that a log connected there counts.
    isLogging = BotLog::IsConnected(*this);
    if (!ruleBase) {
        engine::Log::Warning("BotControl on {}: no rule base; the bot only follows its default states",
                             gameObject().name);
        // An empty rule base lets RuleCheck run as usual without a null case.
        ruleBase = std::make_shared<RuleBase>();
    }
    // Built only now, when the temperament's programs are in place.
    m_engine = std::make_unique<FuzzyRuleEngine>(Programs());

    currentAwareness = defaultAwareness;
    currentAwarenessTime = 0.0f;
    awarenessFovRadius = Defuzzifier::FromAwareness(currentAwareness, AwarenessOrEmpty(awarenessProgram));

    currentSpeeding = defaultSpeeding;
    currentSpeedingTime = 0.0f;
    const Defuzzifier::SpeedingSettings speed =
        Defuzzifier::FromSpeeding(currentSpeeding, SpeedingOrEmpty(speedingProgram));
    speedingParams = speed.speedingParams.value_or(BotSpeedingProgram::SpeedingParams{});
    BotFood* food = foodModule.Get();
    if (BotMovement* movement = movementModule.Get())
        movement->ApplyNavigationSpeed(speedingParams, speed.animationBlend, speed.animationSpeed,
                                       food ? food->ExtraMass() : 0);

    currentNavigation = defaultNavigation;
    currentNavigationTime = 0.0f;
    // Nothing has been scanned yet, so there are no positions to pass. Wandering works without
    // them; a hunting or escaping default would only log an error and set no target.
    ApplyCurrentNavigation({}, {});
    LogState("initial state");

    if (food) {
        // The callback is stored in another component, so it holds a Ref and checks it instead of
        // capturing `this`.
        engine::Ref<BotControl> self(this);
        food->OnConsume = [self] {
            BotControl* control = self.Get();
            if (!control) return;
            // The prey is gone, so the state drops to NoTarget. That sends no new movement
            // command; the next rule check chooses what to do.
            control->currentNavigation = FuzzyTerms::Navigation::NoTarget;
            control->currentNavigationTime = 0.0f;
            control->ApplyCurrentNavigation({}, {});
            const BotFood* eater = control->foodModule.Get();
            control->LogState(eater && eater->lastBiteWasPig ? "just ate a pig" : "just consumed food");
        };
    }

    eyeMemory = std::make_unique<EyeMemory>();
    eyeMemory->SetScanner(MakePhysicsEyeScanner(ClassifyForBotEye));
    // No scan here: the first check scans anyway, and what it remembers is the same without one
    // (a sighting's time starts at the check's period either way). Bots started together would
    // otherwise all scan in one frame.
    m_stillAnchor = Position();
    // A random starting point spreads the checks of bots that start together over different
    // frames.
    checkTimer = engine::Random::Range(0.0f, checkPeriod);
}

// Without an eater the scan runs with mass 0 and no mouth collider.
void BotControl::Scan(float elapsed) {
    const BotFood* food = foodModule.Get();
    eyeMemory->ScanAndUpdate(Position(), awarenessFovRadius, elapsed, food ? food->mass : 0,
                             food ? food->foodCollider : engine::Ref<engine::Collider>(), food && food->isIgnoreScale);
}

// Runs at most one check per frame, however long the frame was.
void BotControl::Update() {
    // The memory is created in Start, so updates before that do nothing.
    if (!eyeMemory) return;
    checkTimer += engine::Time::deltaTime();
    if (!(checkTimer > checkPeriod)) return;
    // Subtracting the period instead of zeroing keeps the remainder: with a period of 0.5, a timer
    // at 0.52 goes on from 0.02, so the average rate holds.
    checkTimer -= checkPeriod;
    currentAwarenessTime += checkPeriod;
    currentSpeedingTime += checkPeriod;
    currentNavigationTime += checkPeriod;
    // Comes before the rules, so that they judge what is around the bot now.
    Scan(checkPeriod);
    try {
        // WatchProgress comes second because it judges the target the rules have just set. If the
        // rules throw, it is skipped for this check.
        RuleCheck();
        WatchProgress();
    } catch (const std::exception& e) {
        // A broken rule base must not take the match down: the bot keeps its last decision.
        if (!m_reportedFailure)
            engine::Log::Error("BotControl on {} ({}): decision check abandoned: {}", gameObject().name,
                               temperamentName, e.what());
        m_reportedFailure = true;
    }
}

// Tests conditions against the present state without changing the bot's decisions. The engine and
// memory are created on demand, so it also works before Start, with nothing seen yet.
bool BotControl::TestConditions(const std::vector<RuleBase::Condition>& conditions) {
    if (!m_engine) m_engine = std::make_unique<FuzzyRuleEngine>(Programs());
    if (!eyeMemory) eyeMemory = std::make_unique<EyeMemory>();
    const BotFuzzyState state{currentAwareness,    currentAwarenessTime, currentSpeeding,
                              currentSpeedingTime, currentNavigation,    currentNavigationTime};
    return m_engine->TestConditions(conditions, state, *eyeMemory);
}

// Evaluates the rules once and applies the outcome. A result the rules leave empty keeps its
// current state.
void BotControl::RuleCheck() {
    if (!m_engine) m_engine = std::make_unique<FuzzyRuleEngine>(Programs());
    if (!eyeMemory) eyeMemory = std::make_unique<EyeMemory>();
    if (!ruleBase) ruleBase = std::make_shared<RuleBase>();
    ++m_checkCount;
    BotLog::Record* record = isLogging ? BotLog::NewRecord(*this) : nullptr;
    if (record) record->message = "fuzzy rules check";

    const BotFuzzyState state{currentAwareness,    currentAwarenessTime, currentSpeeding,
                              currentSpeedingTime, currentNavigation,    currentNavigationTime};
    m_lastCheck = m_engine->RuleCheck(*ruleBase, state, *eyeMemory);
    const RuleCheckResult& result = m_lastCheck;

    // The clock restarts only when the state really changes. A repeated verdict lets it run on, so
    // rules about time spent in a state can come true.
    if (result.awareness && *result.awareness != currentAwareness) {
        currentAwareness = *result.awareness;
        currentAwarenessTime = 0.0f;
        awarenessFovRadius = Defuzzifier::FromAwareness(currentAwareness, AwarenessOrEmpty(awarenessProgram));
    }
    if (result.speeding && *result.speeding != currentSpeeding) {
        currentSpeeding = *result.speeding;
        currentSpeedingTime = 0.0f;
        const Defuzzifier::SpeedingSettings speed =
            Defuzzifier::FromSpeeding(currentSpeeding, SpeedingOrEmpty(speedingProgram));
        speedingParams = speed.speedingParams.value_or(BotSpeedingProgram::SpeedingParams{});
        const BotFood* food = foodModule.Get();
        if (BotMovement* movement = movementModule.Get())
            movement->ApplyNavigationSpeed(speedingParams, speed.animationBlend, speed.animationSpeed,
                                           food ? food->ExtraMass() : 0);
    }
    // Applied even when the state is unchanged, because the targets may have moved since the last
    // check. Only a change resets the clock.
    if (result.navigation) {
        if (*result.navigation != currentNavigation) {
            currentNavigation = *result.navigation;
            currentNavigationTime = 0.0f;
        }
        ApplyCurrentNavigation(result.effectivePositions, result.extraPositions);
    }

    if (record) {
        // Re-found: applying the navigation may not add records, but keep the pointer honest.
        BotLog* log = BotLog::Find(*this);
        record = log && !log->records.empty() ? &log->records.back() : nullptr;
    }
    if (record) {
        for (const RuleCheckResult::TrueRule& rule : result.trueRules)
            record->trueRules.push_back(
                {rule.rule->name, rule.affectsAwareness, rule.affectsSpeeding, rule.affectsNavigation});
        record->awarenessVotes = Votes(result.awarenessVotes);
        record->speedingVotes = Votes(result.speedingVotes);
        record->navigationVotes = Votes(result.navigationVotes);
        FillRecord(*record);
    }
}

// Turns the current navigation state into a movement command. When hunting, effectivePositions are
// the prey; when escaping, they are the enemies and extraPositions the refuges. If hunting or
// escaping gets no effective positions, it logs an error and the previous command stays in force.
void BotControl::ApplyCurrentNavigation(const std::vector<engine::Vector3>& effectivePositions,
                                        const std::vector<engine::Vector3>& extraPositions) {
    using FuzzyTerms::Navigation;
    BotMovement* movement = movementModule.Get();
    const engine::Vector3 position = Position();
    engine::Ref<BotControl> self(this);
    // Movement may report back later, so the callback goes through a Ref that is tested first.
    auto callback = [self](bool destinationSet, bool hasPath, bool pathPending, bool pathStale) {
        if (BotControl* control = self.Get()) control->LogNavMeshData(destinationSet, hasPath, pathPending, pathStale);
    };
    switch (currentNavigation) {
        case Navigation::HuntingFood:
        case Navigation::HuntingBot:
        case Navigation::HuntingPlayer: {
            if (effectivePositions.empty()) {
                engine::Log::Error("{}", currentNavigation == Navigation::HuntingFood
                                             ? "Cannot go hunting food without any food target"
                                             : "Cannot go hunting enemy without any enemy target");
                return;
            }
            // Keep the prey while it is still marked, so the bot does not switch between checks:
            // by its identity first, as a moving prey stands somewhere new at every scan.
            if (eyeMemory && m_pursued)
                if (const EyeMemory::IdObject* prey = eyeMemory->Find(m_pursued);
                    prey && std::find(effectivePositions.begin(), effectivePositions.end(), prey->position) !=
                                effectivePositions.end())
                    navigationTarget = prey->position;
            // Positions are compared exactly, which works because the target was copied from such
            // a position earlier. When the old target is no longer marked, a random one is taken.
            if (std::find(effectivePositions.begin(), effectivePositions.end(), navigationTarget) ==
                effectivePositions.end())
                navigationTarget = effectivePositions[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(effectivePositions.size())))];
            // Only the command uses the bot's own height. navigationTarget keeps the prey's y,
            // since SeenAt and the search above need an exact match.
            if (movement)
                movement->ApplyNavigationTarget({navigationTarget.x, position.y, navigationTarget.z}, true, callback);
            return;
        }
        case Navigation::Escaping: {
            if (effectivePositions.empty()) {
                engine::Log::Error("Cannot run from the unseen enemy");
                return;
            }
            engine::Vector3 away(0.0f);
            // Each enemy adds a unit vector pointing away from it, so near and far enemies weigh
            // the same. Enemies at (-2, 0, 0) and (0, 0, -10) seen from the origin add up to (1,
            // 0, 1), a flight along the diagonal.
            for (const engine::Vector3& enemy : effectivePositions) away += UnitOrZero(position - enemy);
            // Flattened before it is normalised, so height differences do not shorten the flight
            // along the ground.
            away.y = 0.0f;
            const engine::Vector3 escapePoint = position + UnitOrZero(away) * EscapingDistance();
            // The refuge chosen is the one nearest to the escape point, not to the bot, which
            // favours refuges on the side away from the enemies. Squared distances are enough for
            // comparing.
            if (!extraPositions.empty()) {
                const engine::Vector3* nearest = &extraPositions.front();
                float best = glm::dot(*nearest - escapePoint, *nearest - escapePoint);
                for (const engine::Vector3& refuge : extraPositions) {
                    const float d = glm::dot(refuge - escapePoint, refuge - escapePoint);
                    if (d < best) {
                        best = d;
                        nearest = &refuge;
                    }
                }
                navigationTarget = *nearest;
                if (movement) movement->ApplyNavigationTarget(navigationTarget, true, callback);
            } else {
                navigationTarget = escapePoint;
                if (movement) movement->ApplyNavigationTarget(navigationTarget, false, callback);
            }
            return;
        }
        case Navigation::Wandering: {
            const engine::Vector2 disc = engine::Random::InsideUnitCircle();
            // Stretching the random point to unit length makes each walk the full wandering
            // distance, unless the point is exactly the centre.
            const engine::Vector3 direction = UnitOrZero(engine::Vector3(disc.x, 0.0f, disc.y));
            navigationTarget = position + direction * WanderingDistance();
            if (movement) movement->ApplyNavigationTarget(navigationTarget, false, callback);
            return;
        }
        case Navigation::NoTarget:
        default:
            return;  // the last command stays in force
    }
}

namespace {

// Ignores height, so a target above or below the bot does not count as farther away.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

bool IsHunting(FuzzyTerms::Navigation navigation) {
    using FuzzyTerms::Navigation;
    return navigation == Navigation::HuntingFood || navigation == Navigation::HuntingBot ||
           navigation == Navigation::HuntingPlayer;
}

// Units a pursuit must gain to count as headway, and how far a bot may drift while standing still.
constexpr float HEADWAY = 0.5f;
constexpr float STILL_RADIUS = 1.0f;

}  // namespace

// Finds the remembered object standing exactly at a position. A hunting target is copied from such
// a position, so this recovers the prey's identity; the result is empty when nothing remembered
// stands there.
engine::Ref<engine::Collider> BotControl::SeenAt(const engine::Vector3& position) const {
    if (!eyeMemory) return {};
    for (const auto& [collider, object] : eyeMemory->objects())
        if (object.position == position) return collider;
    return {};
}

// Keeps two clocks, one for a pursuit that gains no ground and one for standing still, and sends
// the bot wandering when either runs out. Called once per check, so each step adds checkPeriod.
void BotControl::WatchProgress() {
    const engine::Vector3 position = Position();
    if (IsHunting(currentNavigation)) {
        const engine::Ref<engine::Collider> pursued = SeenAt(navigationTarget);
        const float distance = FlatDistance(position, navigationTarget);
        const BotFood* food = foodModule.Get();
        const engine::Collider* mouth = food ? food->foodCollider.Get() : nullptr;
        // A new prey starts with a fresh clock and its present distance as the best. An unknown
        // one leaves m_pursued empty, so the pursuit limit cannot trigger.
        if (!pursued || pursued != m_pursued) {
            m_pursued = pursued;
            m_pursuitBestDistance = distance;
            m_pursuitSeconds = 0.0f;
        } else if (mouth && mouth->bounds().Intersects(pursued->bounds())) {
            // In the mouth already, waiting for it to fit or for a fresh pig's protection to
            // lapse: no ground left to gain, and no reason to give up.
            m_pursuitSeconds = 0.0f;
        } else if (distance < m_pursuitBestDistance - HEADWAY) {
            // The best distance moves only on real headway: from a best of 10, reaching 9.7
            // changes nothing and 9.4 becomes the new best. Slow gains therefore add up until they
            // pass the threshold.
            m_pursuitBestDistance = distance;
            m_pursuitSeconds = 0.0f;
        } else {
            m_pursuitSeconds += checkPeriod;
        }
    } else {
        m_pursued.Reset();
        m_pursuitSeconds = 0.0f;
    }
    // The anchor moves only once the bot has left its radius, so jittering or circling on the spot
    // still counts as standing still.
    if (FlatDistance(position, m_stillAnchor) > STILL_RADIUS) {
        m_stillAnchor = position;
        m_stillSeconds = 0.0f;
    } else {
        m_stillSeconds += checkPeriod;
    }
    // The pursuit is tested first, so when both clocks run out the log names the lost chase. At
    // most one of the two fires per check.
    if (m_pursued && m_pursuitSeconds >= GIVE_UP_SECONDS)
        GiveUpAndWander("gave up a target it gains no ground on");
    else if (m_stillSeconds >= STUCK_SECONDS)
        GiveUpAndWander("stood still too long: wanders off");
}

void BotControl::GiveUpAndWander(const char* why) {
    // Must come before the Reset below, which forgets which prey to give up.
    if (eyeMemory && m_pursued) eyeMemory->GiveUp(m_pursued, GIVEN_UP_SECONDS);
    m_pursued.Reset();
    // Both clocks and the anchor start over, so the new walk gets its full time before the bot can
    // count as stuck again.
    m_pursuitSeconds = 0.0f;
    m_stillSeconds = 0.0f;
    m_stillAnchor = Position();
    currentNavigation = FuzzyTerms::Navigation::Wandering;
    currentNavigationTime = 0.0f;
    ApplyCurrentNavigation({}, {});
    LogState(why);
}

// Receives the path state from the movement's callback and stores it in a record of its own.
void BotControl::LogNavMeshData(bool destinationSet, bool hasPath, bool pathPending, bool pathStale) {
    if (!isLogging) return;
    if (BotLog::Record* record = LogState("nav mesh data")) {
        record->destinationSet = destinationSet;
        record->hasPath = hasPath;
        record->pathPending = pathPending;
        record->pathStale = pathStale;
    }
}

// Returns null when the bot is not logging or no record could be made, so callers must test the
// result before adding to it.
BotLog::Record* BotControl::LogState(const char* message) {
    if (!isLogging) return nullptr;
    BotLog::Record* record = BotLog::NewRecord(*this);
    if (!record) return nullptr;
    record->message = message;
    FillRecord(*record);
    return record;
}

// Fields that depend on a missing module keep the values the record already had.
void BotControl::FillRecord(BotLog::Record& record) const {
    record.position = Position();
    if (const BotMovement* movement = movementModule.Get()) record.moveTarget = movement->GetMoveTarget();
    if (const BotFood* food = foodModule.Get()) record.mass = food->mass;
    record.awareness = currentAwareness;
    record.speeding = currentSpeeding;
    record.navigation = currentNavigation;
}

// Only gathers the candidates and weights; the choice is made in Awake, so bots from one template
// can differ in temperament.
void BotControl::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "movementModule", movementModule);
    ctx.Reference(r, "foodModule", foodModule);
    std::vector<std::string> paths;
    // The single path goes in before the list, so when both are given the first weight belongs to
    // it.
    if (r.Has("temperament")) {
        std::string path;
        r.Field("temperament", path);
        paths.push_back(path);
    }
    if (r.Has("temperaments")) {
        std::vector<std::string> more;
        r.Field("temperaments", more);
        paths.insert(paths.end(), more.begin(), more.end());
    }
    r.Field("weights", m_weights);
    m_candidates.clear();
    for (const std::string& path : paths) {
        auto temperament = BotTemperament::Load(path);
        // Load the rule base and programs now too, so a bad one fails the template, not the match.
        temperament->LoadRuleBase();
        temperament->LoadPrograms();
        m_candidates.emplace_back(path, std::move(temperament));
    }
    // Missing weights become 1 and surplus ones are dropped: three temperaments with the single
    // weight 2 end up as 2, 1, 1.
    m_weights.resize(m_candidates.size(), 1.0f);
    // A negative weight would upset the running subtraction in Awake, so it counts as zero.
    for (float& weight : m_weights) weight = std::max(weight, 0.0f);
    // Kept apart from checkPeriod because the temperament has yet to be applied; Awake uses it
    // only when it is above zero.
    r.Field("checkPeriod", m_checkPeriodOverride);
}
