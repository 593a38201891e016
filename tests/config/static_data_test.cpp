/*
 * Covers how game configuration is read from JSON files under Data/, cached and reported when it
 * is bad. StaticData's getters load on first use and then hand out the same object; a failed load
 * gives an empty reference and a logged error naming the file. Game mode and nickname live in the
 * preferences store instead. Caches, data root and preferences are process-wide, so the fixture
 * resets them around each test, and a test sets its own data before calling a getter.
 */
#include "config/static_data.h"

#include "config/application_quit_listener.h"
#include "config/config_battle_royale.h"
#include "config/config_bots.h"
#include "config/config_daily_quests.h"
#include "config/config_food.h"
#include "config/config_player.h"
#include "config/core_components.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

class StaticDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/gobblehog-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::Files::SetDataFolder(dir / "private");
        engine::Prefs::SetFile({});
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        // Drops configs cached by an earlier test, which would otherwise be returned without
        // looking at this test's data.
        StaticData::ResetForTesting();
    }
    void TearDown() override {
        StaticData::ResetForTesting();
        // The root may point into the temporary folder, so it moves back to the real data before
        // that folder is deleted.
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        fs::remove_all(dir);
    }
    /// A data folder of our own with these files under Data/.
    void UseData(std::initializer_list<std::pair<const char*, const char*>> files) {
        // Created even for an empty list, so a test can have a valid data root with no configs in
        // it.
        fs::create_directories(dir / "res" / "Data");
        for (const auto& [name, text] : files)
            ASSERT_TRUE(engine::Files::WriteAtomic(dir / "res" / "Data" / name, text));
        // Takes effect for configs not loaded yet, so call this before the first getter or after a
        // reset.
        engine::Resources::SetRoot(dir / "res");
    }
    fs::path dir;
};

}  // namespace

// With nothing stored the mode is Classic, which differs from a stored 0: that reads as
// BattleRoyale.
TEST_F(StaticDataTest, FreshInstallIsClassic) { EXPECT_EQ(StaticData::CurrentGameMode(), GameMode::Classic); }

