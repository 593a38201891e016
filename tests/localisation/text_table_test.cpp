/*
 * Checks how XML text tables are loaded and looked up, and how labels turn keys into shown text.
 * Most tests write a table into a temporary resource root, choose a device language and create a
 * KTextSource, which loads the file on Init or on its first lookup; the table and the language
 * must therefore be set before that. The tests on GameTextsTest read the game's real tables
 * instead. The resource root, the language provider, the label writer and the registered specials
 * are static state that outlives a scene, so the fixtures or the tests put them back.
 */
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/system_language.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "localisation/k_localization_manager.h"
#include "localisation/k_localize_me.h"
#include "localisation/k_text_source.h"

#include "localisation/game_texts_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using KTools::KLocalizationManager;
using KTools::KLocalizeMe;
using KTools::KTextSource;

namespace {
// Gives each test its own resource folder and scene, with an English device unless the test calls
// Device again.
class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = engine::Resources::Root();
        // The running test's name is part of the path, so tables written by one test are not found
        // by another.
        m_dir = std::filesystem::temp_directory_path() /
                ("gobblehog_texts_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_dir);
        engine::Resources::SetRoot(m_dir);
        scene.MakeActive();
        Device("English");
    }
    void TearDown() override {
        KTextSource::SetSystemLanguageProvider(nullptr);
        // The root is moved away from the temporary folder before the folder is deleted.
        engine::Resources::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
    }
    // The provider keeps its own copy of the name, so the argument need not outlive the call.
    void Device(std::string language) {
        KTextSource::SetSystemLanguageProvider([language] { return language; });
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a source can read it.
    void Table(const std::string& name, const std::string& xml) { std::ofstream(m_dir / (name + ".xml")) << xml; }
    // The returned source is not loaded yet, so a test can still change its fields or start a log
    // capture first.
    KTextSource& Source(const std::string& resource) {
        auto& source = scene.CreateGameObject("Texts").AddComponent<KTextSource>();
        source.resource = resource;
        return source;
    }

    engine::Scene scene;
    std::filesystem::path m_dir;
    std::filesystem::path m_oldRoot;
};

// The first entry decides which languages the table offers, here EN and RU. The later ones cover
// an empty RU text, a missing RU attribute, and a DE text that the first entry does not announce.
const char* kMenuTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Texts>
  <play EN="Play" RU="Играть"/>
  <settings EN="Settings" RU=""/>
  <shop EN="Shop"/>
  <quit EN="Quit" RU="Выйти" DE="Beenden"/>
</Texts>)";
}  // namespace

TEST_F(TextTableTest, RussianDeviceReadsRussianWithEnglishFallback) {
    Table("Menu", kMenuTable);
    Device("Russian");
    KTextSource& menu = Source("Menu");
    engine::LogCapture log;
    EXPECT_EQ(menu.GetLocalText("play"), "Играть");
    EXPECT_EQ(menu.language, "RU");
    EXPECT_EQ(menu.GetLocalText("settings"), "Settings");  // empty Russian text
    EXPECT_EQ(menu.GetLocalText("shop"), "");              // no Russian attribute: not loaded
    EXPECT_TRUE(log.Contains("Не найден ключ локализации: [shop]"));
    // play, settings and quit. An empty text still counts as an entry, a missing attribute does
    // not.
    EXPECT_EQ(menu.KeysTotal(), 3);
    EXPECT_EQ(menu.languageCodes, (std::vector<std::string>{"EN", "RU"}));
    EXPECT_TRUE(menu.extraKeys.empty());
}

TEST_F(TextTableTest, UnknownOrUnofferedLanguagesReadEnglish) {
    Table("Menu", kMenuTable);
    const struct {
        const char* device;
        const char* expectedLanguage;
        const char* quit;
    } cases[] = {{"French", "EN", "Quit"},
                 {"German", "EN", "Quit"},  // the first entry has no DE, so the table offers no German
                 {"Russian", "RU", "Выйти"},
                 {"", "EN", "Quit"}};
    // A new source for each device, so each case loads the table and picks its language afresh.
    for (const auto& c : cases) {
        Device(c.device);
        KTextSource& menu = Source("Menu");
        EXPECT_EQ(menu.GetLocalText("quit"), c.quit) << c.device;
        EXPECT_EQ(menu.language, c.expectedLanguage) << c.device;
    }
}

