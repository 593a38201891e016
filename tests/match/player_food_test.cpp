/*
 * Tests the player's pig through a match: growing and melting, reports to quests and achievements,
 * winning, boosters, death and the clone. A typical test spawns the pig with its mouth at the
 * origin, places food on the same spot and ticks two frames, so the bite goes through real
 * physics. Others call StartEating, BeConsumed or StartBoosterEffect directly to skip that path.
 * Results are read from the pig and from shared state such as PersistedKeys, UIController and
 * StaticData, which MatchTestScene resets for each test. A test that depends on the game mode must
 * therefore set it after the scene exists and before the pig is spawned.
 */
#include "match_test_scene.h"

#include "config/config_battle_royale.h"
#include "config/config_levels.h"
#include "config/config_player.h"
#include "core/persisted_keys.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "match/booster_controller.h"
#include "match/mass_rules.h"
#include "match/player_cloner.h"
#include "match/the_ancient_one.h"
#include "match/the_cheat_food.h"

using engine::Vector3;

namespace {

class PlayerFoodTest : public ::testing::Test {
protected:
    PlayerFood& SpawnPig(EaterParts* parts = nullptr) {
        // The mass of 0 is only a placeholder, because Initialize replaces it with the mode's base
        // mass.
        PlayerFood& pig = m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f, parts);
        return pig;
    }
    std::int32_t Base() const { return PlayerFood::InitialMass(); }
    MatchTestScene m;
};

TEST(MassRulesTest, Surplus10WithHalfLife100MeltsAboutOneUnitPerSecond) {
    std::int32_t mass = 30, nutrition = 30;
    float chance = 0.0f;
    // 66 steps of 1/60 s make 1.1 s, enough for one unit to melt but not two. `chance` is passed
    // by reference and carries the unfinished part from one step to the next.
    for (int i = 0; i < 66; ++i) MassRules::Melt(mass, nutrition, chance, 20, 100, 1.0f / 60.0f);
    EXPECT_EQ(mass, 29);
    EXPECT_EQ(nutrition, 29);
}

TEST(MassRulesTest, NoSurplusNothingMeltsAndTheBaseIsNeverCrossed) {
    std::int32_t mass = 20, nutrition = 20;
    // A large stored chance must not melt anything when the mass is already at the base of 20.
    float chance = 5.0f;
    MassRules::Melt(mass, nutrition, chance, 20, 100, 1.0f);
    EXPECT_EQ(mass, 20);
    std::int32_t big = 21, bigNutrition = 21;
    float lots = 10.0f;
    // Zero elapsed time leaves only the stored chance of 10 at work. With a surplus of 1, just one
    // unit may go and the mass stops at 20.
    MassRules::Melt(big, bigNutrition, lots, 20, 100, 0.0f);
    EXPECT_EQ(big, 20);
}

TEST_F(PlayerFoodTest, InitializeSetsTheBaseMassOfTheMode) {
    PlayerFood& pig = SpawnPig();
    EXPECT_EQ(pig.mass, StaticData::Player()->initialMass);
    EXPECT_EQ(pig.ExtraMass(), 0);
    EXPECT_TRUE(pig.IsConsumable);
}

TEST_F(PlayerFoodTest, SurplusMeltsAndResizesButNotDuringABite) {
    PlayerFood& pig = SpawnPig();
    auto levels = StaticData::Levels();
    ASSERT_TRUE(levels);
    // Raises the target so that a pig 200 above its base doesn't win the level and stop the test
    // early. The edit goes into the shared configuration, which is reset when the scene ends.
    const_cast<ConfigLevels::LevelInfo&>(levels->CurrentInfo()).limitMass = 100000;
    pig.mass = pig.nutrition = Base() + 200;
    m.PlaceFood({0, 0, 0}, 0.5f, 1, 1);
    m.Tick(2);  // the bite starts its scale animation
    ASSERT_TRUE(engine::Tweens::IsTweening(engine::TweenId(pig.transform())));
    const std::int32_t afterBite = pig.mass;
    // The base plus 200, plus the food's nutrition of 1, so nothing has melted yet.
    EXPECT_EQ(afterBite, Base() + 201);
    // 24 more frames, still within the bite's animation.
    m.TickSeconds(0.4);
    EXPECT_EQ(pig.mass, afterBite) << "no melting while the bite animation runs";
    m.TickSeconds(3.0);
    EXPECT_LT(pig.mass, afterBite);
    // Worked out from the mass that is left, so the check holds however much has melted.
    const float expected = MassRules::ScaleFor(pig.ExtraMass(), StaticData::Player()->deltaScaleForExtraMass);
    EXPECT_NEAR(pig.transform().localScale().x, expected, 1e-3f);
}

