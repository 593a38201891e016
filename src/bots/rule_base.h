#pragma once
// A bot's rules, written by the designers (data/Bots/<Temperament>/RuleBase.json).
//
// A rule holds when all its conditions hold; it then votes, through its instructions, for new
// values of the bot's awareness, speeding and navigation. A condition names a subject and lists
// expressions whose position fixes their meaning:
//
//   AwarenessState / SpeedingState / NavigationState: [ current value, Timespan in it ]
//   SeeEdibleFoodObject / SeeEdibleBot / SeeDangerousEnemy / SeeEdiblePlayer:
//                                                     [ Boolean found, Timespan seen, Distance ]
//
// Rule bases are data only; the rule engine (fuzzy_rule_engine.h) evaluates them.
#include "bots/fuzzy_terms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ConfigReader;
}

class RuleBase {
public:
    enum class Term : std::int32_t {
        None = 0,
        Boolean = 1,
        Comparison = 2,
        Opinion = 3,
        Timespan = 4,
        Distance = 5,
        Awareness = 6,
        Speeding = 7,
        Navigation = 8
    };
    enum class Subject : std::int32_t {
        Undefined = 0,
        AwarenessState = 1,
        SpeedingState = 2,
        NavigationState = 3,
        SeeEdibleFoodObject = 4,
        SeeEdibleBot = 5,
        SeeDangerousEnemy = 6,
        SeeEdiblePlayer = 7
    };
    enum class Action : std::int32_t {
        Undefined = 0,
        SetAwarenessState = 1,
        SetSpeedingState = 2,
        SetNavigationState = 3
    };

    struct SubjectExpression {
        Term term = Term::None;
        FuzzyTerms::Comparison comparison = FuzzyTerms::Comparison::Equals;
        /// A member of the term's enumeration.
        std::int32_t value = 0;
        FuzzyTerms::Boolean truth = FuzzyTerms::Boolean::TRUE;

        /// comparison(inputValue, value) == truth. Throws InvalidOperationError for an undefined
        /// comparison or truth.
        bool Test(int inputValue) const;
        void Read(engine::ConfigReader& r);
    };

    struct Condition {
        Subject subject = Subject::Undefined;
        std::vector<SubjectExpression> expressions;
        void Read(engine::ConfigReader& r);
    };

    struct ActionExpression {
        /// Awareness, Speeding or Navigation: the state variable this votes on.
        Term term = Term::None;
        std::int32_t value = 0;
        FuzzyTerms::Opinion opinion = FuzzyTerms::Opinion::Maybe;
        void Read(engine::ConfigReader& r);
    };

    struct Instruction {
        /// Only SetNavigationState makes the eye memory mark targets.
        Action action = Action::Undefined;
        ActionExpression expression;
        void Read(engine::ConfigReader& r);
    };

    struct Rule {
        std::string name;
        bool editorExpanded = false;
        std::vector<Condition> conditions;
        std::vector<Instruction> instructions;
        void Read(engine::ConfigReader& r);
    };

    std::vector<Rule> rules;

    void Read(engine::ConfigReader& r);

    /// Loads a rule base from data/<path>.json. Throws engine::AssetError naming the file.
    static std::shared_ptr<const RuleBase> Load(std::string_view path);

    // The condition schema, for editing tools and data checks.
    static Term GetMainTerm(Subject subject);
    static std::vector<Term> GetSpecifyingTerms(Subject subject);
    static Term GetMainTerm(Action action);
    /// True for Opinion through Speeding.
    static bool IsTermComparable(Term term);
    /// The enumeration of a term's values; nullptr for None.
    static const FuzzyTerms::EnumInfo* TermAsType(Term term);
    /// Expressions a condition on this subject needs (0 for an undefined subject).
    static std::size_t RequiredExpressionCount(Subject subject);
};

std::string_view ToString(RuleBase::Term term);
std::string_view ToString(RuleBase::Subject subject);
std::string_view ToString(RuleBase::Action action);
