// A bot's body: starting mass, mass by mode, bites, boosters' targets, leaving the match, the
// player's killer, absences in the background, nicknames, and the templates themselves.
#include "bot_scene.h"
#include "bots/ai_actor_holder.h"
#include "bots/bot_name_label.h"
#include "config/config_battle_royale.h"
#include "config/config_bots.h"
#include "config/config_levels.h"
#include "config/config_time_mode.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "localisation/k_text_source.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace bots_test;

namespace {

// Spawns bots and acts on their bodies directly, by calling Consume, raising resume events or
// switching the game mode, and then checks mass, nutrition, scale, names and the match's list of
// bots. Bots get their starting mass as they spawn, so the mode and the config bounds are set
// before the spawn. A bot spawned without a mass argument takes the one its mode prescribes; tests
// that need known numbers pass one. Several checks follow a direct call with no tick between, so
// melting cannot blur the sums.
class BotBodyTest : public ::testing::Test {
protected:
    // The nickname state is static and outlives a test. Members are built before this body runs,
    // so the reset comes after the scene is up.
    BotBodyTest() { BotNickname::ResetForTesting(); }
    // Runs before the scene member is destroyed, and leaves no dealt names behind for the next
    // test.
    ~BotBodyTest() override { BotNickname::ResetForTesting(); }
    BotScene s;
};

TEST_F(BotBodyTest, ClassicStartMassIsDrawnBetweenTheBoundsAndNeverBelowTheMinimum) {
    auto bots = StaticData::Bots();
    auto levels = StaticData::Levels();
    ConfigLevels::LevelInfo& level = levels->infos[static_cast<std::size_t>(levels->CurrentIndex())];
    bots->initialMassMin = 10;
    level.botMaxStartMass = 14;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // Lays the bots out on a grid of 8 by 5, five units apart, so they do not spawn on top of
        // each other. Bot 9, for example, stands at x = 5, z = 5.
        Bot bot = s.Spawn("Prefabs/Bots/BotActor", {static_cast<float>(i % 8) * 5, 0, static_cast<float>(i / 8) * 5});
        EXPECT_GE(bot.food->mass, 10);
        EXPECT_LE(bot.food->mass, 14);
        EXPECT_EQ(bot.food->nutrition, bot.food->mass);
        seen.insert(bot.food->mass);
    }
    // The five values are 10, 11, 12, 13 and 14. If they are equally likely, 40 draws miss one of
    // them less than once in a thousand runs.
    EXPECT_EQ(seen.size(), 5u);  // both ends included
    // The upper bound now lies below the lower one, 5 against 10. The minimum wins, so the draw
    // has no room left and each bot starts at exactly 10.
    level.botMaxStartMass = 5;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Spawn("Prefabs/Bots/BotActor", {0, 0, 60.0f + i * 5}).food->mass, 10);
}

TEST_F(BotBodyTest, BaseMassAndStartMassFollowTheMode) {
    struct Case {
        GameMode mode;
        std::int32_t base;
        bool consumable;
    };
    // The expected masses are read from the same configs the bots use, so retuning the numbers
    // does not break the test.
    const Case cases[] = {{GameMode::TimeMode, StaticData::TimeMode()->initialMass, false},
                          {GameMode::BattleRoyale, StaticData::BattleRoyale()->initialMass, true}};
    float x = 0;
    for (const Case& c : cases) {
        // Must come before the spawn, which is when the mode decides the mass and whether the bot
        // can be eaten.
        StaticData::SetCurrentGameMode(c.mode);
        Bot bot = s.Spawn("Prefabs/Bots/BotActor", {x += 10, 0, 0});
        EXPECT_EQ(bot.food->mass, c.base);
        EXPECT_EQ(bot.food->ExtraMass(), 0);
        EXPECT_EQ(bot.food->IsConsumable, c.consumable);
        // Exact equality is fine here: with no extra mass there is nothing to add to the scale of
        // 1.
        EXPECT_EQ(bot.body->transform().localScale(), engine::Vector3(1.0f));
        EXPECT_FALSE(bot.body->GetComponent<AbstractAgentHolder>()->shieldTransform->gameObject().activeSelf());
    }
}

