/*
 * Checks level progression and booster selection, from the shipped data and from small tables
 * built in the tests. The level tests move the current index and watch checkpoints, reports and
 * the switch to infinite mode; the booster tests go from weights to draws to a pig eating a
 * booster. Malformed JSON must fail while it is read, with an error naming the file and the field.
 */
#include "match_test_scene.h"

#include "config/config_levels.h"
#include "core/persisted_keys.h"
#include "engine/assets/asset_error.h"
#include "engine/core/log.h"
#include "match/booster_controller.h"

#include <nlohmann/json.hpp>

namespace {

// The fixture is built anew for each test, and the tests rely on the level index starting at 0
// with no checkpoint saved.
class LevelsTest : public ::testing::Test {
protected:
    MatchTestScene m;
    ConfigLevels& levels() { return *StaticData::Levels(); }
};

TEST_F(LevelsTest, TheShippedTableHasTwelveLevelsThatGetHarder) {
    ASSERT_TRUE(StaticData::Levels());
    ASSERT_GE(levels().infos.size(), 12u);
    // Strictly greater: two neighbouring levels with the same mass limit would fail as well.
    for (std::size_t i = 1; i < levels().infos.size(); ++i)
        EXPECT_GT(levels().infos[i].limitMass, levels().infos[i - 1].limitMass);
    EXPECT_EQ(levels().CurrentIndex(), 0);
    EXPECT_EQ(&levels().CurrentInfo(), &levels().infos[0]);
}

// Moving the index does not save it. Without a save, index 3 falls back to 0; after a save at 3,
// moving on to 4 and resetting returns to 3, which is also the persisted value.
TEST_F(LevelsTest, WinsWithoutACheckpointFallBackToTheLastOne) {
    for (int i = 0; i < 3; ++i) levels().SetCurrentIndex(levels().CurrentIndex() + 1);
    EXPECT_EQ(levels().CurrentIndex(), 3);
    levels().ResetCurrentLevelIndex();
    EXPECT_EQ(levels().CurrentIndex(), 0);

    for (int i = 0; i < 3; ++i) levels().SetCurrentIndex(levels().CurrentIndex() + 1);
    levels().SaveCurrentLevelIndex();
    levels().SetCurrentIndex(4);
    levels().ResetCurrentLevelIndex();
    EXPECT_EQ(levels().CurrentIndex(), 3);
    EXPECT_EQ(PersistedKeys::Current_Level_Index.Get(), 3);
}

TEST_F(LevelsTest, LosingAClassicMatchForGoodFallsBack) {
    levels().SetCurrentIndex(2);
    PlayerFood& pig = m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f);
    // With the last chance already used, being eaten ends the match for good. No checkpoint was
    // saved, so the index drops from 2 to 0.
    pig.usedLastChance = true;
    pig.BeConsumed();
    EXPECT_EQ(levels().CurrentIndex(), 0);
}

// The index counts from zero and the reported level from one, so index 4 is reported as 5.
TEST_F(LevelsTest, SettingTheIndexReportsTheLevelNumber) {
    levels().SetCurrentIndex(4);
    ASSERT_FALSE(SkinAchievement::Reports().empty());
    EXPECT_EQ(SkinAchievement::Reports().back().type, SkinAchievement::Type::ReachLevel_X);
    EXPECT_EQ(SkinAchievement::Reports().back().paramX, 5);
}

// Eight entries fill indices 0 to 7, so index 8 is the first infinite one. The end stage begins
// only at 10, one past the limit of 9. Comparing addresses shows that the infinite entry itself is
// returned, even for index 20.
TEST_F(LevelsTest, InfiniteModeAndEndStage) {
    ConfigLevels table;
    table.infos.resize(8);
    table.SetCurrentIndex(8);
    EXPECT_TRUE(table.IsInfiniteMode());
    EXPECT_EQ(&table.CurrentInfo(), &table.infiniteModeInfo);
    EXPECT_EQ(&table.GetInfoByIndex(20), &table.infiniteModeInfo);
    EXPECT_FALSE(table.IsEndGame());
    table.SetCurrentIndex(10);
    EXPECT_TRUE(table.IsEndGame());
    EXPECT_EQ(table.CurrentIndexLimitEndGame(), 9);
    table.SetCurrentIndex(9);
    EXPECT_FALSE(table.IsEndGame());
}