TEST_F(PlayerFoodTest, CoinsBitesAndEventsAreReported) {
    PlayerFood& pig = SpawnPig();
    pig.mass = 100;
    // A coin with no nutrition shows that the coin count doesn't depend on growth.
    FoodObject& coin = m.PlaceFood({0, 0, 0}, 0.3f, 1, 0);
    coin.isCoin = true;
    m.Tick(2);
    EXPECT_EQ(PersistedKeys::coin.Get(), 1);
    m.PlaceFood({0, 0, 0}, 0.3f, 1, 2, FoodType::Character);
    m.Tick(2);
    EXPECT_EQ(DailyQuestManager::ReportedProgress(DailyQuestType::EatCharacter), 1);
    EXPECT_EQ(AchievementManager::Progress(AchievementsName::ogre), 1);
    ASSERT_TRUE(pig.lastConsumedFood);
    // The value 2 tells this food from the coin, whose nutrition is 0.
    EXPECT_EQ(pig.lastConsumedFood->nutrition, 2);
    EXPECT_FALSE(SkinAchievement::Reports().empty());
    EXPECT_EQ(SkinAchievement::Reports().back().type, SkinAchievement::Type::Gain_X_MassBy_Y_Sec);
}

TEST_F(PlayerFoodTest, EveryRivalPigEatenCountsOnce) {
    PlayerFood& pig = SpawnPig();
    pig.mass = 200;
    for (int i = 0; i < 2; ++i) {
        // Not initialized, so the bot keeps its mass of 5, far below the pig's 200.
        TestEater& bot = m.SpawnEater({0, 0, 0}, 5, 0.5f, nullptr, false);
        // Must be set before StartEating, since IsBotFood is what marks this eater as a rival pig.
        bot.isBot = true;
        pig.StartEating(&bot);
        m.Tick(2);
    }
    EXPECT_EQ(PersistedKeys::Consumed_Enemies.Get(), 2);
    EXPECT_EQ(SkinAchievement::Reports().back().type, SkinAchievement::Type::Gain_X_MassBy_Y_Sec);
}

// The pig starts 31 below the target and eats 1, which leaves it 30 short. The clone's 30 closes
// the gap exactly, so reaching the target is enough and passing it isn't required.
TEST_F(PlayerFoodTest, ReachingTheTargetCountsTheClonesMassAndWinsOnce) {
    PlayerFood& pig = SpawnPig();
    const std::int32_t target = StaticData::Levels()->CurrentInfo().limitMass;
    PlayerCloner& cloner = m.scene.CreateGameObject("Cloner").AddComponent<PlayerCloner>();
    // Placed 50 units away so that the two pigs don't touch and the clone's mass counts only
    // through the cloner.
    PlayerFood& clone = m.SpawnEater<PlayerFood>({50, 0, 0}, 30, 1.0f, nullptr, false);
    clone.isClone = true;
    clone.mass = 30;
    cloner.SetCloneExists(true);
    pig.mass = target - 30 - 1;
    m.PlaceFood({0, 0, 0}, 0.3f, 1, 1);
    m.Tick(2);
    EXPECT_FALSE(pig.IsAlreadyWon) << "the win waits for the bite animation";
    m.TickSeconds(0.6);
    EXPECT_TRUE(pig.IsAlreadyWon);
    EXPECT_TRUE(StaticData::isLevelCompleted);
    m.TickSeconds(2.5);
    // Comparing the whole history also proves that the win window opened once and that no other
    // window came up.
    EXPECT_EQ(UIController::ShownHistory(), std::vector<WindowType>{WindowType::GameOverWin});
}

