/*
 * Pins the conversions between plain numbers and fuzzy terms in both directions, and the
 * expressions and schema built on them. Fuzzifier walks a program's definitions in order and takes
 * the first range that fits, so the order of definitions is part of the data. Defuzzifier goes
 * back from a term to a number, a parameter set or a comparison predicate. A term without a
 * definition quietly gives a neutral value, while an undefined Boolean or Comparison throws.
 */
#include "bot_test_support.h"
#include "bots/defuzzifier.h"
#include "bots/fuzzifier.h"

#include <gtest/gtest.h>

using namespace FuzzyTerms;
using namespace bots_test;

TEST(Fuzzifier, TimespanTakesTheFirstMatchingDefinitionAndNowOutsideAll) {
    // The ranges overlap on purpose: 3 seconds fits both Short (1 to 5) and Long (2 to 10), and
    // Short wins because it is listed first. Both ends are inclusive. 11 falls in the gap between
    // 10 and 12 and 0.5 lies below every range, so both give Now. A true flag opens that end,
    // which is why 500 is VeryLong despite the stored bound of 0.
    BotTimespanProgram overlapping;
    overlapping.definitions = {{Timespan::Short, false, 1.0f, false, 5.0f},
                               {Timespan::Long, false, 2.0f, false, 10.0f},
                               {Timespan::VeryLong, false, 12.0f, true, 0.0f}};
    const struct {
        float seconds;
        Timespan expected;
    } cases[] = {{3.0f, Timespan::Short}, {1.0f, Timespan::Short}, {5.0f, Timespan::Short},     {7.0f, Timespan::Long},
                 {11.0f, Timespan::Now},  {0.5f, Timespan::Now},   {500.0f, Timespan::VeryLong}};
    for (const auto& c : cases) EXPECT_EQ(Fuzzifier::ToTimespan(c.seconds, overlapping), c.expected) << c.seconds;

    BotTimespanProgram openBelow;
    // The lower end is open, so its stored 99 is ignored and anything up to 2 matches, negative
    // times included.
    openBelow.definitions = {{Timespan::Long, true, 99.0f, false, 2.0f}};
    EXPECT_EQ(Fuzzifier::ToTimespan(-4.0f, openBelow), Timespan::Long);
    EXPECT_EQ(Fuzzifier::ToTimespan(3.0f, BotTimespanProgram{}), Timespan::Now);
}

TEST(Fuzzifier, DistanceAndBoolean) {
    // A value outside every range falls back to VeryNear, the closest term. A program that stops
    // short of the largest distance therefore reports far objects as close ones.
    BotDistanceProgram program;
    program.definitions = {{Distance::Near, 0.0f, 0.5f}, {Distance::Far, 0.5f, 0.8f}};
    EXPECT_EQ(Fuzzifier::ToDistance(0.5f, program), Distance::Near);  // first match on the shared edge
    EXPECT_EQ(Fuzzifier::ToDistance(0.7f, program), Distance::Far);
    EXPECT_EQ(Fuzzifier::ToDistance(0.9f, program), Distance::VeryNear);  // uncovered
    EXPECT_EQ(Fuzzifier::ToBoolean(true), Boolean::TRUE);
    EXPECT_EQ(Fuzzifier::ToBoolean(false), Boolean::FALSE);
}

TEST(Defuzzifier, ComparisonsAreSharedPredicates) {
    const struct {
        Comparison comparison;
        bool less, equal, more;  // results for (1,2), (2,2), (3,2)
    } cases[] = {{Comparison::Equals, false, true, false},      {Comparison::Less, true, false, false},
                 {Comparison::LessOrEquals, true, true, false}, {Comparison::More, false, false, true},
                 {Comparison::MoreOrEquals, false, true, true}, {Comparison::Any, true, true, true}};
    for (const auto& c : cases) {
        auto predicate = Defuzzifier::FromComparison(c.comparison);
        // Asking twice has to give an equal predicate, which rules out returning a std::function,
        // since two of those cannot be compared.
        EXPECT_EQ(predicate, Defuzzifier::FromComparison(c.comparison));
        EXPECT_EQ(predicate(1, 2), c.less) << NameOf(c.comparison);
        EXPECT_EQ(predicate(2, 2), c.equal) << NameOf(c.comparison);
        EXPECT_EQ(predicate(3, 2), c.more) << NameOf(c.comparison);
    }
}

TEST(Defuzzifier, UndefinedBooleanAndComparisonAreInvalidOperations) {
    try {
        Defuzzifier::FromBoolean(static_cast<Boolean>(5));
        FAIL() << "expected an error";
    } catch (const InvalidOperationError& e) {
        // The message carries the raw number, because an undefined value has no name to print.
        EXPECT_STREQ(e.what(), "Undefined Fuzzy Boolean: 5");
    }
    try {
        Defuzzifier::FromComparison(static_cast<Comparison>(6));
        // Caught below as std::logic_error, so the thrown type has to stay derived from it.
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Undefined Fuzzy Comparison: 6");
    }
    EXPECT_TRUE(Defuzzifier::FromBoolean(Boolean::TRUE));
    EXPECT_FALSE(Defuzzifier::FromBoolean(Boolean::FALSE));
}

