// Bots playing in a real scene (navigation mesh, physics, the managed update loop, the shipped
// temperaments and templates), with a fixed seed: grazing, fleeing and hunting.
#include "bot_scene.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace bots_test;
using FuzzyTerms::Navigation;

namespace {

// Puts template bots into a stepped scene and judges them by what comes about within a time limit:
// food reached, a bigger pig escaped, smaller prey caught, decisions logged. The tests spawn bots
// and food through the fixture's scene, advance it tick by tick, by seconds or through RunUntil,
// and then read the bot's navigation, mass, memory or log. Navigation changes from tick to tick,
// so a passing state such as Escaping is latched in a bool while stepping instead of being read at
// the end.
class BotBehaviourTest : public ::testing::Test {
protected:
    /// Steps until `done` holds or `seconds` pass; the seconds it took, or -1.
    template <class Done>
    double RunUntil(double seconds, Done done) {
        // The cast drops a fraction of a step, so the wait can be slightly shorter than asked but
        // not longer.
        const int frames = static_cast<int>(seconds / MatchTestScene::kStep);
        for (int i = 0; i < frames; ++i) {
            s.m.Tick();
            // The condition is tested only after a tick, and the time counts from frame 0. A
            // condition met on the first tick therefore returns 0, which is why callers accept
            // zero as success and only a negative result as a timeout.
            if (done()) return i * MatchTestScene::kStep;
        }
        return -1.0;
    }
    BotScene s;
};

TEST_F(BotBehaviourTest, AGrazerWithFoodInViewReachesAndEatsIt) {
    Bot bot = s.Spawn("Prefabs/Bots/BotActor_Grazer", {0, 0, 0}, 20);
    FoodObject& apple = s.m.PlaceFood({9, 0.25f, 6}, 0.5f, 3, 3);
    // Eaten food can vanish while the scene steps, so the condition goes through this reference
    // and tests it for null before reading the flag.
    engine::Ref<FoodObject> food(apple);
    const double took = RunUntil(15.0, [&] { return !food || food->IsBeingConsumed; });
    EXPECT_GE(took, 0.0) << "still " << FlatDistance(bot.Position(), {9, 0, 6}) << " from the food";
    // 20 to start with plus 3 from the apple makes 23, so 22 still passes.
    EXPECT_GE(bot.food->mass, 23 - 1);  // melting may take a unit
    EXPECT_GE(s.spawner->eatenCount(), 1);
}

// Food just past the walkable ground (a reed in a pond, an animal in a pen) stops a bot a step
// short of it for as long as it keeps wanting it.
TEST_F(BotBehaviourTest, ABotGivesUpFoodItCannotReachAndWandersOff) {
    // The bot starts 10 units from the edge and the reed lies 2.5 units beyond it, so the bot can
    // walk most of the way but not the last stretch.
    Bot bot = s.Spawn("Prefabs/Bots/BotActor_Grazer", {90, 0, 0}, 20);
    FoodObject& reed = s.m.PlaceFood({102.5f, 0.25f, 0}, 0.5f, 3, 3);  // the ground ends at x = 100
    // Eye memory is asked about food by its collider, so the collider is what the test holds on
    // to.
    engine::Ref<engine::Collider> reedCollider(reed.foodCollider.Get());
    bool hunted = false;
    const double gaveUp = RunUntil(15.0, [&] {
        // Giving up counts only once the bot has been seen hunting. Without this latch, the wait
        // could end for a bot that had never gone after the reed.
        hunted = hunted || bot.control->currentNavigation == Navigation::HuntingFood;
        return hunted && bot.control->eyeMemory->IsGivenUp(reedCollider);
    });
    ASSERT_GE(gaveUp, 0.0) << "still hunting " << FlatDistance(bot.Position(), {102.5f, 0, 0}) << " from the reed";
    EXPECT_LE(gaveUp, 1.0 + BotControl::GIVE_UP_SECONDS + 2.0) << "a walk to the edge, then a few seconds";
    // Taken before the next four seconds run, so the distance below is measured from the spot
    // where the bot gave up.
    const engine::Vector3 stuckAt = bot.Position();
    s.m.TickSeconds(4.0);
    EXPECT_NE(bot.control->currentNavigation, Navigation::HuntingFood) << "the reed is left alone";
    EXPECT_GT(FlatDistance(bot.Position(), stuckAt), 3.0f) << "the bot walks off";
    // The memory may have dropped the reed by now, which is fine. If it still holds an entry, that
    // entry must be labelled Unknown and not as something to eat.
    const EyeMemory::IdObject* seen = bot.control->eyeMemory->Find(reedCollider);
    if (seen) {
        EXPECT_EQ(seen->label, EyeMemory::Label::Unknown);
    }
}

TEST_F(BotBehaviourTest, ABotFleeingABiggerPigEndsFartherAway) {
    Bot bot = s.Spawn("Prefabs/Bots/BotActor_Coward", {0, 0, 0}, 20);
    TestEater& giant = s.m.SpawnEater({7, 0, 0}, 400, 3.0f);
    // Let the giant's protection lapse so it is seen as an eater.
    s.m.TickSeconds(FoodConsumer::INVINCIBILITY_TIME + 0.1);
    // Measured after the wait above, because the bot may already have moved during it.
    const float start = FlatDistance(bot.Position(), giant.transform().position());
    bool escaped = false;
    // Runs the full count of ticks instead of stopping at the first sign of escape, since the
    // distance gained at the end is what counts.
    for (int i = 0; i < 8 * 60; ++i) {
        s.m.Tick();
        escaped = escaped || bot.control->currentNavigation == Navigation::Escaping;
    }
    EXPECT_TRUE(escaped);
    EXPECT_GT(FlatDistance(bot.Position(), giant.transform().position()), start + 8.0f);
    EXPECT_EQ(giant.consumed, 0);
}

TEST_F(BotBehaviourTest, AHunterCatchesASmallerBotThatWanders) {
    // Set before the spawns, because the hunter's log is looked up at the end of the test.
    BotLog::recordEveryBot = true;
    Bot prey = s.Spawn("Prefabs/Bots/BotActor_Grazer", {10, 0, 4}, 10);
    // A grazer that never runs: it only wanders and eats.
    auto wanderer = std::make_shared<RuleBase>(*prey.control->ruleBase);
    // A rule goes if any one of its instructions steers to Escaping, and its other instructions go
    // with it. The erasing works on a copy, so the original rule base stays whole and serves as
    // the size to compare with.
    std::erase_if(wanderer->rules, [](const RuleBase::Rule& rule) {
        for (const RuleBase::Instruction& instruction : rule.instructions)
            if (instruction.expression.term == RuleBase::Term::Navigation &&
                instruction.expression.value == static_cast<std::int32_t>(Navigation::Escaping))
                return true;
        return false;
    });
    // Shows that at least one rule was removed. If none matched, the prey would still run away and
    // the test would not be about a wandering one.
    ASSERT_LT(wanderer->rules.size(), prey.control->ruleBase->rules.size());
    prey.control->ruleBase = wanderer;
    Bot hunter = s.Spawn("Prefabs/Bots/BotActor_Hunter", {0, 0, 0}, 30, "Prefabs/Bots/BotBody_Timed3");
    engine::Ref<BotFood> preyFood(prey.food);
    bool chased = false;
    const double took = RunUntil(40.0, [&] {
        chased = chased || hunter.control->currentNavigation == Navigation::HuntingBot;
        return !preyFood || preyFood->IsBeingConsumed;
    });
    EXPECT_TRUE(chased);
    EXPECT_GE(took, FoodConsumer::INVINCIBILITY_TIME);  // a fresh bot cannot be eaten at once
    EXPECT_GE(took, 0.0);
    EXPECT_GT(hunter.food->mass, 30) << "chased " << chased << ", " << FlatDistance(hunter.Position(), prey.Position())
                                     << " apart";
    // Its log tells a pig from food, so kills can be counted per temperament.
    const BotLog* log = BotLog::Find(*hunter.control);
    ASSERT_TRUE(log);
    // The hunter started at 30, so a mass above that shows the record was filled in after the bite
    // was added.
    EXPECT_TRUE(std::any_of(log->records.begin(), log->records.end(),
                            [](const BotLog::Record& r) { return r.message == "just ate a pig" && r.mass > 30; }));
}

TEST_F(BotBehaviourTest, ConnectedBotsRecordTheirDecisionsAsJson) {
    BotLog::recordEveryBot = true;
    Bot bot = s.Spawn("Prefabs/Bots/BotActor_Grazer", {0, 0, 0}, 20);
    s.m.PlaceFood({6, 0.25f, 0}, 0.5f, 3, 3);
    s.m.TickSeconds(4.0);
    ASSERT_TRUE(BotLog::IsConnected(*bot.control));
    const BotLog* log = BotLog::Find(*bot.control);
    ASSERT_TRUE(log);
    ASSERT_FALSE(log->records.empty());
    EXPECT_EQ(log->records.front().message, "initial state");
    EXPECT_EQ(log->records.front().time, "+0.00");
    EXPECT_EQ(log->records.front().mass, 20);
    bool check = false, nav = false, bite = false;
    for (const BotLog::Record& record : log->records) {
        // A check in which no rule held does not count; at least one record must name a rule that
        // was true.
        check = check || (record.message == "fuzzy rules check" && !record.trueRules.empty());
        nav = nav || record.message == "nav mesh data";
        // 20 to start with plus 3 from the food gives 23.
        bite = bite || (record.message == "just consumed food" && record.mass == 23);
    }
    EXPECT_TRUE(check);
    EXPECT_TRUE(nav);
    EXPECT_TRUE(bite) << "the record after the bite carries the mass it brought";

    const nlohmann::json json = BotLog::AllToJson();
    // One bot was spawned, so exactly one log is expected. The assertion stops the test before the
    // first log and record are indexed.
    ASSERT_EQ(json["logs"].size(), 1u);
    const auto& first = json["logs"][0]["records"][0];
    EXPECT_EQ(first["message"], "initial state");
    EXPECT_TRUE(first.contains("navigationVotes"));
    EXPECT_EQ(first["navigation"], "Wandering");
    EXPECT_EQ(first["mass"], 20);

    const auto file = std::filesystem::temp_directory_path() / "gobblehog-bot-log-test.json";
    std::string error;
    ASSERT_TRUE(BotLog::WriteAll(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
}

TEST_F(BotBehaviourTest, AMissingLogIsAnErrorAndUnconnectedBotsRecordNothing) {
    Bot bot = s.Spawn("Prefabs/Bots/BotActor_Grazer", {0, 0, 0}, 20);
    try {
        // The failure line below is reached only if no exception is thrown. An exception of
        // another type than runtime_error would leave the try block and fail the test as well.
        BotLog::Connect(*bot.control, "Nobody", nullptr);
        ADD_FAILURE() << "connected to a missing log";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No such log: Debug/Bot Log Nobody");
    }
    // Gives the bot time to make decisions, so the empty result below comes from the missing
    // connection and not from a bot that did nothing.
    s.m.TickSeconds(2.0);
    EXPECT_FALSE(BotLog::IsConnected(*bot.control));
    // A bot without a log gets a null record, so code that asks for one has to test it before
    // filling it in.
    EXPECT_EQ(BotLog::NewRecord(*bot.control), nullptr);
    EXPECT_TRUE(BotLog::AllToJson()["logs"].empty());
}

}  // namespace
