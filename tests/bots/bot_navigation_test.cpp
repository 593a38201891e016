// Decisions and navigation of a bot: check timing, what each navigation does with the marked
// positions, the dirty flags of the movement, speed settings and the hold before play.
#include "bot_scene.h"
#include "config/config_bots.h"
#include "config/config_time_mode.h"
#include "core/persisted_keys.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

using namespace bots_test;
using FuzzyTerms::Navigation;

namespace {

// Gives each test its own scene with bots whose decisions are under the test's control. Quiet bots
// still run their periodic checks, but without rules the outcome rests on defaultNavigation and on
// what the test writes into the control or the movement.
class BotNavigationTest : public ::testing::Test {
protected:
    /// A grazer whose rule base is replaced by `rules` (none: no rules at all).
    Bot Quiet(const engine::Vector3& at, Navigation defaultNavigation = Navigation::Wandering) {
        // Spawn has already initialised and listed the bot when its rules go. The pointer is
        // replaced and the old rule base is not emptied, so any other holder of that rule base
        // keeps its rules.
        Bot bot = s.Spawn("Prefabs/Bots/BotActor_Grazer", at, 20);
        bot.control->ruleBase = std::make_shared<RuleBase>();
        bot.control->defaultNavigation = defaultNavigation;
        return bot;
    }
    static float Escaping() { return StaticData::Bots()->escapingDistance; }