TEST_F(BotBodyTest, NoOneEatsABotInTimeMode) {
    StaticData::SetCurrentGameMode(GameMode::TimeMode);
    Bot bot = s.Spawn("Prefabs/Bots/BotActor_Grazer", {0, 0, 0}, 10);
    // With no rules and NoTarget as its default, the bot has no reason to walk off, so it stays
    // within the giant's reach.
    bot.control->ruleBase = std::make_shared<RuleBase>();
    bot.control->defaultNavigation = FuzzyTerms::Navigation::NoTarget;
    // Waits until the spawn protection has run out. Otherwise the bot could survive because of
    // that protection, and the test would say nothing about the mode.
    s.m.TickSeconds(FoodConsumer::INVINCIBILITY_TIME + 0.5);
    // Spawned on the very spot where the bot stands, so the two overlap from the start.
    TestEater& giant = s.m.SpawnEater({0, 0, 0}, 500, 4.0f);
    s.m.TickSeconds(1.0);
    EXPECT_EQ(giant.consumed, 0);
    EXPECT_TRUE(bot.actor->activeSelf());
    EXPECT_FALSE(bot.food->IsBeingConsumed);
}

TEST_F(BotBodyTest, ABotThatEatsThePlayersPigBecomesThePlayerKiller) {
    Bot bot = s.Spawn("Prefabs/Bots/BotActor", {0, 0, 0}, 200);
    PlayerFood& pig = s.m.SpawnEater<PlayerFood>({30, 0, 0}, 10);
    // Both values are set by hand so that the bite is worth exactly 10: 200 + 10 = 210.
    pig.mass = pig.nutrition = 10;
    // Called directly, so it does not matter that the pig is 30 units away.
    bot.food->Consume(pig);
    EXPECT_EQ(BotFood::PlayerKiller.Get(), bot.food);
    EXPECT_EQ(bot.food->mass, 210);
    // The player's death handling forgets the killer through the match hook.
    ASSERT_TRUE(MatchHooks::clearPlayerKiller);
    MatchHooks::clearPlayerKiller();
    EXPECT_FALSE(BotFood::PlayerKiller);
}

TEST_F(BotBodyTest, ABiteGrowsTheBodyAndAClassicBotAtTheTargetLeavesAfterThePunch) {
    auto levels = StaticData::Levels();
    const std::int32_t limit = levels->CurrentInfo().limitMass;
    Bot bot = s.Spawn("Prefabs/Bots/BotActor", {0, 0, 0}, limit - 5);
    int consumedCalls = 0;
    s.m.Tick();  // the controller sets OnConsume when it starts
    // The wrapper keeps the controller's own reaction and calls it after counting, so the bot
    // still behaves as usual. Wrapping before the tick above would be useless, as the controller
    // would overwrite it on starting.
    auto controllerReaction = bot.food->OnConsume;
    bot.food->OnConsume = [&] {
        ++consumedCalls;
        controllerReaction();
    };

    // The bot is 5 short of the limit and this food is worth at most 2, so the first bite grows
    // the body without ending the bot's match.
    FoodObject& small = s.m.PlaceFood({40, 0, 0}, 0.2f, 1, 2);
    bot.food->Consume(small);
    EXPECT_EQ(consumedCalls, 1);
    const float expected =
        1.0f + StaticData::Bots()->deltaScaleForExtraMass * static_cast<float>(bot.food->ExtraMass());
    // The growth is a tween registered under the body's transform, so it can be looked up by that
    // transform's id.
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenId(bot.body->transform())));
    // Worth enough to carry the bot over the limit, whatever the first bite left to go.
    FoodObject& big = s.m.PlaceFood({40, 0, 5}, 0.2f, 1, 10);
    bot.food->Consume(big);
    EXPECT_GE(bot.food->mass, limit);
    EXPECT_FALSE(bot.food->IsBeingConsumed);  // not before the punch has played
    // The bot may be destroyed during the wait, so it is watched through a reference that can be
    // tested for null.
    const engine::Ref<BotFood> leaving(bot.food);
    s.m.TickSeconds(0.6);
    EXPECT_TRUE(!leaving || leaving->IsBeingConsumed) << "it left the match (and may already be gone)";
    s.m.Tick();
    // Either outcome counts as having left: the entry is gone from the list, or it is still there
    // but refers to nothing.
    EXPECT_TRUE(s.stats->foods.empty() || !s.stats->foods.front());
    (void)expected;
}

