/*
 * Checks how a bot's eye memory labels, ages, filters and marks what the bot sees. Scan feeds in a
 * hand-made view; the update labels objects by kind and mass, adds up time while a label holds and
 * drops what is no longer seen. Filtering then collects objects by label, and marking ties the
 * collected ones to the navigation expression of a rule. Order matters here: marks are taken from
 * the current filter, so it is filled before marking and cleared before the next rule.
 */
#include "bot_test_support.h"

#include <gtest/gtest.h>

using namespace FuzzyTerms;
using namespace bots_test;
using Label = EyeMemory::Label;

namespace {
const engine::Vector3 kCenter{0.0f, 0.0f, 0.0f};
// Squared distances are divided by 10 * 10, so an object 8 away is remembered with 0.64. The
// distance limits in the filters below are on that scale.
constexpr float kRadius = 10.0f;

class EyeMemoryTest : public ::testing::Test {
protected:
    EyeMemory memory;
    void Scan(const std::vector<Sighting>& seen, float deltaTime, int mass = 100, bool isIgnoreScale = false) {
        memory.Update(seen, kCenter, kRadius, deltaTime, mass, isIgnoreScale);
    }
    const EyeMemory::IdObject& Object(std::uint32_t id) {
        const EyeMemory::IdObject* o = memory.Find(FakeCollider(id));
        EXPECT_NE(o, nullptr) << id;
        static const EyeMemory::IdObject none;
        return o ? *o : none;
    }
};

// Filters that let everything pass, for tests in which only the label should decide.
auto AnyTime = [](float) { return true; };
auto AnyDistance = [](float) { return true; };
}  // namespace

TEST(EyeMemoryLabels, ByMassKindAndShrinking) {
    // The bot eats what is lighter than itself and fears heavier bots and players. With
    // ignoreScale the two limits part: at mass 300 a bot of 60 is too heavy to eat (60 > 50) but
    // no danger (60 < 300). At mass 10 the eating limit is 50 as well, so food of 20 is edible.
    const struct {
        EyeSubject subject;
        int mass;
        bool ignoreScale;
        Label expected;
    } cases[] = {
        {{EyeSubjectKind::FoodObject, 40, false}, 100, false, Label::EdibleFood},
        {{EyeSubjectKind::Bot, 40, true}, 100, false, Label::EdibleBot},
        {{EyeSubjectKind::Player, 40, true}, 100, false, Label::EdiblePlayer},
        {{EyeSubjectKind::Other, 40, false}, 100, false, Label::Unknown},
        {{EyeSubjectKind::Bot, 150, true}, 100, false, Label::DangerousEnemy},
        {{EyeSubjectKind::Player, 150, true}, 100, false, Label::DangerousEnemy},
        {{EyeSubjectKind::FoodObject, 150, false}, 100, false, Label::Unknown},  // a house is not an enemy
        {{EyeSubjectKind::Bot, 100, true}, 100, false, Label::Unknown},          // equal mass: neither
        {{EyeSubjectKind::FoodObject, 100, false}, 100, false, Label::Unknown},
        // Shrunk: eats as if its mass were 50, is endangered only by what outweighs its real mass.
        {{EyeSubjectKind::Bot, 60, true}, 300, true, Label::Unknown},
        {{EyeSubjectKind::FoodObject, 40, false}, 300, true, Label::EdibleFood},
        {{EyeSubjectKind::Bot, 400, true}, 300, true, Label::DangerousEnemy},
        {{EyeSubjectKind::FoodObject, 20, false}, 10, true, Label::EdibleFood},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EyeMemory::LabelFor(c.subject, c.mass, c.ignoreScale), c.expected)
            << "subject mass " << c.subject.mass << " bot mass " << c.mass;
}

TEST_F(EyeMemoryTest, TimeAccumulatesWhileTheLabelStays) {
    // A delta of 0 creates the entry without adding time, so the three scans that follow account
    // for the whole 1.5.
    Scan({Seen(1, EyeSubjectKind::FoodObject, 5, {3, 0, 4})}, 0.0f);
    EXPECT_EQ(Object(1).time, 0.0f);
    for (int i = 0; i < 3; ++i) Scan({Seen(1, EyeSubjectKind::FoodObject, 5, {3, 0, 4})}, 0.5f);
    EXPECT_FLOAT_EQ(Object(1).time, 1.5f);
    EXPECT_FLOAT_EQ(Object(1).sqrDistance, 0.25f);  // 25 / 100
    EXPECT_EQ(Object(1).position, engine::Vector3(3, 0, 4));
}