    BotScene s;
};

TEST_F(BotNavigationTest, FirstChecksOfEqualPeriodsFallOnDifferentFrames) {
    std::vector<Bot> bots;
    for (int i = 0; i < 6; ++i) bots.push_back(Quiet({10.0f * i, 0, 0}));
    s.m.Tick();
    const float period = bots[0].control->checkPeriod;
    std::set<int> firstFrames;
    std::set<float> timers;
    for (const Bot& bot : bots) {
        ASSERT_EQ(bot.control->checkPeriod, period);
        EXPECT_GE(bot.control->checkTimer, 0.0f);
        EXPECT_LE(bot.control->checkTimer, period + MatchTestScene::kStep);
        timers.insert(bot.control->checkTimer);
    }
    // The set drops equal values, so six entries mean that no two bots share a timer.
    EXPECT_EQ(timers.size(), bots.size());
    std::vector<int> first(bots.size(), -1);
    // -1 stands for "not checked yet". The loop turns the period into frames at 60 a second and
    // adds some slack: a period of 0.5 would run frames 0 to 31, which is 32 ticks.
    for (int frame = 0; frame <= static_cast<int>(period * 60) + 1; ++frame) {
        s.m.Tick();
        for (std::size_t i = 0; i < bots.size(); ++i)
            if (first[i] < 0 && bots[i].control->checkCount() > 0) first[i] = frame;
    }
    for (int frame : first) {
        EXPECT_GE(frame, 0);  // every bot checked within its first period
        firstFrames.insert(frame);
    }
    // Different timers can still run out within the same frame, so four distinct frames among six
    // bots are enough.
    EXPECT_GE(firstFrames.size(), 4u);
    // One check per period from then on.
    const int before = bots[0].control->checkCount();
    s.m.TickSeconds(5.0);
    // The five seconds may begin anywhere within a period, hence the tolerance of one check. With
    // a period of 0.5 the expected count is 10, and 9 to 11 pass.
    EXPECT_NEAR(bots[0].control->checkCount() - before, 5.0f / period, 1.0f);
}

TEST_F(BotNavigationTest, ABiteDropsThePursuitButTheBotWalksOnToItsTarget) {
    Bot bot = Quiet({0, 0, 0});
    s.m.Tick(2);
    ASSERT_EQ(bot.control->currentNavigation, Navigation::Wandering);
    const engine::Vector3 target = bot.movement->GetMoveTarget();
    // A non-zero time is planted so that the reset to 0 below can be told from a value that was 0
    // all along.
    bot.control->currentNavigationTime = 4.0f;
    // The snack lies about 70 units away, so it is the direct Consume call that eats it and not a
    // contact on the way.
    FoodObject& snack = s.m.PlaceFood({50, 0, 50}, 0.2f, 1, 1);
    bot.food->Consume(snack);
    EXPECT_EQ(bot.control->currentNavigation, Navigation::NoTarget);
    EXPECT_EQ(bot.control->currentNavigationTime, 0.0f);
    EXPECT_EQ(bot.movement->GetMoveTarget(), target);
}

// ApplyCurrentNavigation takes the marked enemies first and the possible refuges second.
// Navigation is set by hand because a quiet bot has no rule that would choose Escaping.
TEST_F(BotNavigationTest, EscapeRunsAwayFromTheSumOfEnemyDirections) {
    Bot bot = Quiet({0, 0, 0});
    s.m.Tick();
    const engine::Vector3 at = bot.control->Position();
    bot.control->currentNavigation = Navigation::Escaping;

    bot.control->ApplyCurrentNavigation({at + engine::Vector3(5, 0, 0)}, {});
    // The enemy stands on the +x side, so the escape point lies on the -x side at the full
    // escaping distance, whatever the enemy's own distance of 5.
    EXPECT_NEAR(bot.control->navigationTarget.x, at.x - Escaping(), 1e-4f);
    EXPECT_NEAR(bot.control->navigationTarget.z, at.z, 1e-4f);
    EXPECT_FALSE(bot.movement->moveCommand->isStrictTarget);

    // Opposite enemies cancel out: the escape point is where the bot stands.
    bot.control->ApplyCurrentNavigation({at + engine::Vector3(5, 0, 0), at - engine::Vector3(7, 0, 0)}, {});
    // The enemies stand 5 and 7 away, yet nothing is left over. Their directions therefore count
    // with unit length; summing the raw offsets would leave a remainder of 2.
    EXPECT_NEAR(glm::length(bot.control->navigationTarget - at), 0.0f, 1e-4f);

    // A refuge near the escape point wins, strictly.
    const engine::Vector3 near = at + engine::Vector3(-Escaping(), 0, 3);
    // The escape point is again at -x. The first refuge is at least 9 away from it and the second
    // only 3, so the second is taken although it comes later in the list.
    bot.control->ApplyCurrentNavigation({at + engine::Vector3(5, 0, 0)}, {at + engine::Vector3(0, 0, 9), near});
    EXPECT_EQ(bot.control->navigationTarget, near);
    EXPECT_TRUE(bot.movement->moveCommand->isStrictTarget);
}

// navigationTarget carries over between the calls and makes the choice sticky, which keeps a bot
// from switching back and forth between two preys. The order of the three calls matters, as each
// starts from the target the previous one left.
TEST_F(BotNavigationTest, AHuntedPreyThatStaysMarkedKeepsBeingChased) {
    Bot bot = Quiet({0, 0, 0});
    s.m.Tick();
    bot.control->currentNavigation = Navigation::HuntingBot;
    const engine::Vector3 far(30, 4, 0), nearer(3, 0, 0);
    bot.control->ApplyCurrentNavigation({far}, {});
    EXPECT_EQ(bot.control->navigationTarget, far);
    // The target keeps the bot's own height and is strict.
    EXPECT_EQ(bot.movement->GetMoveTarget(), engine::Vector3(30, bot.control->Position().y, 0));
    EXPECT_TRUE(bot.movement->moveCommand->isStrictTarget);
    // The nearer prey is both closer and first in the list, but the current target is still among
    // the marked positions and so is kept.
    bot.control->ApplyCurrentNavigation({nearer, far}, {});
    EXPECT_EQ(bot.control->navigationTarget, far);
    // The old prey is no longer marked, which is what frees the bot to take another.
    bot.control->ApplyCurrentNavigation({nearer}, {});
    EXPECT_EQ(bot.control->navigationTarget, nearer);
}

TEST_F(BotNavigationTest, HuntingOrEscapingWithoutTargetsIsLoggedAndChangesNothing) {
    Bot bot = Quiet({0, 0, 0});
    // Lets the bot settle on a target first, so that the comparisons below have a baseline that an
    // unwanted command would change.
    s.m.Tick(2);
    const engine::Vector3 target = bot.movement->GetMoveTarget();
    struct Case {
        Navigation navigation;
        const char* message;
    };
    const Case cases[] = {{Navigation::HuntingFood, "Cannot go hunting food without any food target"},
                          {Navigation::HuntingBot, "Cannot go hunting enemy without any enemy target"},
                          {Navigation::HuntingPlayer, "Cannot go hunting enemy without any enemy target"},
                          {Navigation::Escaping, "Cannot run from the unseen enemy"}};
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // this one; two of the cases share the same text.
        engine::LogCapture log;
        bot.control->currentNavigation = c.navigation;
        bot.control->ApplyCurrentNavigation({}, {});
        EXPECT_TRUE(log.Contains(c.message)) << FuzzyTerms::NameOf(c.navigation);
        EXPECT_EQ(bot.movement->GetMoveTarget(), target);
    }
    // NoTarget and values outside the enumeration leave the command alone quietly.
    for (auto value : {Navigation::NoTarget, static_cast<Navigation>(9)}) {
        engine::LogCapture log;
        bot.control->currentNavigation = value;
        // A position is passed on purpose: the target stays unchanged because of the navigation
        // value and not for want of somewhere to go.
        bot.control->ApplyCurrentNavigation({engine::Vector3(1, 0, 1)}, {});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(bot.movement->GetMoveTarget(), target);
    }
}