TEST_F(BotBodyTest, SurplusMassMeltsAndTheBodyFollowsTheMass) {
    Bot bot = s.Spawn("Prefabs/Bots/BotActor", {0, 0, 0}, 500);
    const float factor = StaticData::Bots()->deltaScaleForExtraMass;
    std::int32_t before = bot.food->mass;
    // Starts at 0, which is far from the scale expected below, so the test fails if no change is
    // ever reported.
    float lastScale = 0.0f;
    auto subscription = bot.food->OnScaleChanged.Subscribe([&](float scale) { lastScale = scale; });
    s.m.TickSeconds(5.0);
    EXPECT_LE(bot.food->mass, before);
    // The scale is 1 plus the factor for each unit of extra mass. The extra mass is read after the
    // melting, so the last reported scale has to match the present mass and not the one at the
    // spawn.
    EXPECT_NEAR(lastScale, 1.0f + factor * static_cast<float>(bot.food->ExtraMass()), 1e-4f);
    EXPECT_NEAR(bot.body->transform().localScale().x, lastScale, 1e-4f);
}

TEST_F(BotBodyTest, BattleRoyaleBotsGainMassForTimeInTheBackground) {
    StaticData::SetCurrentGameMode(GameMode::BattleRoyale);
    Bot bot = s.Spawn("Prefabs/Bots/BotActor", {0, 0, 0});
    const std::int32_t mass = bot.food->mass, nutrition = bot.food->nutrition;
    // Twelve seconds away give 11 draws, so the gain lies between 11 x 2 = 22 and 11 x 10 = 110.
    ApplicationPauseManager::Instance()->OnResume.Invoke(12.0f);
    EXPECT_GE(bot.food->mass - mass, 22);  // 11 draws of 2 ... 10
    EXPECT_LE(bot.food->mass - mass, 110);
    // Only the mass grows. The bot gets heavier, but its nutrition stays as it was.
    EXPECT_EQ(bot.food->nutrition, nutrition);
    const std::int32_t after = bot.food->mass;
    // One second away gives no draw at all, so the mass must not change.
    ApplicationPauseManager::Instance()->OnResume.Invoke(1.0f);
    EXPECT_EQ(bot.food->mass, after);
    // Classic bots do not gain.
    StaticData::SetCurrentGameMode(GameMode::Classic);
    Bot classic = s.Spawn("Prefabs/Bots/BotActor", {20, 0, 0});
    const std::int32_t classicMass = classic.food->mass;
    ApplicationPauseManager::Instance()->OnResume.Invoke(12.0f);
    EXPECT_EQ(classic.food->mass, classicMass);
}

TEST_F(BotBodyTest, ALongAbsenceRemovesABotPerStartedFiveSecondsButNeverTheLast) {
    struct Case {
        int bots;
        float seconds;
        int left;
    };
    // 16 seconds remove three bots, so five become two and four become one. Exactly 5 seconds
    // remove none, and 30 seconds would take more than the two present but stop at the last one.
    const Case cases[] = {{4, 16.0f, 1}, {5, 16.0f, 2}, {3, 5.0f, 3}, {2, 30.0f, 1}};
    for (const Case& c : cases) {
        // Starts the list afresh for each case, so bots left from the case before are not counted.
        MatchHooks::resetBotList(c.bots);
        for (int i = 0; i < c.bots; ++i) s.Spawn("Prefabs/Bots/BotActor", {i * 6.0f, 0, 0});
        // A copy, because OnResume shortens the list itself and the removed bots could no longer
        // be found there.
        std::vector<engine::Ref<BotFood>> listed = s.stats->foods;
        s.stats->OnResume(c.seconds);
        EXPECT_EQ(static_cast<int>(s.stats->foods.size()), c.left) << c.bots << " bots, " << c.seconds << " s";
        // The references are counted after a tick, so that the destroyed bots have actually gone.
        s.m.Tick();
        int gone = 0;
        for (const auto& bot : listed) gone += bot ? 0 : 1;
        EXPECT_EQ(gone, c.bots - c.left);  // the first ones, body and actor destroyed
        for (const auto& bot : s.stats->foods) EXPECT_TRUE(bot);
    }
}

TEST_F(BotBodyTest, EveryNicknameIsDealtOnceBeforeAnyRepeats) {
    KTools::KTextSource* source = BotNickname::TextSource();
    ASSERT_TRUE(source);
    const int total = source->KeysTotal();
    ASSERT_GE(total, 120);
    std::set<std::string> names;
    std::string first;
    for (int i = 0; i < total; ++i) {
        const std::string name = BotNickname::NextName();
        if (i == 0) first = name;
        EXPECT_FALSE(name.empty());
        names.insert(name);
    }
    // A set drops duplicates, so it reaches the full count only if no name came up twice in the
    // round.
    EXPECT_EQ(static_cast<int>(names.size()), total);
    // The call after a full round gives the first name again, so the order is kept and not
    // shuffled anew.
    EXPECT_EQ(BotNickname::NextName(), first);  // the permutation starts over
}

