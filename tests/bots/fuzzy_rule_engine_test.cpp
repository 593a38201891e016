/*
 * Exercises the fuzzy rule engine from single conditions up to a whole rule base. Sightings enter
 * the bot's memory through Update, TestConditions weighs them and the bot's state against fuzzy
 * expressions, and entries that pass stay readable through the memory's filter. Resolve turns
 * weighted votes into one value per term, and RuleCheck chains both steps over a list of rules.
 * The memory is shared by the steps of a test, so a sighting has to be fed in before a condition
 * about it, and the filter is cleared between unrelated queries.
 */
#include "bots/fuzzy_rule_engine.h"
#include "bot_test_support.h"
#include "bots/invalid_operation_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace FuzzyTerms;
using namespace bots_test;

namespace {
class RuleEngineTest : public ::testing::Test {
protected:
    BotPrograms programs = TestPrograms();
    // Built from programs, so it has to stay declared below it: members are initialised in
    // declaration order.
    FuzzyRuleEngine engine{programs};
    EyeMemory memory;
    BotFuzzyState state;

    // A bot of mass 100 at the origin with a view radius of 10.
    void SeeNow(const std::vector<Sighting>& seen, float deltaTime = 0.5f) {
        // Distances are judged as the square of distance over view radius, so with radius 10 an
        // object 6 away counts as 36 / 100 = 0.36. Against mass 100, the foods of mass 5 and the
        // bot of mass 50 used here come out edible.
        memory.Update(seen, engine::Vector3(0.0f), 10.0f, deltaTime, 100, false);
    }
};
}  // namespace

TEST_F(RuleEngineTest, StateConditionsTestValueAndTimeInIt) {
    state.navigation = Navigation::Wandering;
    state.navigationTime = 4.0f;  // Long
    // A state condition carries two expressions in a fixed order: the state's own value first,
    // then how long the bot has been in it. Both have to pass.
    const auto wanderingLong = RuleBase::Condition{Subject::NavigationState,
                                                   {Expr(Term::Navigation, Navigation::Wandering),
                                                    Expr(Term::Timespan, Timespan::Long, Comparison::MoreOrEquals)}};
    EXPECT_TRUE(engine.TestConditions({wanderingLong}, state, memory));
    state.navigationTime = 1.0f;  // Short
    EXPECT_FALSE(engine.TestConditions({wanderingLong}, state, memory));
    // The time goes back to Long so that the changed state alone makes the next check fail.
    state.navigationTime = 4.0f;
    state.navigation = Navigation::Escaping;
    EXPECT_FALSE(engine.TestConditions({wanderingLong}, state, memory));
    EXPECT_TRUE(engine.TestConditions({}, state, memory));  // no conditions: always holds
}

TEST_F(RuleEngineTest, SeeConditionForNotFoundHoldsWhenNothingPasses) {
    // The false asks for the opposite of a sighting: the condition holds on an empty memory and
    // breaks as soon as one edible food is there.
    const auto seesNoFood = SeeAny(Subject::SeeEdibleFoodObject, false);
    EXPECT_TRUE(engine.TestConditions({seesNoFood}, state, memory));
    SeeNow({Seen(1, EyeSubjectKind::FoodObject, 5, {3, 0, 0})});
    EXPECT_FALSE(engine.TestConditions({seesNoFood}, state, memory));

    // Food is there, but not near enough: the "not found" condition still holds.
    memory.ClearFilter();
    // The expressions of a see condition come as truth, time, distance. Time and distance select
    // the objects, and truth then says whether a match must exist or must be absent.
    const auto noNearFood = See(Subject::SeeEdibleFoodObject, Expr(Term::Boolean, Boolean::FALSE),
                                Expr(Term::Timespan, 0, Comparison::Any), Expr(Term::Distance, Distance::VeryNear));
    // Same id as before, now moved out to 9: 81 / 100 = 0.81 is not VeryNear, so no object is
    // selected.
    SeeNow({Seen(1, EyeSubjectKind::FoodObject, 5, {9, 0, 0})});
    EXPECT_TRUE(engine.TestConditions({noNearFood}, state, memory));
}

TEST_F(RuleEngineTest, EveryConditionIsEvaluatedAfterOneFails) {
    SeeNow({Seen(1, EyeSubjectKind::FoodObject, 5, {3, 0, 0}), Seen(2, EyeSubjectKind::Bot, 50, {0, 0, 4})});
    // Fails on the awareness value alone, since Any lets every timespan through.
    const auto impossible = RuleBase::Condition{
        Subject::AwarenessState, {Expr(Term::Awareness, Awareness::Extreme), Expr(Term::Timespan, 0, Comparison::Any)}};
    // The failing condition stands first on purpose. If evaluation stopped there, the two see
    // conditions would never mark their objects and the filters checked below would be empty.
    EXPECT_FALSE(engine.TestConditions(
        {impossible, SeeAny(Subject::SeeEdibleFoodObject), SeeAny(Subject::SeeEdibleBot)}, state, memory));
    EXPECT_EQ(memory.Filtered(EyeMemory::Label::EdibleFood).size(), 1u);
    EXPECT_EQ(memory.Filtered(EyeMemory::Label::EdibleBot).size(), 1u);
}