TEST_F(EyeMemoryTest, ALabelChangeRestartsTime) {
    // The first sighting already counts its own delta: four scans of 0.5 give 2.0, not 1.5.
    for (int i = 0; i < 4; ++i) Scan({Seen(1, EyeSubjectKind::Bot, 80, {1, 0, 0}, true)}, 0.5f, 100);
    EXPECT_EQ(Object(1).label, Label::EdibleBot);
    EXPECT_FLOAT_EQ(Object(1).time, 2.0f);
    // The other bot grew past this one.
    Scan({Seen(1, EyeSubjectKind::Bot, 120, {1, 0, 0}, true)}, 0.5f, 100);
    EXPECT_EQ(Object(1).label, Label::DangerousEnemy);
    // The time is 0.5 and not 0, because the scan that changes the label starts the new count with
    // its own delta.
    EXPECT_FLOAT_EQ(Object(1).time, 0.5f);
}

TEST_F(EyeMemoryTest, WhatLeavesTheViewIsForgotten) {
    Scan({Seen(1, EyeSubjectKind::FoodObject, 5, {1, 0, 0}), Seen(2, EyeSubjectKind::FoodObject, 5, {2, 0, 0})}, 0.5f);
    Scan({Seen(1, EyeSubjectKind::FoodObject, 5, {1, 0, 0}), Seen(2, EyeSubjectKind::FoodObject, 5, {2, 0, 0})}, 0.5f);
    // Missing from a single scan is enough to lose the entry; there is no grace period.
    Scan({Seen(2, EyeSubjectKind::FoodObject, 5, {2, 0, 0})}, 0.5f);
    EXPECT_EQ(memory.Find(FakeCollider(1)), nullptr);
    EXPECT_EQ(memory.objects().size(), 1u);
    Scan({Seen(1, EyeSubjectKind::FoodObject, 5, {1, 0, 0}), Seen(2, EyeSubjectKind::FoodObject, 5, {2, 0, 0})}, 0.5f);
    EXPECT_FLOAT_EQ(Object(1).time, 0.5f);  // back in view: counting starts again
    // Object 2 was in all four scans, 4 * 0.5 = 2.0, and is not affected by the other one coming
    // and going.
    EXPECT_FLOAT_EQ(Object(2).time, 2.0f);
}

TEST_F(EyeMemoryTest, DistanceIsNormalisedAndClamped) {
    Sighting big = Seen(1, EyeSubjectKind::Bot, 500, {30, 0, 0}, true);
    big.closestPoint = {12, 0, 0};  // a huge body overlapping the edge of the view
    Scan({big, Seen(2, EyeSubjectKind::FoodObject, 5, {0, 0, 0})}, 0.5f);
    // Both points of the body lie beyond the radius: 12 gives 144 / 100 = 1.44 and 30 gives 9, and
    // either is cut to 1.
    EXPECT_EQ(Object(1).sqrDistance, 1.0f);
    // What is remembered as the position is the body's own, not the closest point.
    EXPECT_EQ(Object(1).position, engine::Vector3(30, 0, 0));
    EXPECT_EQ(Object(2).sqrDistance, 0.0f);
}

TEST_F(EyeMemoryTest, ScannerFeedsTheScan) {
    std::vector<Sighting> world{Seen(1, EyeSubjectKind::FoodObject, 5, {1, 0, 0})};
    float lastRadius = 0.0f;
    // Captures the locals by reference: clearing `world` below changes what the next scan sees,
    // and the scanner must not be called once this test has returned.
    memory.SetScanner([&](const engine::Vector3&, float radius, std::vector<Sighting>& out) {
        lastRadius = radius;
        out = world;
    });
    memory.ScanAndUpdate(kCenter, 14.0f, 0.0f, 100, {}, false);
    EXPECT_EQ(lastRadius, 14.0f);
    EXPECT_EQ(memory.objects().size(), 1u);
    world.clear();
    memory.ScanAndUpdate(kCenter, 14.0f, 0.5f, 100, {}, false);
    EXPECT_TRUE(memory.objects().empty());
}

