/*
 * Decides a bot's next awareness, speeding and navigation from a rule base. RuleCheck tests each
 * rule against the current state and the eye memory, collects the votes of the rules that hold and
 * marks their targets. Resolve then picks one value per kind of vote, and the positions marked for
 * the winning navigation go into the result. The eye memory must be updated before RuleCheck,
 * which replaces its marks and leaves its filter empty.
 */
#include "bots/fuzzy_rule_engine.h"

#include "bots/defuzzifier.h"
#include "bots/fuzzifier.h"

#include <stdexcept>
#include <string>

namespace {
template <class T>
const T& OrEmpty(const std::shared_ptr<const T>& program) {
    // Static because a reference to it is returned. A missing program thus behaves like one
    // without definitions, and the fuzzifier and defuzzifier fall back to their defaults.
    static const T empty{};
    return program ? *program : empty;
}

// Run before a condition's expressions are read by index, so a short list ends in a clear error
// instead of a read past the end.
void RequireExpressions(const RuleBase::Condition& condition) {
    const std::size_t need = RuleBase::RequiredExpressionCount(condition.subject);
    if (condition.expressions.size() < need)
        throw std::out_of_range(std::string(ToString(condition.subject)) + " condition needs " + std::to_string(need) +
                                " expressions, has " + std::to_string(condition.expressions.size()));
}

// Votes are pointers into the rule base, which must therefore outlive the result.
void AddVote(RuleCheckResult& result, const RuleBase::ActionExpression& expression) {
    switch (expression.term) {
        case RuleBase::Term::Awareness:
            result.awarenessVotes.push_back(&expression);
            break;
        case RuleBase::Term::Speeding:
            result.speedingVotes.push_back(&expression);
            break;
        case RuleBase::Term::Navigation:
            result.navigationVotes.push_back(&expression);
            break;
        default:
            break;
    }
}
}  // namespace

FuzzyRuleEngine::FuzzyRuleEngine(const BotPrograms& programs)
    : m_timespan(OrEmpty(programs.timespanProgram)),
      m_distance(OrEmpty(programs.distanceProgram)),
      m_opinion(OrEmpty(programs.opinionProgram)) {}

bool FuzzyRuleEngine::TestConditions(const std::vector<RuleBase::Condition>& conditions, const BotFuzzyState& state,
                                     EyeMemory& eyeMemory) const {
    using Subject = RuleBase::Subject;
    // Conditions are joined by "and", and an empty list holds. A failed condition does not stop
    // the loop, so a later one with too few expressions still throws.
    bool result = true;
    for (const RuleBase::Condition& condition : conditions) {
        const auto subject = static_cast<std::int32_t>(condition.subject);
        if (subject < 1 || subject > 7) {
            result = false;
            continue;
        }
        RequireExpressions(condition);
        const auto& e = condition.expressions;

        int current = 0;
        float since = 0.0f;
        switch (condition.subject) {
            case Subject::AwarenessState:
                current = static_cast<int>(state.awareness);
                since = state.awarenessTime;
                break;
            case Subject::SpeedingState:
                current = static_cast<int>(state.speeding);
                since = state.speedingTime;
                break;
            case Subject::NavigationState:
                current = static_cast<int>(state.navigation);
                since = state.navigationTime;
                break;
            default: {
                // See conditions: SeeEdibleFoodObject (4) looks for EdibleFood (1), and so on.
                const auto label = static_cast<EyeMemory::Label>(subject - 3);
                const bool found = eyeMemory.FilterObjects(
                    label,
                    [&](float time) { return e[1].Test(static_cast<int>(Fuzzifier::ToTimespan(time, m_timespan))); },
                    [&](float sqrDistance) {
                        return e[2].Test(static_cast<int>(Fuzzifier::ToDistance(sqrDistance, m_distance)));
                    });
                // The first expression is tested against whether something was found, so a rule
                // can also require that nothing matching is in view.
                if (!e[0].Test(static_cast<int>(Fuzzifier::ToBoolean(found)))) result = false;
                continue;
            }
        }
        // For the three state subjects, the first expression tests the state and the second how
        // long it has lasted.
        const bool holds = e[0].Test(current) && e[1].Test(static_cast<int>(Fuzzifier::ToTimespan(since, m_timespan)));
        if (!holds) result = false;
    }
    return result;
}

// Votes for the same value are averaged, not summed, so many weak votes do not beat one strong
// vote. Weights 0.75 and 0.25 for value 1 give 0.5, and a single 0.5 for value 2 then ties with
// it.
std::int32_t FuzzyRuleEngine::Resolve(const ActionExpressionList& expressions) const {
    struct Group {
        std::int32_t value;
        float sum;
        int count;
    };
    std::vector<Group> groups;
    groups.reserve(expressions.size());
    for (const RuleBase::ActionExpression* expression : expressions) {
        const float weight = Defuzzifier::FromOpinion(expression->opinion, m_opinion);
        Group* group = nullptr;
        for (Group& g : groups)
            if (g.value == expression->value) group = &g;
        if (group) {
            group->sum += weight;
            ++group->count;
        } else {
            groups.push_back({expression->value, weight, 1});
        }
    }
    float best = 0.0f;
    std::int32_t result = 0;
    for (const Group& g : groups) {
        const float mean = g.sum / static_cast<float>(g.count);
        // With >= a tie goes to the value first voted for later, here value 2. It also lets a
        // group with mean 0 win when no other is better.
        if (mean >= best) {
            best = mean;
            result = g.value;
        }
    }
    return result;
}

RuleCheckResult FuzzyRuleEngine::RuleCheck(const RuleBase& ruleBase, const BotFuzzyState& state,
                                           EyeMemory& eyeMemory) const {
    RuleCheckResult result;
    // Cleared at the start rather than the end, so the marks of this check can still be read after
    // it returns.
    eyeMemory.ClearMarks();
    for (const RuleBase::Rule& rule : ruleBase.rules) {
        try {
            if (TestConditions(rule.conditions, state, eyeMemory)) {
                for (const RuleBase::Instruction& instruction : rule.instructions)
                    AddVote(result, instruction.expression);
                result.trueRules.push_back({&rule, !result.awarenessVotes.empty(), !result.speedingVotes.empty(),
                                            !result.navigationVotes.empty()});
                // Must come before ClearFilter, which would leave nothing to mark.
                eyeMemory.MarkFilteredObjectsWithInstructions(rule.instructions);
            }
        } catch (...) {
            // Without this, a throwing condition would leave its objects in the filter for the
            // next check.
            eyeMemory.ClearFilter();
            throw;
        }
        eyeMemory.ClearFilter();
    }
    // Without votes the result keeps its initial value, as Resolve would return 0 for an empty
    // list.
    if (!result.awarenessVotes.empty())
        result.awareness = static_cast<FuzzyTerms::Awareness>(Resolve(result.awarenessVotes));
    if (!result.speedingVotes.empty())
        result.speeding = static_cast<FuzzyTerms::Speeding>(Resolve(result.speedingVotes));
    if (!result.navigationVotes.empty()) {
        const std::int32_t value = Resolve(result.navigationVotes);
        result.navigation = static_cast<FuzzyTerms::Navigation>(value);
        // Passing the winning value leaves out the targets of navigation votes that lost.
        result.effectivePositions = eyeMemory.GetMarkedObjectPositions(result.navigationVotes, value);
        result.extraPositions = eyeMemory.GetExtraMarkedObjectPositions(result.navigationVotes, value);
    }
    return result;
}