TEST_F(TextTableTest, AFixedLanguageIsKeptWhenTheTableOffersIt) {
    Table("Menu", kMenuTable);
    KTextSource& menu = Source("Menu");
    // Turns off the choice by device: the device is English here, yet the source reads the RU set
    // by hand.
    menu.runtimeLanguageDefinition = false;
    menu.language = "RU";
    EXPECT_EQ(menu.GetLocalText("play"), "Играть");
    menu.language = "JP";
    // The lookup above has already loaded the table; passing true makes the source load again. JP
    // is not offered, so the language field itself is rewritten to EN.
    menu.Init(true);
    EXPECT_EQ(menu.language, "EN");
}

TEST_F(TextTableTest, PositionsFollowLoadOrderAndOutOfRangeIsEmpty) {
    Table("Menu", kMenuTable);
    KTextSource& menu = Source("Menu");
    EXPECT_EQ(menu.KeysTotal(), 0);  // not loaded yet
    EXPECT_EQ(menu.GetLocalText(0), "Play");
    // All four entries have an EN text, so shop counts here, though it is dropped for a Russian
    // device. Valid positions are 0 to 3.
    EXPECT_EQ(menu.KeysTotal(), 4);
    EXPECT_EQ(menu.GetLocalText(3), "Quit");
    EXPECT_EQ(menu.GetLocalText(-1), "");
    EXPECT_EQ(menu.GetLocalText(menu.KeysTotal()), "");
}

// An attribute that is not a language code, here variant, becomes a further part of the key after
// the element's name. The third entry repeats the key (hint, a) and is skipped, so the first text
// stays and two entries remain.
TEST_F(TextTableTest, ExtraKeyPartsDuplicatesAndMarkup) {
    Table("Hints", R"(<Hints>
  <hint variant="a" EN="Eat &amp; grow" RU="Ешь и расти"/>
  <hint variant="b" EN="Watch out for &lt;big&gt; pigs" RU="Берегись больших"/>
  <hint variant="a" EN="Again" RU="Снова"/>
</Hints>)");
    KTextSource& hints = Source("Hints");
    engine::LogCapture log;
    hints.Init();
    EXPECT_EQ(hints.extraKeys, std::vector<std::string>{"variant"});
    EXPECT_EQ(hints.KeysTotal(), 2);
    EXPECT_TRUE(log.Contains("В словаре локализации есть дубликаты! Они будут пропущены."));
    EXPECT_EQ(hints.GetLocalText("hint", {"a"}), "Eat &amp; grow");  // texts keep their markup form
    EXPECT_EQ(hints.GetLocalText("hint", {"b"}), "Watch out for &lt;big&gt; pigs");
    EXPECT_EQ(hints.GetLocalText("hint"), "");  // a one-part key finds nothing in this table
    EXPECT_TRUE(log.Contains("[hint]"));
}

TEST_F(TextTableTest, CompositeKeys) {
    const KTextSource::Key one("play");
    const KTextSource::Key two(std::vector<std::string>{"hint", "a"});
    EXPECT_EQ(one, KTextSource::Key(std::vector<std::string>{"play"}));
    EXPECT_FALSE(two == KTextSource::Key(std::vector<std::string>{"hint", "b"}));
    EXPECT_FALSE(two == KTextSource::Key("hint"));
    // The first part is put in brackets and the rest follow after commas. The log checks in the
    // other tests search for this form.
    EXPECT_EQ(two.ToString(), "[hint], a");
    EXPECT_EQ(KTextSource::Key(std::vector<std::string>{"x", "y", "z"}).ToString(), "[x], y, z");
    const std::size_t h = std::hash<std::string>{}("play");
    // The hash starts at 19 and is multiplied by 31 before the part's hash is added, so a one-part
    // key gives 589 + h.
    EXPECT_EQ(one.Hash(), std::size_t(19) * 31 + h);
}

TEST_F(TextTableTest, ATableThatIsNotXmlIsReportedAndEmpty) {
    Table("Broken", "this is { not xml");
    KTextSource& broken = Source("Broken");
    engine::LogCapture log;
    EXPECT_EQ(broken.GetLocalText(0), "");
    EXPECT_EQ(broken.KeysTotal(), 0);
    // A failed load is one error, and reading position 0 of the empty table adds no second one.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("'Broken'"));
    EXPECT_TRUE(log.Contains("not valid XML"));

    KTextSource& missing = Source("NoSuchTable");
    EXPECT_EQ(missing.GetLocalText(0), "");
    EXPECT_TRUE(log.Contains("'NoSuchTable'"));
}