TEST_F(EyeMemoryTest, FilterCollectsPassingObjectsOfOneLabel) {
    Scan({Seen(1, EyeSubjectKind::FoodObject, 5, {1, 0, 0}), Seen(2, EyeSubjectKind::FoodObject, 5, {8, 0, 0}),
          Seen(3, EyeSubjectKind::Bot, 50, {2, 0, 0}, true)},
         0.5f);
    // Object 1 gives 0.01 and passes, object 2 gives 0.64 and does not. The result tells whether
    // this call found anything.
    EXPECT_TRUE(memory.FilterObjects(Label::EdibleFood, AnyTime, [](float d) { return d < 0.5f; }));
    EXPECT_FALSE(memory.FilterObjects(Label::DangerousEnemy, AnyTime, AnyDistance));
    // Both foods have been seen for 0.5 only, so nothing passes and the list from the first call
    // stays as it was.
    EXPECT_FALSE(memory.FilterObjects(
        Label::EdibleFood, [](float t) { return t > 1.0f; }, AnyDistance));
    ASSERT_EQ(memory.Filtered(Label::EdibleFood).size(), 1u);
    EXPECT_EQ(memory.Filtered(Label::EdibleFood)[0].collider, FakeCollider(1));
    // Asking twice for the same label appends twice.
    EXPECT_TRUE(memory.FilterObjects(Label::EdibleFood, AnyTime, AnyDistance));
    // One entry from the first call plus two from this one; object 1 is in the list twice.
    EXPECT_EQ(memory.Filtered(Label::EdibleFood).size(), 3u);
    memory.ClearFilter();
    EXPECT_TRUE(memory.Filtered(Label::EdibleFood).empty());
}

// Runs two rules over the same label the way a check does: filter, mark, clear, then filter again.
// The marks must hold their own copy of the result, or clearing the filter would empty them.
TEST_F(EyeMemoryTest, MarksSurviveTheNextRulesFilterClearing) {
    const std::vector<RuleBase::Instruction> hunt{
        NavVote(Navigation::HuntingBot, Opinion::StrongYes),
        Vote(RuleBase::Action::SetSpeedingState, RuleBase::Term::Speeding, 3, Opinion::WeakYes)};
    Scan({Seen(1, EyeSubjectKind::Bot, 50, {2, 0, 0}, true), Seen(2, EyeSubjectKind::Bot, 60, {0, 0, 3}, true)}, 0.5f);
    memory.ClearMarks();
    memory.FilterObjects(Label::EdibleBot, AnyTime, AnyDistance);
    memory.MarkFilteredObjectsWithInstructions(hunt);
    memory.ClearFilter();
    // The next rule filters the same label again; the earlier marks keep their two objects.
    memory.FilterObjects(Label::EdibleBot, AnyTime, [](float d) { return d < 0.05f; });
    memory.ClearFilter();

    // Marks are keyed by the address of the expression inside the rule, so the instruction list
    // must stay alive and in place for as long as its marks are used.
    const RuleBase::ActionExpression* marker = &hunt[0].expression;
    ASSERT_NE(memory.Marked(marker), nullptr);
    EXPECT_EQ(memory.Marked(marker)->size(), 2u);
    EXPECT_EQ(memory.Marked(&hunt[1].expression), nullptr);  // only navigation instructions mark
    // The number is the navigation value the expression carries, here HuntingBot. Asking with
    // another value yields nothing even for the right marker.
    EXPECT_EQ(memory.GetMarkedObjectPositions({marker}, 2), (std::vector<engine::Vector3>{{2, 0, 0}, {0, 0, 3}}));
    EXPECT_TRUE(memory.GetMarkedObjectPositions({marker}, 1).empty());  // another value
    const RuleBase::ActionExpression lookalike = *marker;               // equal, but not that record
    EXPECT_TRUE(memory.GetMarkedObjectPositions({&lookalike}, 2).empty());
    memory.ClearMarks();
    EXPECT_TRUE(memory.GetMarkedObjectPositions({marker}, 2).empty());
}