TEST_F(RuleEngineTest, SeeConditionTestsTimeAndDistance) {
    SeeNow({Seen(1, EyeSubjectKind::FoodObject, 5, {2, 0, 0}),    // sqr 0.04: VeryNear
            Seen(2, EyeSubjectKind::FoodObject, 5, {6, 0, 0}),    // 0.36: Near
            Seen(3, EyeSubjectKind::FoodObject, 5, {9, 0, 0})});  // 0.81: VeryFar
    // LessOrEquals takes Near and the closer VeryNear, so the foods at 0.04 and 0.36 pass and the
    // one at 0.81 drops out, leaving two.
    const auto nearFood =
        See(Subject::SeeEdibleFoodObject, Expr(Term::Boolean, Boolean::TRUE), Expr(Term::Timespan, Timespan::Now),
            Expr(Term::Distance, Distance::Near, Comparison::LessOrEquals));
    EXPECT_TRUE(engine.TestConditions({nearFood}, state, memory));
    ASSERT_EQ(memory.Filtered(EyeMemory::Label::EdibleFood).size(), 2u);
    memory.ClearFilter();

    // The foods were seen just now, so none reaches Long even though any distance is accepted. The
    // filter was cleared first, otherwise the two matches of the previous query could be mistaken
    // for results of this one.
    const auto longSeenFood = See(Subject::SeeEdibleFoodObject, Expr(Term::Boolean, Boolean::TRUE),
                                  Expr(Term::Timespan, Timespan::Long), Expr(Term::Distance, 0, Comparison::Any));
    EXPECT_FALSE(engine.TestConditions({longSeenFood}, state, memory));
    EXPECT_TRUE(memory.Filtered(EyeMemory::Label::EdibleFood).empty());
}

TEST_F(RuleEngineTest, BadSubjectsAndShortConditions) {
    // A subject the engine does not know makes the condition false instead of raising an error,
    // and its empty expression list does no harm.
    EXPECT_FALSE(engine.TestConditions({RuleBase::Condition{static_cast<Subject>(9), {}}}, state, memory));
    EXPECT_FALSE(engine.TestConditions({RuleBase::Condition{Subject::Undefined, {}}}, state, memory));

    // See subjects need three expressions and state subjects two. Leaving out the last one is an
    // error in the rule itself, so it throws rather than counting as false.
    const auto shortSee = RuleBase::Condition{
        Subject::SeeEdibleBot, {Expr(Term::Boolean, Boolean::TRUE), Expr(Term::Timespan, 0, Comparison::Any)}};
    EXPECT_THROW(engine.TestConditions({shortSee}, state, memory), std::out_of_range);
    const auto shortState = RuleBase::Condition{Subject::SpeedingState, {Expr(Term::Speeding, Speeding::Idle)}};
    EXPECT_THROW(engine.TestConditions({shortState}, state, memory), std::out_of_range);

    // Enum values outside their definitions throw as well, even where the rest of the expression
    // would accept anything, as Any does in the second case.
    const auto undefinedComparison = RuleBase::Condition{
        Subject::SpeedingState,
        {Expr(Term::Speeding, 0, static_cast<Comparison>(0)), Expr(Term::Timespan, 0, Comparison::Any)}};
    EXPECT_THROW(engine.TestConditions({undefinedComparison}, state, memory), InvalidOperationError);
    const auto undefinedTruth = RuleBase::Condition{
        Subject::SpeedingState,
        {Expr(Term::Speeding, 0, Comparison::Any, static_cast<Boolean>(3)), Expr(Term::Timespan, 0, Comparison::Any)}};
    EXPECT_THROW(engine.TestConditions({undefinedTruth}, state, memory), InvalidOperationError);
}