// The same numbers as in the test above but with no clone: the pig ends 30 short of the target.
TEST_F(PlayerFoodTest, WithoutTheCloneTheTargetIsNotReached) {
    PlayerFood& pig = SpawnPig();
    pig.mass = StaticData::Levels()->CurrentInfo().limitMass - 31;
    m.PlaceFood({0, 0, 0}, 0.3f, 1, 1);
    m.TickSeconds(1.0);
    EXPECT_FALSE(pig.IsAlreadyWon);
}

TEST_F(PlayerFoodTest, TheCheatKeyGrowsThePigUntilTheMatchEnds) {
    PlayerFood& pig = SpawnPig();
    pig.mass = 10;
    m.scene.CreateGameObject("Cheat").AddComponent<TheCheatFood>();
    StaticData::Levels()->CurrentInfo();
    // Keep the target out of reach so the presses do not end the level.
    const_cast<ConfigLevels::LevelInfo&>(StaticData::Levels()->CurrentInfo()).limitMass = 100000;
    // PressKey also releases the key, so these are three separate presses worth 500 each: 10
    // becomes 1510.
    for (int i = 0; i < 3; ++i) m.PressKey(engine::KeyCode::Space);
    EXPECT_EQ(pig.mass, 10 + 3 * 500);
    // With the level over, a further press must leave the mass at 1510.
    StaticData::isLevelCompleted = true;
    m.PressKey(engine::KeyCode::Space);
    EXPECT_EQ(pig.mass, 10 + 3 * 500);
}

TEST_F(PlayerFoodTest, WithoutACheatFoodTheKeyDoesNothing) {
    PlayerFood& pig = SpawnPig();
    m.PressKey(engine::KeyCode::Space);
    EXPECT_EQ(pig.mass, Base());
}

// The first shield would end at 2.0 s. The second starts at 1.5 s and moves the end to 3.5 s, so
// the shield is still up at 3.0 s and gone at 3.7 s.
TEST_F(PlayerFoodTest, ShieldsRestartAndEndAfterTheLastOne) {
    PlayerFood& pig = SpawnPig();
    BoosterInfo shield;
    shield.boosterType = BoosterTypeEnum::Shield;
    shield.timeEffects = 2.0f;
    pig.StartBoosterEffect(shield);
    m.TickSeconds(1.5);
    pig.StartBoosterEffect(shield);
    m.TickSeconds(1.5);
    EXPECT_TRUE(pig.IsShield);
    m.TickSeconds(0.7);
    EXPECT_FALSE(pig.IsShield);
}

// The size goes from 1 to 0.5 and back. Had the second booster saved the size it found, the pig
// would be restored to 0.5 instead of 1.
TEST_F(PlayerFoodTest, DecreaseShowsHalfTheSavedSizeAndRestoresIt) {
    PlayerFood& pig = SpawnPig();
    BoosterInfo decrease;
    decrease.boosterType = BoosterTypeEnum::Decrease;
    decrease.timeEffects = 1.0f;
    pig.StartBoosterEffect(decrease);
    m.Tick();
    EXPECT_TRUE(pig.isIgnoreScale);
    EXPECT_NEAR(pig.transform().localScale().x, 0.5f, 1e-5f);
    pig.StartBoosterEffect(decrease);  // a second one keeps the size saved by the first
    m.TickSeconds(1.1);
    EXPECT_FALSE(pig.isIgnoreScale);
    EXPECT_NEAR(pig.transform().localScale().x, 1.0f, 1e-5f);
}

// One way to die and the window it must open. The mode and the two flags together pick the window.
struct DeathCase {
    GameMode mode;
    bool tutorialSeen;
    bool usedLastChance;
    WindowType shown;
};

class PlayerDeathTest : public ::testing::TestWithParam<DeathCase> {
protected:
    MatchTestScene m;
};

TEST_P(PlayerDeathTest, BeingEatenWithoutAClone) {
    const DeathCase c = GetParam();
    StaticData::SetCurrentGameMode(c.mode);
    PersistedKeys::Shown_Tutorial_Death.Set(c.tutorialSeen);
    // Written before the Lives component is created. Only the cases that end in GameOver spend a
    // life, taking 3 down to 2; a resurrection offer, the tutorial and the battle royale ending
    // leave it at 3.
    PersistedKeys::Lives_Available.Set(3);
    m.scene.CreateGameObject("Lives").AddComponent<Lives>();
    PlayerFood& pig = m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f);
    pig.usedLastChance = c.usedLastChance;
    pig.BeConsumed();
    EXPECT_EQ(UIController::ShownHistory(), std::vector<WindowType>{c.shown});
    EXPECT_EQ(PersistedKeys::Lives_Available.Get(), c.shown == WindowType::GameOver ? 2 : 3);
}