TEST_F(EyeMemoryTest, EscapingMarksEnemiesAndTheEdibleUnionAsExtra) {
    const std::vector<RuleBase::Instruction> flee{NavVote(Navigation::Escaping, Opinion::AbsoluteYes)};
    Scan({Seen(1, EyeSubjectKind::Bot, 500, {5, 0, 0}, true), Seen(2, EyeSubjectKind::FoodObject, 5, {-3, 0, 0}),
          Seen(3, EyeSubjectKind::Bot, 20, {0, 0, -4}, true)},
         0.5f);
    memory.ClearMarks();
    // Four filter calls without a clear in between add up, as the conditions of one rule do. The
    // enemies become the main list, the places to flee to the extra one.
    memory.FilterObjects(Label::DangerousEnemy, AnyTime, AnyDistance);
    memory.FilterObjects(Label::EdibleFood, AnyTime, AnyDistance);
    memory.FilterObjects(Label::EdibleFood, AnyTime, AnyDistance);  // the same food twice
    memory.FilterObjects(Label::EdibleBot, AnyTime, AnyDistance);
    memory.MarkFilteredObjectsWithInstructions(flee);
    memory.ClearFilter();
    const RuleBase::ActionExpression* marker = &flee[0].expression;
    EXPECT_EQ(memory.GetMarkedObjectPositions({marker}, 3), (std::vector<engine::Vector3>{{5, 0, 0}}));
    // Food comes first, then bots, and the food filtered twice appears once.
    EXPECT_EQ(memory.GetExtraMarkedObjectPositions({marker}, 3),
              (std::vector<engine::Vector3>{{-3, 0, 0}, {0, 0, -4}}));
}

TEST_F(EyeMemoryTest, EscapingWithNothingEdibleMarksAnEmptyExtraList) {
    const std::vector<RuleBase::Instruction> flee{NavVote(Navigation::Escaping, Opinion::AbsoluteYes)};
    Scan({Seen(1, EyeSubjectKind::Bot, 500, {5, 0, 0}, true), Seen(2, EyeSubjectKind::FoodObject, 5, {-3, 0, 0})},
         0.5f);
    memory.ClearMarks();
    // The food in view is edible, but no filter call collected it, so it does not count as a
    // refuge. The extra list still exists and is empty, which differs from the null of an
    // expression that was not marked.
    memory.FilterObjects(Label::DangerousEnemy, AnyTime, AnyDistance);
    memory.MarkFilteredObjectsWithInstructions(flee);
    ASSERT_NE(memory.ExtraMarked(&flee[0].expression), nullptr);
    EXPECT_TRUE(memory.ExtraMarked(&flee[0].expression)->empty());
}

TEST_F(EyeMemoryTest, MarkingTheSameExpressionAgainReplacesItsList) {
    const std::vector<RuleBase::Instruction> eat{NavVote(Navigation::HuntingFood, Opinion::StrongYes),
                                                 NavVote(Navigation::Wandering, Opinion::Maybe)};
    Scan({Seen(1, EyeSubjectKind::FoodObject, 5, {1, 0, 0}), Seen(2, EyeSubjectKind::FoodObject, 5, {9, 0, 0})}, 0.5f);
    memory.ClearMarks();
    memory.FilterObjects(Label::EdibleFood, AnyTime, AnyDistance);
    memory.MarkFilteredObjectsWithInstructions(eat);
    memory.ClearFilter();
    // Only object 2 passes now (81 / 100 = 0.81). There is no ClearMarks before the second
    // marking; if it appended, the list would hold three positions instead of one.
    memory.FilterObjects(Label::EdibleFood, AnyTime, [](float d) { return d > 0.5f; });
    memory.MarkFilteredObjectsWithInstructions(eat);
    memory.ClearFilter();
    EXPECT_EQ(memory.GetMarkedObjectPositions({&eat[0].expression}, 1), (std::vector<engine::Vector3>{{9, 0, 0}}));
    EXPECT_EQ(memory.Marked(&eat[1].expression), nullptr);  // wandering has no targets
}