TEST_F(TextTableTest, TheMainTableCreatesItself) {
    Table("Localization", R"(<Localization><menu_play EN="Play" RU="Играть"/></Localization>)");
    Device("Russian");
    // The first call creates the object and loads the table named Localization, so the file has to
    // be written before it. Later calls return the same object.
    KLocalizationManager& manager = KLocalizationManager::Instance();
    EXPECT_EQ(manager.gameObject().name, "Auto_KLocalizationManager");
    EXPECT_TRUE(manager.inited);
    EXPECT_EQ(manager.GetLocalText("menu_play"), "Играть");
    EXPECT_EQ(&KLocalizationManager::Instance(), &manager);
}

TEST_F(TextTableTest, LabelsFillTemplatesWithKeysAndSpecials) {
    Table("Localization", R"(<Localization>
  <coins EN="coins" RU="монет"/>
  <rewarded_title EN="Watch a video" RU="Смотри видео"/>
</Localization>)");
    KLocalizeMe::Substitute::RegisterSpecial("%coins_for_reward%", [] { return std::string("25"); });

    std::string shown;
    auto& object = scene.CreateGameObject("Label");
    auto& label = object.AddComponent<KLocalizeMe>();
    label.code = "Get {AMOUNT} {WHAT}! {AMOUNT}";
    // Each pair is a token and its source: a registered special gives its function's result, other
    // names are looked up as keys. {AMOUNT} becomes 25 in both places, {WHAT} becomes the text of
    // coins, and the blank token changes nothing.
    label.substitutes = {{"{AMOUNT}", "%coins_for_reward%"}, {"{WHAT}", "coins"}, {"  ", "coins"}};
    label.SetTextTarget([&](const std::string& text) { shown = text; });
    scene.RunStarts();
    EXPECT_EQ(shown, "Get 25 coins! 25");

    // Without substitutes the code is a key; the installed writer receives the text.
    std::string written;
    // The writer is shared by labels and serves Title, which has no text target of its own.
    KLocalizeMe::SetLabelWriter([&](engine::GameObject& target, const std::string& text) {
        written = target.name + ": " + text;
        return true;
    });
    auto& title = scene.CreateGameObject("Title").AddComponent<KLocalizeMe>();
    title.code = "rewarded_title";
    scene.RunStarts();
    EXPECT_EQ(written, "Title: Watch a video");
    // The writer holds a reference to the local string written, so it must be removed before the
    // test ends.
    KLocalizeMe::SetLabelWriter(nullptr);

    // A special removed is looked up as a key instead.
    KLocalizeMe::Substitute::RegisterSpecial("%coins_for_reward%", nullptr);
    EXPECT_FALSE(KLocalizeMe::Substitute::IsSpecial("%coins_for_reward%"));
    engine::LogCapture log;
    const KLocalizeMe::Substitute late{"{AMOUNT}", "%coins_for_reward%"};
    // The missing key yields an empty text, so the token simply disappears. A label whose whole
    // code is a missing key shows the key instead.
    EXPECT_EQ(late.Apply(nullptr, "x{AMOUNT}x"), "xx");
    EXPECT_TRUE(log.Contains("[%coins_for_reward%]"));
}