// Read together, the cases show the order of choice. Battle royale has its own ending; the
// tutorial comes up in Classic alone, as TimeMode with the tutorial unseen goes straight to
// Resurrection; a used last chance leads to GameOver in both.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerDeathTest,
                         ::testing::Values(DeathCase{GameMode::BattleRoyale, true, false, WindowType::EndBattleRoyale},
                                           DeathCase{GameMode::Classic, false, false, WindowType::Tutorial_3_1},
                                           DeathCase{GameMode::Classic, true, false, WindowType::Resurrection},
                                           DeathCase{GameMode::TimeMode, false, false, WindowType::Resurrection},
                                           DeathCase{GameMode::Classic, true, true, WindowType::GameOver},
                                           DeathCase{GameMode::TimeMode, true, true, WindowType::GameOver}));

TEST_F(PlayerFoodTest, BeingEatenWithACloneMovesThePigIntoIt) {
    PlayerFood& pig = SpawnPig();
    PlayerCloner& cloner = m.scene.CreateGameObject("Cloner").AddComponent<PlayerCloner>();
    // Held as a Ref because the clone is destroyed during the test: the Ref then tests false,
    // where a plain reference would dangle.
    engine::Ref<PlayerFood> clone = &m.SpawnEater<PlayerFood>({7, 0, 3}, 30, 1.0f, nullptr, false);
    clone->isClone = true;
    clone->mass = clone->nutrition = 30;
    cloner.SetCloneExists(true);
    pig.BeConsumed();
    EXPECT_FALSE(pig.IsBeingConsumed);
    EXPECT_EQ(pig.mass, 30);
    EXPECT_EQ(pig.transform().position(), Vector3(7, 0, 3));
    // The cloner forgets the clone at once, while the object itself is checked only after the next
    // tick.
    EXPECT_FALSE(cloner.CloneExists());
    m.Tick();
    EXPECT_FALSE(clone);
    EXPECT_TRUE(UIController::ShownHistory().empty());
}

TEST_F(PlayerFoodTest, BattleRoyaleResumeLosesAfterLongPauses) {
    StaticData::SetCurrentGameMode(GameMode::BattleRoyale);
    ApplicationPauseManager& pause = m.scene.CreateGameObject("Pause").AddComponent<ApplicationPauseManager>();
    SpawnPig();
    // Raises the event by hand with the length of the pause, so the test needn't wait. A pause of
    // 10 is forgiven and one of 30 loses the match.
    pause.OnResume.Invoke(10.0f);
    EXPECT_FALSE(StaticData::isLevelCompleted);
    pause.OnResume.Invoke(30.0f);
    EXPECT_TRUE(StaticData::isLevelCompleted);
    EXPECT_FALSE(StaticData::BattleRoyale()->IsPlayerWinner());
}

TEST_F(PlayerFoodTest, TheAncientOneEatsEverythingAndGivesNothing) {
    engine::LogCapture log;
    // The eater reports its meals at Info level, so the level is lowered for the capture. It's a
    // global setting that the scene doesn't reset, hence the last line of this test.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    TheAncientOne& ancient = m.SpawnEater<TheAncientOne>({0, 0, 0}, 0, 3.0f);
    // The food's 9000 is far above the eater's own mass, which would stop an eater that compares
    // masses. Nutrition goes from 0 to 4, the food's own value.
    m.PlaceFood({0, 0, 0}, 0.5f, 9000, 4);
    m.Tick(3);
    EXPECT_EQ(ancient.nutrition, 4) << "the base growth step";
    EXPECT_TRUE(log.Contains("The Antient One has consumed Food"));
    ancient.BeConsumed();
    EXPECT_TRUE(log.Contains("Impossible! The Antient One was consumed!"));
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
}

}  // namespace