TEST_F(StaticDataTest, UndefinedModeIsRefusedAndNothingIsStored) {
    // Stores a mode other than the default first, so that a refused write which still changed
    // something would show.
    StaticData::SetCurrentGameMode(GameMode::TimeMode);
    try {
        StaticData::SetCurrentGameMode(static_cast<GameMode>(3));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'value'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(StaticData::CurrentGameMode(), GameMode::TimeMode);
    // Writes underneath StaticData; a cached mode would still answer TimeMode.
    engine::Prefs::SetInt("Current_Game_Mode", 0);
    EXPECT_EQ(StaticData::CurrentGameMode(), GameMode::BattleRoyale) << "read from the store every time";
}

TEST_F(StaticDataTest, ShippedAssetsLoadAndCoverEveryBiome) {
    // Has to exist before the first load to catch errors logged while loading.
    engine::LogCapture log;
    ASSERT_TRUE(StaticData::Player());
    ASSERT_TRUE(StaticData::Bots());
    auto food = StaticData::Food();
    ASSERT_TRUE(food);
    EXPECT_GT(StaticData::Player()->initialMass, 0);
    EXPECT_GT(food->totalFoodAmount, 0);
    // Walks every biome by its number, 1 to 6. A biome without a setup would make the lookup
    // throw.
    for (int b = 1; b <= 6; ++b) {
        const auto& units = food->GetLevelUnits(static_cast<Biom>(b));
        EXPECT_FALSE(units.empty()) << b;
        for (const auto& unit : units) {
            EXPECT_GT(unit.mass, 0);
            EXPECT_GT(unit.spawnFactor, 0.0f);
            EXPECT_TRUE(unit.prefab) << "every food names its template";
        }
        EXPECT_TRUE(food->GetLevelBooster(static_cast<Biom>(b)).prefab);
    }
    EXPECT_EQ(StaticData::Player(), StaticData::Player()) << "cached";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StaticDataTest, MissingAssetIsAnEmptyReferenceWithAnError) {
    UseData({});
    engine::LogCapture log;
    // Called twice because the failure itself is remembered: the second call returns empty again
    // without logging another error.
    EXPECT_FALSE(StaticData::Player());
    EXPECT_FALSE(StaticData::Player());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << "reported once, not on every use";
    EXPECT_TRUE(log.Contains("ConfigPlayer.json"));
}

TEST_F(StaticDataTest, MalformedFieldIsReportedWithFileAndField) {
    // The first biome's empty unit is accepted, so the error has to point at the second one. Paths
    // count from zero, which makes biome 2 bioms[1].
    UseData({{"ConfigFood.json", R"({"bioms": [{"biom": 1, "units": [{}]}, {"biom": 2, "units": [{"mass": "heavy"}]}]})"}});
    engine::LogCapture log;
    EXPECT_FALSE(StaticData::Food());
    EXPECT_TRUE(log.Contains("ConfigFood.json")) << log.lines().at(0).text;
    EXPECT_TRUE(log.Contains("bioms[1].units[0].mass")) << log.lines().at(0).text;
}

TEST_F(StaticDataTest, UnknownBiomeValueIsAContentError) {
    // 9 is a well-formed integer but no biome, so it is refused at load instead of becoming an
    // enum value nobody handles.
    UseData({{"ConfigFood.json", R"({"bioms": [{"biom": 9}]})"}});
    engine::LogCapture log;
    EXPECT_FALSE(StaticData::Food());
    EXPECT_TRUE(log.Contains("bioms[0].biom")) << log.lines().at(0).text;
}

TEST_F(StaticDataTest, ClearForgetsAllButDailyQuestsAndSounds) {
    UseData({{"ConfigPlayer.json", "{}"},
             {"ConfigDailyQuests.json", "{}"},
             {"ConfigBattleRoyale.json", R"({"botsAmount": 11})"}});
    // Holding the old reference keeps that object alive, so the reloaded config cannot land at the
    // same address and the inequality below is meaningful.
    const auto player = StaticData::Player();
    const auto quests = StaticData::DailyQuests();
    ASSERT_TRUE(player);
    ASSERT_TRUE(quests);
    EXPECT_EQ(StaticData::BattleRoyale()->BotsAmount(), 11) << "the post-load step disguised the count";
    engine::Scene scene;
    scene.MakeActive();
    scene.CreateGameObject("Quit").AddComponent<ApplicationQuitListener>();
    // Quitting reaches the listener, which clears the configs. The player config is then loaded
    // anew, while the daily quests remain the same object.
    scene.BroadcastApplicationQuit();
    EXPECT_NE(StaticData::Player(), player);
    EXPECT_EQ(StaticData::DailyQuests(), quests);
}

TEST_F(StaticDataTest, NicknameIsPersistedNotPartOfTheAsset) {
    // The fallback name when nothing has been stored.
    EXPECT_EQ(ConfigPlayer::SavedNickname(), "Player");
    ConfigPlayer::SetSavedNickname("Пятачок");
    EXPECT_EQ(engine::Prefs::GetString("Player_Nickname"), "Пятачок");
    EXPECT_EQ(ConfigPlayer::SavedNickname(), "Пятачок");
}

TEST(ConfigFoodCache, SameBiomeIsSearchedOnce) {
    ConfigFood food;
    food.bioms.resize(2);
    food.bioms[0].biom = Biom::Farm;
    food.bioms[0].units.resize(3);
    food.bioms[0].booster.mass = 7;
    food.bioms[1].biom = Biom::City;
    food.bioms[1].units.resize(1);
    // The first lookup searches and remembers the setup, and the booster of the same biome reuses
    // it, so the count stays at 1. Asking for City replaces the remembered setup and costs a
    // second search.
    EXPECT_EQ(food.GetLevelUnits(Biom::Farm).size(), 3u);
    EXPECT_EQ(food.GetLevelBooster(Biom::Farm).mass, 7);
    EXPECT_EQ(food.searchCount, 1);
    EXPECT_EQ(food.GetLevelUnits(Biom::City).size(), 1u);
    EXPECT_EQ(food.searchCount, 2);
    EXPECT_EQ(food.lastRequestedBiom, Biom::City);
}

TEST(ConfigFoodCache, MissingBiomeFailsAndDoesNotPoisonTheCache) {
    ConfigFood food;
    food.bioms.resize(1);
    food.bioms[0].biom = Biom::Farm;
    food.bioms[0].units.resize(2);
    // Fills the cache with Farm first, so that a failed lookup has a stale setup it could wrongly
    // return.
    food.GetLevelUnits(Biom::Farm);
    EXPECT_THROW(food.GetLevelUnits(Biom::Beach), std::out_of_range);
    // Asks for the missing biome again: had the failure recorded Beach as the last request, this
    // call would be answered with Farm's booster.
    EXPECT_THROW(food.GetLevelBooster(Biom::Beach), std::out_of_range) << "still no setup, not Farm's";
    EXPECT_EQ(food.GetLevelUnits(Biom::Farm).size(), 2u);
    // The remembered setup is a pointer. Copied along, it would still aim at the original's data
    // and dangle once the original is gone.
    ConfigFood copy = food;
    EXPECT_EQ(copy.lastReturnedSetup, nullptr) << "a copy starts with its own cache";
    EXPECT_EQ(copy.GetLevelUnits(Biom::Farm).size(), 2u);
}

TEST(IntLimits, RandomValueWithinIncludesBothEnds) {
    // A fixed seed makes the draws repeatable, so the check that each value turns up cannot fail
    // by chance from run to run.
    engine::Random::InitState(1);
    ConfigFood::IntLimits four{4, 4};
    for (int i = 0; i < 50; ++i) ASSERT_EQ(four.RandomValueWithin(), 4);
    ConfigFood::IntLimits range{2, 4};
    // Indexed by the drawn value, so five slots cover 0 to 4. The assertions in the loop stop the
    // test before an out-of-range draw could write past the end.
    bool seen[5] = {};
    for (int i = 0; i < 300; ++i) {
        const int v = range.RandomValueWithin();
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 4);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
    // The upper end is the largest 32-bit integer, where turning the inclusive limit into an
    // exclusive one by adding 1 would overflow.
    ConfigFood::IntLimits top{2147483646, 2147483647};
    EXPECT_GE(top.RandomValueWithin(), 2147483646);
}

TEST(CoreComponents, RegisteredForTemplates) {
    // Called twice because repeated registration must be harmless.
    RegisterCoreComponents();
    RegisterCoreComponents();
    for (const char* name : {"ApplicationEventManager", "ApplicationPauseManager", "ApplicationQuitListener",
                             "UniqueKeptObject", "PlatformSpecificObject"})
        EXPECT_TRUE(engine::ComponentRegistry::IsRegistered(name)) << name;
}

// Content that cannot work fails at load, naming the file and the field, and the message reaches
// the player even with the log switched off (as the shipped game runs).
TEST_F(StaticDataTest, DamagedDesignerDataFailsAtLoadNamingFileAndFieldWhateverTheLogLevel) {
    // Each loader is a lambda without captures, so it fits a plain function pointer, and returning
    // shared_ptr<void> lets configs of different types share one table.
    struct Case {
        const char* file;
        const char* text;
        std::shared_ptr<void> (*load)();
        const char* fragment;
    };
    // The rows cover an empty list, values out of range, misspelt fields and wrong types. 1e10 is
    // a valid JSON number but exceeds 2147483647, so it must be refused rather than cut down to 32
    // bits.
    const Case cases[] = {
        {"ConfigFood.json", R"({"bioms": [{"biom": 1, "units": []}]})", [] { return std::shared_ptr<void>(StaticData::Food()); },
         "ConfigFood.json: bioms[0].units: a biome needs at least one food"},
        {"ConfigFood.json", R"({"bioms": [{"biom": 1, "units": [{"mass": -5}]}]})",
         [] { return std::shared_ptr<void>(StaticData::Food()); }, "ConfigFood.json: bioms[0].units[0].mass: must be within"},
        {"ConfigFood.json", R"({"bioms": [{"biom": 1, "units": [{"mas": 5}]}]})",
         [] { return std::shared_ptr<void>(StaticData::Food()); }, "ConfigFood.json: bioms[0].units[0].mas: unknown field"},
        {"ConfigFood.json", R"({"totalFoodAmount": 1e10, "bioms": []})",
         [] { return std::shared_ptr<void>(StaticData::Food()); }, "ConfigFood.json: totalFoodAmount: integer out of the 32-bit range"},
        {"ConfigLevels.json",
         R"({"infos": [{"limitMass": 100, "botsAmount": 100000}], "infiniteModeInfo": {"limitMass": 100}})",
         [] { return std::shared_ptr<void>(StaticData::Levels()); }, "ConfigLevels.json: infos[0].botsAmount: must be within 0 and 64"},
        {"ConfigPlayer.json", R"({"movementSpeed": "fast"})", [] { return std::shared_ptr<void>(StaticData::Player()); },
         "ConfigPlayer.json: movementSpeed: expected a number"},
        {"ConfigPlayer.json", R"({"movementSped": 3})", [] { return std::shared_ptr<void>(StaticData::Player()); },
         "ConfigPlayer.json: movementSped: unknown field"},
        {"ConfigBattleRoyale.json", R"({"botsAmount": "nine"})",
         [] { return std::shared_ptr<void>(StaticData::BattleRoyale()); }, "ConfigBattleRoyale.json: botsAmount: expected an integer"},
    };
    for (const Case& c : cases) {
        // Several rows break the same config, and a failed load is remembered, so without the
        // reset the later rows would not read their own file.
        StaticData::ResetForTesting();
        UseData({{c.file, c.text}});
        engine::LogCapture log;
        // The capture must still receive the error while the log is off.
        engine::Log::SetEnabled(false);  // the shipped game's log
        EXPECT_FALSE(c.load()) << c.text;
        EXPECT_TRUE(log.Contains(c.fragment)) << c.text << "\n" << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    // A caller that cannot go on says why, not that the file is missing.
    EXPECT_NE(StaticData::Unavailable("Data/ConfigBattleRoyale").find("botsAmount: expected an integer"), std::string::npos)
        << StaticData::Unavailable("Data/ConfigBattleRoyale");
    // None of the rows wrote this file, so here the reason really is that it is missing, unlike
    // the battle royale config, whose file exists but has a bad field.
    EXPECT_NE(StaticData::Unavailable("Data/ConfigTimeMode").find("is missing"), std::string::npos);
}

TEST_F(StaticDataTest, PlayersGetAWarningForAnUnknownFieldAndPlayOn) {
    // One misspelt field next to the correct one: the first is skipped with a warning and the
    // second still takes effect.
    UseData({{"ConfigPlayer.json", R"({"movementSped": 3, "movementSpeed": 4})"}});
    engine::ConfigReader::SetUnknownFieldPolicy(engine::UnknownFieldPolicy::Warn);
    engine::LogCapture log;
    const auto player = StaticData::Player();
    // The policy is process-wide, so it is restored before the assertions, which can leave the
    // test early and would otherwise keep later tests on Warn.
    engine::ConfigReader::SetUnknownFieldPolicy(engine::UnknownFieldPolicy::Error);
    ASSERT_TRUE(player);
    EXPECT_FLOAT_EQ(player->movementSpeed, 4.0f);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ConfigPlayer.json: movementSped: unknown field"));
}