TEST(LevelsProgressTest, FractionIsClamped) {
    // The third argument is taken off the maximum: 45 / (100 - 10) = 0.5.
    EXPECT_FLOAT_EQ(ConfigLevels::ProgressFraction(45, 100, 10), 0.5f);
    EXPECT_FLOAT_EQ(ConfigLevels::ProgressFraction(-5, 100, 10), 0.0f);
    EXPECT_FLOAT_EQ(ConfigLevels::ProgressFraction(500, 100, 10), 1.0f);
}

// Pairs a faulty table with the field path that the error message must contain.
struct BadTable {
    const char* json;
    const char* field;
};

class BadLevelTableTest : public ::testing::TestWithParam<BadTable> {};

// The message has to be inspected, hence try and catch rather than EXPECT_THROW. FAIL returns from
// the test when nothing was thrown, and an exception of another type is not caught here, so it
// fails the test too.
TEST_P(BadLevelTableTest, FailsAtLoadNamingTheFileAndField) {
    const nlohmann::json json = nlohmann::json::parse(GetParam().json);
    engine::ConfigReader reader(json, "Data/ConfigLevels.json");
    ConfigLevels table;
    try {
        reader.Value(table);
        FAIL() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("ConfigLevels.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
    }
}

// Covers an empty list, a missing list, a wrong type, a zero half-life and a missing infinite
// entry. Faults inside an entry must be reported with its index, as in infos[0].
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelTableTest,
    ::testing::Values(
        BadTable{R"({"infos": [], "infiniteModeInfo": {"limitMass": 10}})", "infos"},
        BadTable{R"({"infiniteModeInfo": {"limitMass": 10}})", "infos"},
        BadTable{R"({"infos": [{"limitMass": "big"}], "infiniteModeInfo": {"limitMass": 10}})", "infos[0].limitMass"},
        BadTable{R"({"infos": [{"limitMass": 10, "playerMassHalfLife": 0}], "infiniteModeInfo": {"limitMass": 10}})",
                 "infos[0].playerMassHalfLife"},
        BadTable{R"({"infos": [{"limitMass": 10}]})", "infiniteModeInfo"}));

// Keeps the entries in the order given, which matters because the chance offsets accumulate along
// the list.
std::vector<BoosterInfo> Set(std::initializer_list<std::pair<BoosterTypeEnum, float>> entries) {
    std::vector<BoosterInfo> infos;
    for (const auto& [type, chance] : entries) {
        BoosterInfo info;
        info.boosterType = type;
        info.originalChance = chance;
        infos.push_back(info);
    }
    return infos;
}

// The weights add up to 4, so the shares are 25, 25 and 50 percent, and each offset is the running
// sum. A draw from 0 to 1 picks the first entry whose offset it does not exceed: 0.25 still gives
// Acceleration, 0.26 gives Shield, and 1.0 reaches the last entry.
TEST(BoosterDrawTest, WeightsOneOneTwoGiveOffsets25_50_100) {
    const auto infos =
        Set({{BoosterTypeEnum::Acceleration, 1}, {BoosterTypeEnum::Shield, 1}, {BoosterTypeEnum::Decrease, 2}});
    const auto chances = BoosterController::BuildChances(infos);
    ASSERT_EQ(chances.size(), 3u);
    EXPECT_FLOAT_EQ(chances[0].chanceOffset, 25.0f);
    EXPECT_FLOAT_EQ(chances[1].chanceOffset, 50.0f);
    EXPECT_FLOAT_EQ(chances[2].chanceOffset, 100.0f);
    struct Draw {
        float v;
        BoosterTypeEnum type;
    };
    for (const Draw d : {Draw{0.0f, BoosterTypeEnum::Acceleration}, Draw{0.25f, BoosterTypeEnum::Acceleration},
                         Draw{0.26f, BoosterTypeEnum::Shield}, Draw{0.75f, BoosterTypeEnum::Decrease},
                         Draw{1.0f, BoosterTypeEnum::Decrease}})
        EXPECT_EQ(BoosterController::GetRandomBooster(infos, d.v), d.type) << d.v;
}