TEST_F(RuleEngineTest, ResolutionByMeanWeight) {
    // The votes are named locals because Resolve takes pointers to them, as it would to
    // expressions held inside a rule base.
    const RuleBase::ActionExpression huntStrong{Term::Navigation, 1, Opinion::StrongYes};
    const RuleBase::ActionExpression wanderMaybe{Term::Navigation, 4, Opinion::Maybe};
    const RuleBase::ActionExpression huntWeakNo{Term::Navigation, 1, Opinion::WeakNo};
    // HuntingFood: (0.8 - 0.3) / 2 = 0.25 against Wandering's 0.2.
    EXPECT_EQ(engine.Resolve({&huntStrong, &wanderMaybe, &huntWeakNo}), 1);

    // Equal means: the value that appeared later wins.
    auto tied = std::make_shared<BotOpinionProgram>();
    // The means must tie exactly: (0.75 - 0.25) / 2 = 0.25 for value 1 against 0.25 for value 4.
    // These fractions are exact in binary, so rounding cannot break the tie. Value 4 first appears
    // second in the list and therefore wins.
    tied->definitions = {
        {Opinion::StrongYes, 0.75f, 0.75f}, {Opinion::WeakNo, -0.25f, -0.25f}, {Opinion::Maybe, 0.25f, 0.25f}};
    BotPrograms tiedPrograms = programs;
    // Only the copy gets the new opinions; the fixture's programs and engine keep theirs for the
    // checks that follow.
    tiedPrograms.opinionProgram = tied;
    FuzzyRuleEngine tiedEngine(tiedPrograms);
    EXPECT_EQ(tiedEngine.Resolve({&huntStrong, &wanderMaybe, &huntWeakNo}), 4);

    const RuleBase::ActionExpression fastWeak{Term::Speeding, 3, Opinion::WeakYes};
    const RuleBase::ActionExpression slowStrong{Term::Speeding, 1, Opinion::StrongYes};
    const RuleBase::ActionExpression slowNo{Term::Speeding, 1, Opinion::AbsoluteNo};
    // Votes are averaged, not counted: three WeakYes weigh what one does.
    EXPECT_EQ(engine.Resolve({&fastWeak, &fastWeak, &fastWeak, &slowStrong}), 1);
    // One AbsoluteNo drags the mean of value 1 below a single WeakYes, so value 3 takes over.
    EXPECT_EQ(engine.Resolve({&fastWeak, &slowStrong, &slowNo}), 3);
    // Zero is the answer when nothing is chosen: with no votes at all, and below also when the one
    // value voted on has a negative mean.
    EXPECT_EQ(engine.Resolve({}), 0);
    const RuleBase::ActionExpression escapeNo{Term::Navigation, 3, Opinion::StrongNo};
    EXPECT_EQ(engine.Resolve({&escapeNo}), 0);
}

TEST_F(RuleEngineTest, RuleCheckCollectsVotesMarksTargetsAndResolves) {
    RuleBase rules;
    rules.rules.push_back({"eat",
                           false,
                           {SeeAny(Subject::SeeEdibleFoodObject)},
                           {NavVote(Navigation::HuntingFood, Opinion::StrongYes),
                            Vote(RuleBase::Action::SetSpeedingState, Term::Speeding, 2, Opinion::WeakYes)}});
    // No enemy has been seen, so this rule is not true and its vote for Escaping must not reach
    // the result, however strong it is.
    rules.rules.push_back(
        {"never", false, {SeeAny(Subject::SeeDangerousEnemy)}, {NavVote(Navigation::Escaping, Opinion::AbsoluteYes)}});
    // A rule without conditions is always true, which makes it a weak default that stronger votes
    // outweigh.
    rules.rules.push_back({"wander", false, {}, {NavVote(Navigation::Wandering, Opinion::Maybe)}});
    SeeNow({Seen(1, EyeSubjectKind::FoodObject, 5, {3, 0, 1}), Seen(2, EyeSubjectKind::FoodObject, 5, {-2, 0, 0})});

    const RuleCheckResult result = engine.RuleCheck(rules, state, memory);
    ASSERT_EQ(result.trueRules.size(), 2u);
    EXPECT_EQ(result.trueRules[0].rule->name, "eat");
    EXPECT_TRUE(result.trueRules[0].affectsNavigation && result.trueRules[0].affectsSpeeding);
    EXPECT_FALSE(result.trueRules[0].affectsAwareness);
    // One vote from "eat" and one from "wander". Their means, 0.8 against 0.2, settle on
    // HuntingFood below.
    EXPECT_EQ(result.navigationVotes.size(), 2u);
    EXPECT_EQ(result.speedingVotes.size(), 1u);
    // No true rule voted on awareness, so the result stays empty instead of carrying a default
    // value.
    EXPECT_FALSE(result.awareness.has_value());
    EXPECT_EQ(result.speeding, Speeding::Normal);
    EXPECT_EQ(result.navigation, Navigation::HuntingFood);
    // The food marked by the first rule survived the filter clearing of the later rules.
    EXPECT_EQ(result.effectivePositions, (std::vector<engine::Vector3>{{3, 0, 1}, {-2, 0, 0}}));
    EXPECT_TRUE(result.extraPositions.empty());
}