TEST_F(GameTextsTest, EveryGameTableIsCompleteInAllSixLanguages) {
    for (const char* resource : {"Localization", "Nicknames", "LoadingHints", "Policy"}) {
        // -1 means not counted yet. English has to come first in the list, because its count is
        // what the other languages are compared with; entries without a text attribute are not
        // loaded, so a gap shows up as a smaller total.
        int englishCount = -1;
        for (const char* language : {"English", "Russian", "Japanese", "German", "Portuguese", "Korean"}) {
            KTextSource::SetSystemLanguageProvider([language] { return std::string(language); });
            engine::LogCapture log;  // a duplicate or broken table would log
            auto& source = scene.CreateGameObject(resource).AddComponent<KTextSource>();
            source.resource = resource;
            source.Init();
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << resource << " " << language;
            EXPECT_EQ(source.languageCodes.size(), 6u) << resource;
            // Equality here rules out a silent fall back to English.
            EXPECT_EQ(source.language, KTextSource::DeviceLanguageCode()) << resource << " " << language;
            if (englishCount < 0) englishCount = source.KeysTotal();
            EXPECT_EQ(source.KeysTotal(), englishCount) << resource << " " << language;
            std::set<std::string> distinct;
            for (const auto& [key, text] : source.dictionary()) {
                EXPECT_FALSE(text.empty()) << resource << " " << language << " " << key.ToString();
                distinct.insert(text);
            }
            if (std::string(resource) == "Nicknames") {
                EXPECT_GE(source.KeysTotal(), 120) << language;
                // A set drops repeats, so equal sizes mean that no two nicknames in this language
                // are the same.
                EXPECT_EQ(distinct.size(), static_cast<std::size_t>(source.KeysTotal()))
                    << "repeated names in " << language;
            }
        }
    }
}

TEST_F(GameTextsTest, TheKeysCodeUsesExist) {
    for (const char* key : {"gamemode_classic_title", "gamemode_br_title", "gamemode_time_title",
                            "gameplay_rating_inter", "pre_gameplay_title", "battleroyale_players", "battleroyale_kills",
                            "battleroyale_countdown_start", "gameplay_default_nick", "main_enter_name",
                            "daily_quest_win_classic", "daily_quest_unlock_skin", "notification_message"}) {
        engine::LogCapture log;
        EXPECT_FALSE(KLocalizationManager::Instance().GetLocalText(key).empty()) << key;
    }
}

TEST_F(TextTableTest, WithoutAnOverrideTheDeviceLanguageIsTheEngines) {
    Table("Menu", kMenuTable);
    // SetUp installed an English provider, which would hide the engine's own language.
    KTextSource::SetSystemLanguageProvider(nullptr);
    ASSERT_TRUE(engine::SystemLanguage::SetOverride("RU"));
    EXPECT_EQ(KTextSource::DeviceLanguageCode(), "RU");
    EXPECT_EQ(Source("Menu").GetLocalText("play"), "Играть");
    ASSERT_TRUE(engine::SystemLanguage::SetOverride("KO"));
    EXPECT_EQ(KTextSource::DeviceLanguageCode(), "KO");
    EXPECT_EQ(Source("Menu").GetLocalText("play"), "Play");  // the table offers no Korean
    // TearDown does not touch the engine's override, so KO would otherwise stay set for later
    // tests.
    engine::SystemLanguage::SetOverride("");
}

TEST_F(TextTableTest, BrokenTablesNameTheFileTheKeyAndTheLine) {
    struct Case {
        const char* xml;
        const char* says;
    };
    const Case cases[] = {
        {"<T>\n  <a EN=\"A\" RU=\"А\"/>\n  <b EN=\"B\" RU=\"Б\"\n</T>", "line 4"},
        {"<T>\n  <a EN=\"A\" RU=\"А\"/>\n  <a EN=\"Again\" RU=\"Снова\"/>\n</T>", "[a] at"},
        {"<T>\n  <a EN=\"A\" RU=\"А\"/>\n\n  <b EN=\"B\"/>\n</T>", "'b' at line 4 has no RU text"},
    };
    // The third case needs a Russian reader, since b lacks just the RU text.
    Device("Russian");
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Case" + std::to_string(n++);
        Table(name, c.xml);
        // A capture per case, so a message from an earlier table cannot satisfy this one's checks.
        engine::LogCapture log;
        Source(name).Init();
        EXPECT_TRUE(log.Contains(c.says)) << c.xml;
        EXPECT_TRUE(log.Contains(name + ".xml")) << "the file is named: " << c.xml;
    }
}

TEST_F(TextTableTest, ALabelWhoseKeyIsMissingShowsTheKey) {
    Table("Localization", kMenuTable);
    auto& label = scene.CreateGameObject("Label").AddComponent<KLocalizeMe>();
    label.code = "no_such_key";
    // A starting value that differs from both the key and an empty text, so a target that was
    // never called is noticed.
    std::string shown = "unset";
    label.SetTextTarget([&](const std::string& text) { shown = text; });
    engine::LogCapture log;
    label.Init();
    EXPECT_EQ(shown, "no_such_key");
    EXPECT_TRUE(log.Contains("[no_such_key]"));
}