TEST_F(BotNavigationTest, WanderingPicksAPointAtTheWanderingDistance) {
    Bot bot = Quiet({0, 0, 0});
    s.m.Tick();
    bot.control->currentNavigation = Navigation::Wandering;
    // Repeated because the point may differ from call to call, while its height and distance must
    // not. No tick runs in between, so the bot's position is still the one the point was measured
    // from.
    for (int i = 0; i < 10; ++i) {
        bot.control->ApplyCurrentNavigation({}, {});
        const engine::Vector3 d = bot.control->navigationTarget - bot.control->Position();
        EXPECT_NEAR(d.y, 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(d), StaticData::Bots()->wanderingDistance, 1e-3f);
    }
}

TEST_F(BotNavigationTest, ABotWithoutTargetGetsNoCommandThoughItsSpeedIsSet) {
    Bot bot = Quiet({0, 0, 0}, Navigation::NoTarget);
    s.m.TickSeconds(2.0);
    // The flags have three states: empty while nothing was ever set, true while a change waits to
    // be issued, false once it has been. A speed alone stays waiting until there is a target to go
    // with it.
    EXPECT_EQ(bot.movement->dirtySpeed, std::optional<bool>(true));
    EXPECT_FALSE(bot.movement->dirtyTarget.has_value());
    EXPECT_FALSE(bot.agent->hasPath());
    EXPECT_LT(FlatDistance(bot.Position(), {0, 0, 0}), 0.01f);
    // Once a target is given, the next frame issues the command and both flags go false.
    bot.movement->ApplyNavigationTarget({10, 0, 0}, false, {});
    s.m.Tick();
    EXPECT_EQ(bot.movement->dirtySpeed, std::optional<bool>(false));
    EXPECT_EQ(bot.movement->dirtyTarget, std::optional<bool>(false));
    s.m.TickSeconds(1.0);
    EXPECT_GT(bot.Position().x, 1.0f);
}

TEST_F(BotNavigationTest, ASpeedBoostActsTwiceOnABotWhoseSpeedingChangesDuringIt) {
    Bot bot = Quiet({0, 0, 0}, Navigation::NoTarget);
    s.m.Tick();
    BotSpeedingProgram::SpeedingParams params;
    params.speed = 4.0f;
    params.deltaSpeedForExtraMass = 0.0f;
    params.acceleration = 30.0f;
    params.angularSpeed = 360.0f;

    // The multiplier enters at two places: 4 * 1.5 = 6 when the speed is stored in the command,
    // then 6 * 1.5 = 9 when the tick hands the command to the agent.
    bot.tracer->multiplierSpeed = 1.5f;
    bot.movement->ApplyNavigationSpeed(params, 0.5f, 1.0f, 0);
    bot.movement->ApplyNavigationTarget({20, 0, 0}, false, {});
    s.m.Tick();
    EXPECT_FLOAT_EQ(bot.movement->moveCommand->speed, 6.0f);
    EXPECT_FLOAT_EQ(bot.agent->speed(), 9.0f);  // 2.25 times

    // Speed set before the boost: the boost acts once, when the command is applied.
    bot.tracer->multiplierSpeed = 1.0f;
    // With the multiplier at 1 the command stores 4. Raising it before the tick leaves only the
    // second step to act: 4 * 1.5 = 6.
    bot.movement->ApplyNavigationSpeed(params, 0.5f, 1.0f, 0);
    bot.tracer->multiplierSpeed = 1.5f;
    bot.movement->ApplyNavigationTarget({25, 0, 0}, false, {});
    s.m.Tick();
    EXPECT_FLOAT_EQ(bot.agent->speed(), 6.0f);
    EXPECT_FLOAT_EQ(bot.movement->MoveBlend(), 0.5f);
}