// Both routes must throw: a draw from an empty list, and GetBooster on a controller that was never
// given a set by Init.
TEST(BoosterDrawTest, AnEmptySetIsAnErrorNotACrash) {
    EXPECT_THROW(BoosterController::GetRandomBooster({}, 0.5f), std::logic_error);
    BoosterController controller;
    EXPECT_THROW(controller.GetBooster(), std::logic_error);
}

class BoosterControllerTest : public ::testing::Test {
protected:
    MatchTestScene m;
};

TEST_F(BoosterControllerTest, TheShippedSetsCoverEveryMode) {
    BoosterController& controller = m.scene.CreateGameObject("Boosters").AddComponent<BoosterController>();
    controller.mainConfig = engine::LoadConfig<BoostersConfig>("Data/Boosters");
    // One controller runs through all three modes, so each Init must replace the set chosen before
    // it.
    for (GameMode mode : {GameMode::BattleRoyale, GameMode::Classic, GameMode::TimeMode}) {
        controller.Init(mode);
        ASSERT_TRUE(controller.CurrentBoosters());
        EXPECT_GT(controller.CurrentBoosters()->countBoosters, 0);
        EXPECT_FALSE(controller.CurrentBoosters()->boostersInfo.empty());
        EXPECT_NO_THROW(controller.GetBooster());
    }
}

// The TimeMode entry exists but has no set path, so the first entry's set is used instead.
// BattleRoyale has no entry at all, and that throws rather than falling back.
TEST_F(BoosterControllerTest, AModeWithoutASetUsesTheFirstAndAMissingModeIsAnError) {
    auto config = std::make_shared<BoostersConfig>();
    BoosterConfigs first;
    first.gameMode = GameMode::Classic;
    first.boostersConfig.path = "Data/BoostersClassic";
    BoosterConfigs empty;
    empty.gameMode = GameMode::TimeMode;
    config->boosters = {first, empty};
    BoosterController controller;
    controller.mainConfig = config;
    controller.Init(GameMode::TimeMode);
    EXPECT_EQ(controller.CurrentBoosters(), config->boosters[0].boostersConfig.Get().get());
    EXPECT_THROW(controller.Init(GameMode::BattleRoyale), std::invalid_argument);
}

TEST(BoosterSetLoadTest, AnEmptySetFailsAtLoad) {
    // The count is filled in, so the empty list is what has to be rejected. The search for
    // boostersInfo is case-sensitive, so the file name in the message cannot satisfy it.
    const nlohmann::json json = nlohmann::json::parse(R"({"countBoosters": 3, "boostersInfo": []})");
    engine::ConfigReader reader(json, "Data/BoostersClassic.json");
    BoostersInfoConfig set;
    try {
        reader.Value(set);
        FAIL() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("BoostersClassic.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("boostersInfo"), std::string::npos) << e.what();
    }
}

// Runs the whole path: the booster lies where the pig stands, is eaten within two frames, and its
// message becomes the pig's helper text. The controller needs Init first, since without a set
// GetBooster throws.
TEST_F(BoosterControllerTest, APigThatEatsABoosterGetsItsEffect) {
    BoosterController& controller = m.scene.CreateGameObject("Boosters").AddComponent<BoosterController>();
    auto config = std::make_shared<BoostersConfig>();
    BoosterConfigs entry;
    entry.gameMode = GameMode::Classic;
    entry.boostersConfig.path = "Data/BoostersClassic";
    config->boosters = {entry};
    controller.mainConfig = config;
    controller.Init(GameMode::Classic);
    PlayerFood& pig = m.SpawnEater<PlayerFood>({0, 0, 0}, 0, 2.0f);
    pig.mass = 100;
    FoodObject& booster = m.PlaceFood({0, 0, 0}, 0.3f, 1, 0, FoodType::Booster);
    booster.isBooster = true;
    // The capture must exist before the frames run, or the line logged on eating would be missed.
    engine::LogCapture log;
    m.Tick(2);
    EXPECT_TRUE(log.Contains("Player eat BOOSTER = "));
    EXPECT_FALSE(pig.helperText.empty());
    ASSERT_TRUE(pig.lastConsumedFood);
    EXPECT_EQ(pig.lastConsumedFood->helperMessage, pig.helperText);
}

}  // namespace
