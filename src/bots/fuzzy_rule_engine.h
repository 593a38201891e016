#pragma once
// The two operations of the bots' rule engine, and one whole decision check built from them.
//
//   TestConditions  do all conditions of a rule hold? (see conditions also fill the eye memory's
//                   filter, so every condition is evaluated even after one has failed)
//   Resolve         which value wins a state variable's votes: the greatest mean weight, later
//                   values winning ties; votes are averaged, never counted
//   RuleCheck       marks cleared, every rule tested, votes collected and targets marked, each voted
//                   variable resolved, and the positions marked for the winning navigation read
//
// The bot controller keeps the state and applies the result; this part holds no state of its own.
#include "bots/bot_programs.h"
#include "bots/eye_memory.h"
#include "bots/fuzzy_terms.h"
#include "bots/rule_base.h"

#include <optional>
#include <vector>

/// What the rules can ask about the bot itself: each state variable and the seconds since it last
/// changed.
struct BotFuzzyState {
    FuzzyTerms::Awareness awareness = FuzzyTerms::Awareness::Zero;
    float awarenessTime = 0.0f;
    FuzzyTerms::Speeding speeding = FuzzyTerms::Speeding::Idle;
    float speedingTime = 0.0f;
    FuzzyTerms::Navigation navigation = FuzzyTerms::Navigation::NoTarget;
    float navigationTime = 0.0f;
};

using ActionExpressionList = std::vector<const RuleBase::ActionExpression*>;

struct RuleCheckResult {
    /// A rule that held, with whether any vote of each variable had been collected by then.
    struct TrueRule {
        const RuleBase::Rule* rule = nullptr;
        bool affectsAwareness = false;
        bool affectsSpeeding = false;
        bool affectsNavigation = false;
    };

    ActionExpressionList awarenessVotes;
    ActionExpressionList speedingVotes;
    ActionExpressionList navigationVotes;
    std::vector<TrueRule> trueRules;

    /// Set only for a variable that received votes.
    std::optional<FuzzyTerms::Awareness> awareness;
    std::optional<FuzzyTerms::Speeding> speeding;
    std::optional<FuzzyTerms::Navigation> navigation;

    /// For the winning navigation: the positions marked by its votes, and the extra ones (escape
    /// refuges).
    std::vector<engine::Vector3> effectivePositions;
    std::vector<engine::Vector3> extraPositions;
};

class FuzzyRuleEngine {
public:
    /// The programs must outlive the engine's use of them; a missing one has no definitions.
    explicit FuzzyRuleEngine(const BotPrograms& programs);

    /// Throws InvalidOperationError for an undefined Boolean or comparison it reaches, and
    /// std::out_of_range for a condition with fewer expressions than its subject needs.
    bool TestConditions(const std::vector<RuleBase::Condition>& conditions, const BotFuzzyState& state,
                        EyeMemory& eyeMemory) const;
    /// The winning value; 0 for no votes or when no value has a positive mean.
    std::int32_t Resolve(const ActionExpressionList& expressions) const;
    /// One decision check over an already scanned memory. Leaves the marks in the memory.
    RuleCheckResult RuleCheck(const RuleBase& ruleBase, const BotFuzzyState& state, EyeMemory& eyeMemory) const;

private:
    const BotTimespanProgram& m_timespan;
    const BotDistanceProgram& m_distance;
    const BotOpinionProgram& m_opinion;
};
