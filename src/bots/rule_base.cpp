/*
 * Reads the designers' rules from a config and answers which terms each subject and action works
 * with. Load starts the reading at the rule list, and the nested Read methods go down through
 * conditions and instructions to single expressions. Names become numbers through the tables below
 * or, for an expression's value, through the enumeration that its term selects. Conditions are
 * checked for length while loading, using the same term queries that are open to other code.
 * SubjectExpression::Test is the part used later, when a rule is evaluated.
 */
#include "bots/rule_base.h"

#include "bots/defuzzifier.h"
#include "bots/term_reader.h"
#include "engine/assets/config_reader.h"
#include "engine/core/log.h"

#include <array>

namespace {
using FuzzyTerms::EnumInfo;
using FuzzyTerms::EnumMember;

// In these three tables the numbers must equal those of the matching RuleBase enums, because
// ReadEnum and NameIn cast straight between the two.
constexpr std::array<EnumMember, 9> kTerms{{{"None", 0},
                                            {"Boolean", 1},
                                            {"Comparison", 2},
                                            {"Opinion", 3},
                                            {"Timespan", 4},
                                            {"Distance", 5},
                                            {"Awareness", 6},
                                            {"Speeding", 7},
                                            {"Navigation", 8}}};
constexpr std::array<EnumMember, 8> kSubjects{{{"Undefined", 0},
                                               {"AwarenessState", 1},
                                               {"SpeedingState", 2},
                                               {"NavigationState", 3},
                                               {"SeeEdibleFoodObject", 4},
                                               {"SeeEdibleBot", 5},
                                               {"SeeDangerousEnemy", 6},
                                               {"SeeEdiblePlayer", 7}}};
constexpr std::array<EnumMember, 4> kActions{
    {{"Undefined", 0}, {"SetAwarenessState", 1}, {"SetSpeedingState", 2}, {"SetNavigationState", 3}}};

const EnumInfo kTermInfo{"RuleBase.Term", kTerms};
const EnumInfo kSubjectInfo{"RuleBase.Subject", kSubjects};
const EnumInfo kActionInfo{"RuleBase.Action", kActions};

// Goes through a plain integer because ReadTermValue works on raw numbers. It starts from the
// current value, so a field the reader leaves alone keeps its default.
template <class E>
void ReadEnum(const engine::ConfigReader& r, const char* field, const EnumInfo& info, E& value) {
    auto raw = static_cast<std::int32_t>(value);
    bots_detail::ReadTermValue(r, field, &info, raw);
    value = static_cast<E>(raw);
}

// Returns a view of static text, so the ToString functions below allocate nothing and their
// results stay valid.
std::string_view NameIn(const EnumInfo& info, std::int32_t value) {
    const EnumMember* m = info.FindByValue(value);
    return m ? m->name : std::string_view("(undefined)");
}

}  // namespace

// Passes when the comparison's outcome equals the wanted truth, so FALSE negates it. For
// "LessOrEquals Near" (value 1), an input of VeryNear (0) satisfies the comparison: the test
// passes with TRUE and fails with FALSE.
bool RuleBase::SubjectExpression::Test(int inputValue) const {
    return Defuzzifier::FromComparison(comparison)(inputValue, value) == Defuzzifier::FromBoolean(truth);
}

void RuleBase::SubjectExpression::Read(engine::ConfigReader& r) {
    // The term must be read before the value, since it decides which names the value may use:
    // "Near" belongs to Distance, "Short" to Timespan.
    ReadEnum(r, "term", kTermInfo, term);
    bots_detail::ReadTerm(r, "comparison", comparison);
    bots_detail::ReadTermValue(r, "value", TermAsType(term), value);
    bots_detail::ReadTerm(r, "truth", truth);
}

void RuleBase::Condition::Read(engine::ConfigReader& r) {
    ReadEnum(r, "subject", kSubjectInfo, subject);
    r.Field("expressions", expressions);
    // A short condition would fail only when a bot first tests it, mid-match.
    const std::size_t need = RequiredExpressionCount(subject);
    // SeeEdibleBot needs three: its Boolean, a Timespan and a Distance. AwarenessState needs two,
    // an undefined subject none. Surplus expressions are accepted.
    if (expressions.size() < need)
        r.Fail(r.FieldPath("expressions"), std::string(ToString(subject)) + " needs " + std::to_string(need) +
                                               " expressions, has " + std::to_string(expressions.size()));
}

void RuleBase::ActionExpression::Read(engine::ConfigReader& r) {
    // As in SubjectExpression, the term comes first because it selects the enumeration for the
    // value.
    ReadEnum(r, "term", kTermInfo, term);
    bots_detail::ReadTermValue(r, "value", TermAsType(term), value);
    bots_detail::ReadTerm(r, "opinion", opinion);
}