TEST(Defuzzifier, ProgramsGiveTheFirstDefinitionOrNothing) {
    BotOpinionProgram opinions;
    // With a duplicate term the first definition counts: the middle of 0.4 and 0.6 is 0.5, where
    // the second would give 0.95. An opinion without a definition weighs 0.
    opinions.definitions = {{Opinion::WeakYes, 0.4f, 0.6f}, {Opinion::WeakYes, 0.9f, 1.0f}};
    EXPECT_FLOAT_EQ(Defuzzifier::FromOpinion(Opinion::WeakYes, opinions), 0.5f);
    EXPECT_EQ(Defuzzifier::FromOpinion(Opinion::StrongNo, opinions), 0.0f);

    BotAwarenessProgram awareness;
    awareness.definitions = {{Awareness::Medium, 20.0f}};
    EXPECT_EQ(Defuzzifier::FromAwareness(Awareness::Medium, awareness), 20.0f);
    EXPECT_EQ(Defuzzifier::FromAwareness(Awareness::Extreme, awareness), 0.0f);

    BotSpeedingProgram speeding;
    // The last two numbers are the animation blend and the animation speed.
    speeding.definitions = {{Speeding::Fast, {40.0f, 9.0f, 0.01f, 600.0f}, 1.0f, 1.3f}};
    const auto fast = Defuzzifier::FromSpeeding(Speeding::Fast, speeding);
    ASSERT_TRUE(fast.speedingParams.has_value());
    EXPECT_EQ(fast.speedingParams->speed, 9.0f);
    EXPECT_EQ(fast.animationSpeed, 1.3f);
    // Speeding without a definition gives no movement parameters at all, not zeroed ones, so
    // callers must check the optional before reading it.
    const auto idle = Defuzzifier::FromSpeeding(Speeding::Idle, speeding);
    EXPECT_FALSE(idle.speedingParams.has_value());
    EXPECT_EQ(idle.animationBlend, 0.0f);
    EXPECT_EQ(idle.animationSpeed, 0.0f);
}

TEST(SubjectExpression, AnyPassesAlwaysWithTrueAndNeverWithFalse) {
    // The Boolean is the outcome the comparison must have. Any always yields true, so requiring
    // FALSE can never be met, whatever the input, including numbers outside the enum.
    const auto always = Expr(Term::Timespan, 2, Comparison::Any, Boolean::TRUE);
    const auto never = Expr(Term::Timespan, 2, Comparison::Any, Boolean::FALSE);
    for (int input : {-1, 0, 1, 2, 3, 100}) {
        EXPECT_TRUE(always.Test(input)) << input;
        EXPECT_FALSE(never.Test(input)) << input;
    }
}

TEST(SubjectExpression, LessOrEqualsNearComparesByTermOrder) {
    // Terms are compared by their enum numbers, which run from VeryNear up to VeryFar. Reordering
    // the enum would silently change what such rules accept.
    const auto nearOrCloser = Expr(Term::Distance, Distance::Near, Comparison::LessOrEquals);
    EXPECT_TRUE(nearOrCloser.Test(static_cast<int>(Distance::VeryNear)));
    EXPECT_TRUE(nearOrCloser.Test(static_cast<int>(Distance::Near)));
    EXPECT_FALSE(nearOrCloser.Test(static_cast<int>(Distance::Far)));
    EXPECT_FALSE(nearOrCloser.Test(static_cast<int>(Distance::VeryFar)));

    // Requiring FALSE inverts the comparison, so this passes for distances beyond Near.
    const auto notNear = Expr(Term::Distance, Distance::Near, Comparison::LessOrEquals, Boolean::FALSE);
    EXPECT_FALSE(notNear.Test(static_cast<int>(Distance::VeryNear)));
    EXPECT_TRUE(notNear.Test(static_cast<int>(Distance::Far)));
}

TEST(RuleBaseSchema, StaticQueries) {
    EXPECT_EQ(RuleBase::GetMainTerm(Subject::SpeedingState), Term::Speeding);
    EXPECT_EQ(RuleBase::GetMainTerm(Subject::SeeEdiblePlayer), Term::Boolean);
    EXPECT_EQ(RuleBase::GetMainTerm(Subject::Undefined), Term::None);
    EXPECT_EQ(RuleBase::GetSpecifyingTerms(Subject::NavigationState), std::vector<Term>{Term::Timespan});
    // The order matters: it is the order in which a see condition lists its expressions after the
    // Boolean.
    EXPECT_EQ(RuleBase::GetSpecifyingTerms(Subject::SeeEdibleBot), (std::vector<Term>{Term::Timespan, Term::Distance}));
    EXPECT_TRUE(RuleBase::GetSpecifyingTerms(Subject::Undefined).empty());
    EXPECT_EQ(RuleBase::GetMainTerm(RuleBase::Action::SetAwarenessState), Term::Awareness);
    EXPECT_EQ(RuleBase::GetMainTerm(RuleBase::Action::Undefined), Term::None);
    // Just the terms numbered 3 to 7 can be compared; the numbers on either side of that span
    // cannot.
    for (int t = 0; t <= 8; ++t) EXPECT_EQ(RuleBase::IsTermComparable(static_cast<Term>(t)), t >= 3 && t <= 7) << t;
    EXPECT_EQ(RuleBase::TermAsType(Term::None), nullptr);
    ASSERT_NE(RuleBase::TermAsType(Term::Navigation), nullptr);
    EXPECT_EQ(RuleBase::TermAsType(Term::Navigation)->NameOf(5), "HuntingPlayer");
}