TEST_F(BotBodyTest, ABotShowsItsNameInItsColourOnItsLabel) {
    Bot a = s.Spawn("Prefabs/Bots/BotActor", {0, 0, 0});
    Bot b = s.Spawn("Prefabs/Bots/BotActor", {10, 0, 0});
    s.m.Tick();
    auto* nickname = a.actor->GetComponent<BotNickname>();
    auto* label = a.body->GetComponentInChildren<BotNameLabel>();
    ASSERT_TRUE(nickname && label);
    EXPECT_EQ(label->gameObject().name, "NameLabel");
    EXPECT_FALSE(nickname->NickName.empty());
    EXPECT_NE(nickname->NickName, b.actor->GetComponent<BotNickname>()->NickName);
    EXPECT_EQ(label->text, nickname->NickName);
    EXPECT_EQ(label->color, nickname->NickColor);
    // In HSV, value is the largest of the three channels, so a colour of full value has at least
    // one channel at 1.
    EXPECT_FLOAT_EQ(std::max({label->color.r, label->color.g, label->color.b}), 1.0f);  // value 1
    EXPECT_EQ(a.food->GetConsumerName(), nickname->NickName);
    EXPECT_NE(label->RichText().find(nickname->NickName), std::string::npos);
}

TEST_F(BotBodyTest, EveryBotTemplateMakesAWiredBot) {
    const char* actors[] = {"Prefabs/Bots/BotActor",        "Prefabs/Bots/BotActor_Gentle",
                            "Prefabs/Bots/BotActor_Fierce", "Prefabs/Bots/BotActor_Grazer",
                            "Prefabs/Bots/BotActor_Hunter", "Prefabs/Bots/BotActor_Coward"};
    // Body paths are collected from the level, infinite, time mode and battle royale configs, so a
    // template added to one of these lists is tested without touching this code.
    std::vector<std::string> bodies;
    auto levels = StaticData::Levels();
    for (const auto& info : levels->infos) bodies.push_back(info.botAgent.path);
    bodies.push_back(levels->infiniteModeInfo.botAgent.path);
    for (const auto& ref : StaticData::TimeMode()->botAgents) bodies.push_back(ref.path);
    for (const auto& ref : StaticData::BattleRoyale()->botAgents) bodies.push_back(ref.path);
    for (const auto& info : levels->infos) EXPECT_TRUE(engine::Prefabs::Load(info.botActor.path));
    float x = 0;
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(body.rfind("Prefabs/Bots/", 0), 0u);
        x += 10;
        // The running x both keeps the bots 10 units apart and picks the actor: 10 gives index 1,
        // 60 gives index 0 again. Bodies are thus paired with the six actors in turn, not in every
        // combination.
        Bot bot = s.Spawn(actors[static_cast<std::size_t>(x / 10) % 6], {x, 0, 0}, 0, body);
        ASSERT_TRUE(bot.food);
        // The two colliders have opposite roles. The food collider is a trigger that others pass
        // through, while the physical one is solid.
        EXPECT_TRUE(bot.food->foodCollider && bot.food->foodCollider->isTrigger());
        EXPECT_TRUE(bot.food->physCollider && !bot.food->physCollider->isTrigger());
        EXPECT_TRUE(bot.food->consumerBody && bot.food->coinEmitter && bot.food->playerAgent);
        EXPECT_TRUE(bot.movement->agent && bot.movement->animator && bot.movement->traceCreator);
        EXPECT_EQ(bot.control->movementModule.Get(), bot.movement);
        EXPECT_TRUE(bot.actor->GetComponent<BotNickname>()->nicknameLabel);
        EXPECT_TRUE(bot.control->ruleBase);
        auto* holder = bot.actor->GetComponent<AiActorHolder>();
        EXPECT_TRUE(holder->control && holder->food && holder->movement && holder->nickname);
    }
    // Runs all the bots together for a second, so that wiring which fails only during updates
    // shows up too.
    s.m.TickSeconds(1.0);
}

}  // namespace