void RuleBase::Instruction::Read(engine::ConfigReader& r) {
    ReadEnum(r, "action", kActionInfo, action);
    r.Field("expression", expression);
}

void RuleBase::Rule::Read(engine::ConfigReader& r) {
    r.Field("name", name);
    r.Field("editorExpanded", editorExpanded);
    r.Field("conditions", conditions);
    r.Field("instructions", instructions);
}

void RuleBase::Read(engine::ConfigReader& r) { r.Required("rules", rules); }

// RuleCheckResult holds plain pointers to rules and action expressions, which keep nothing alive,
// so this pointer must be held for as long as such a result is read.
std::shared_ptr<const RuleBase> RuleBase::Load(std::string_view path) {
    return engine::LoadConfig<RuleBase>(path);
}

RuleBase::Term RuleBase::GetMainTerm(Subject subject) {
    switch (subject) {
        case Subject::AwarenessState:
            return Term::Awareness;
        case Subject::SpeedingState:
            return Term::Speeding;
        case Subject::NavigationState:
            return Term::Navigation;
        case Subject::SeeEdibleFoodObject:
        case Subject::SeeEdibleBot:
        case Subject::SeeDangerousEnemy:
        case Subject::SeeEdiblePlayer:
            return Term::Boolean;
        // Undefined and unknown numbers end here, and None in turn yields no specifying terms and
        // a required count of 0.
        default:
            return Term::None;
    }
}

// Works from the main term, not the subject, so a new subject needs only a case in GetMainTerm.
// States are qualified by time alone, sightings by time and distance.
std::vector<RuleBase::Term> RuleBase::GetSpecifyingTerms(Subject subject) {
    switch (GetMainTerm(subject)) {
        case Term::Awareness:
        case Term::Speeding:
        case Term::Navigation:
            return {Term::Timespan};
        case Term::Boolean:
            return {Term::Timespan, Term::Distance};
        default:
            return {};
    }
}

RuleBase::Term RuleBase::GetMainTerm(Action action) {
    switch (action) {
        case Action::SetAwarenessState:
            return Term::Awareness;
        case Action::SetSpeedingState:
            return Term::Speeding;
        case Action::SetNavigationState:
            return Term::Navigation;
        default:
            return Term::None;
    }
}

// A range test that relies on the numbering in kTerms: 3 to 7 covers Opinion, Timespan, Distance,
// Awareness and Speeding. Navigation (8) falls outside, as its values are kinds of goal without a
// rank. A term inserted in between would become comparable too.
bool RuleBase::IsTermComparable(Term term) {
    const auto v = static_cast<std::int32_t>(term);
    return v >= static_cast<std::int32_t>(Term::Opinion) && v <= static_cast<std::int32_t>(Term::Speeding);
}

const FuzzyTerms::EnumInfo* RuleBase::TermAsType(Term term) {
    using namespace FuzzyTerms;
    switch (term) {
        case Term::Boolean:
            return &InfoOf<FuzzyTerms::Boolean>();
        case Term::Comparison:
            return &InfoOf<FuzzyTerms::Comparison>();
        case Term::Opinion:
            return &InfoOf<FuzzyTerms::Opinion>();
        case Term::Timespan:
            return &InfoOf<FuzzyTerms::Timespan>();
        case Term::Distance:
            return &InfoOf<FuzzyTerms::Distance>();
        case Term::Awareness:
            return &InfoOf<FuzzyTerms::Awareness>();
        case Term::Speeding:
            return &InfoOf<FuzzyTerms::Speeding>();
        case Term::Navigation:
            return &InfoOf<FuzzyTerms::Navigation>();
        default:
            // The Read methods pass this null on to ReadTermValue when an expression's term is
            // None.
            return nullptr;
    }
}

std::size_t RuleBase::RequiredExpressionCount(Subject subject) {
    const Term main = GetMainTerm(subject);
    // The one added is the main expression. None is handled apart, or an undefined subject would
    // demand one expression.
    return main == Term::None ? 0 : 1 + GetSpecifyingTerms(subject).size();
}

std::string_view ToString(RuleBase::Term term) { return NameIn(kTermInfo, static_cast<std::int32_t>(term)); }
std::string_view ToString(RuleBase::Subject subject) {
    return NameIn(kSubjectInfo, static_cast<std::int32_t>(subject));
}
std::string_view ToString(RuleBase::Action action) { return NameIn(kActionInfo, static_cast<std::int32_t>(action)); }