TEST_F(BotNavigationTest, SpeedGrowsWithExtraMassByTheModesRate) {
    Bot bot = Quiet({0, 0, 0}, Navigation::NoTarget);
    BotSpeedingProgram::SpeedingParams params;
    params.speed = 4.0f;
    params.deltaSpeedForExtraMass = 0.01f;
    // 4 + 0.01 * 100 = 5. This case relies on the scene starting without Time Mode and so has to
    // come before the mode is switched.
    bot.movement->ApplyNavigationSpeed(params, 0.0f, 0.0f, 100);
    EXPECT_FLOAT_EQ(bot.movement->moveCommand->speed, 5.0f);  // Classic: the params' own rate

    StaticData::SetCurrentGameMode(GameMode::TimeMode);
    const float rate = StaticData::TimeMode()->deltaSpeedForExtraMass;
    // The same params now give another speed, because the rate comes from the Time Mode config and
    // the 0.01 in the params is ignored.
    bot.movement->ApplyNavigationSpeed(params, 0.0f, 0.0f, 100);
    EXPECT_FLOAT_EQ(bot.movement->moveCommand->speed, 4.0f + rate * 100.0f);

    // Stores a mode number that the lookups do not accept. Both the speed and the extra mass
    // depend on the mode, and both throw instead of falling back to a default rate.
    PersistedKeys::Current_Game_Mode.Set(9);
    EXPECT_THROW(bot.movement->ApplyNavigationSpeed(params, 0.0f, 0.0f, 100), std::out_of_range);
    EXPECT_THROW((void)bot.food->ExtraMass(), std::out_of_range);
}

TEST_F(BotNavigationTest, BotsStandStillUntilPlayStarts) {
    // Replaces the hook that the scene set to true, before the bot exists. The bot keeps its
    // shipped rules here, so standing still is due to the hold and not to a lack of decisions.
    BotMovement::isGameplayShown = [] { return false; };
    Bot bot = s.Spawn("Prefabs/Bots/BotActor_Grazer", {0, 0, 0}, 20);
    s.m.TickSeconds(3.0);
    EXPECT_TRUE(bot.agent->isStopped());
    EXPECT_LT(FlatDistance(bot.Position(), {0, 0, 0}), 0.01f);
    // The gameplay screen starts the game clock, which releases the agents.
    TimeUtility::Play();
    s.m.TickSeconds(3.0);
    // The hook still returns false at this point, so starting the clock is enough to release the
    // agent.
    EXPECT_FALSE(bot.agent->isStopped());
    EXPECT_GT(FlatDistance(bot.Position(), {0, 0, 0}), 1.0f);
}

TEST_F(BotNavigationTest, TheWorldWrapperShiftsTheTargetWithTheBot) {
    Bot bot = Quiet({0, 0, 0}, Navigation::NoTarget);
    s.m.Tick();
    bot.movement->ApplyNavigationTarget({5, 0, 5}, true, {});
    s.m.Tick();
    // The first command must be out already; otherwise the flag found true below could be left
    // over from it and would say nothing about the warp.
    ASSERT_EQ(bot.movement->dirtyTarget, std::optional<bool>(false));
    bot.body->transform().SetPosition({40, 0, 0});
    // Takes the new position first and the old one second. The target moves by their difference, 5
    // + 40 = 45 on x, and is marked dirty so that the next tick sends the agent to the shifted
    // place.
    bot.movement->WarpByTwister({40, 0, 0}, {0, 0, 0});
    EXPECT_EQ(bot.movement->GetMoveTarget(), engine::Vector3(45, 0, 5));
    EXPECT_EQ(bot.movement->dirtyTarget, std::optional<bool>(true));
    s.m.Tick();
    EXPECT_NEAR(bot.agent->destination().x, 45.0f, 0.1f);
}

TEST_F(BotNavigationTest, ABrokenRuleIsReportedOnceAndTheBotCarriesOn) {
    Bot bot = Quiet({0, 0, 0});
    auto broken = std::make_shared<RuleBase>();
    RuleBase::Rule rule;
    rule.name = "too short";
    // The condition has no expressions at all, and evaluating it throws std::out_of_range.
    rule.conditions.push_back({RuleBase::Subject::NavigationState, {}});
    broken->rules.push_back(rule);
    bot.control->ruleBase = broken;
    engine::LogCapture log;
    s.m.TickSeconds(3.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("decision check abandoned"));
    // Called directly, the check lets the exception out. It is the ticked path that catches it and
    // logs, which is why the ticks above ended in a single error and not in a crash.
    EXPECT_THROW(bot.control->RuleCheck(), std::out_of_range);
}

}  // namespace
