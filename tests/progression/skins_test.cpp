/*
 * Checks skins from the catalogue data to the worn look, and the routes by which they unlock.
 * Condition skins travel from a report through a static list of subscriptions to the catalogue,
 * while the seasonal gifts unlock their own skin directly at the maximum. Both unlocks and the
 * gift event also advance achievements, which need a manager in the scene. Because the
 * subscriptions are static and outlive a scene, the tests clear them around their work. The body
 * tests dress real templates from the data folder, cut down to their look.
 */
#include "config/config_skins.h"

#include "core/persisted_keys.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/render_components.h"
#include "engine/scene/game_object.h"
#include "progression/achievement_manager.h"
#include "progression/body_view.h"
#include "progression/gifts_manager.h"
#include "progression/progression_components.h"
#include "progression/skin_achievement.h"
#include "progression/skin_unlocks.h"
#include "progression_fixture.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using Cond = SkinAchievement::Condition;
using Type = SkinAchievement::Type;

class SkinsTest : public ProgressionTest {
protected:
    // Subscriptions and achievement progress are cleared after the base set-up has pointed the
    // settings store at a fresh folder, so nothing carries over from an earlier test in the
    // process.
    void SetUp() override {
        ProgressionTest::SetUp();
        SkinAchievement::Reset();
        AchievementManager::ResetProgress();
        engine::RegisterRenderComponents();
        RegisterProgressionComponents();
    }
    // Callbacks left in the static list may refer to local variables of a test body that has
    // already returned, so they are dropped before anything else is torn down.
    void TearDown() override {
        SkinAchievement::Reset();
        ProgressionTest::TearDown();
    }
    // Asks for the catalogue anew at each call, so a test that resets the static data gets the
    // reloaded one and not a stale pointer.
    std::shared_ptr<ConfigSkins> skins() { return StaticData::Skins(); }
    // The scene owns the manager, so the reference is good only while the scene lives. The
    // zero-length frame lets the component start without moving the clock. A test calls this
    // before the unlocks whose achievements it checks.
    AchievementManager& Achievements() {
        AchievementManager& manager = scene->CreateGameObject("Managers").AddComponent<AchievementManager>();
        Tick(1, 0.0);
        return manager;
    }
    /// A pig body template with only its look (the model and its BodyView): the rest belongs to
    /// the match and is not needed to dress it.
    static engine::GameObject& LoadLook(const std::string& path) {
        // The template is read as plain JSON and filtered before the prefab loader sees it, so
        // components of the match are never created. A file that is missing or malformed makes the
        // parse throw, which fails the test.
        std::ifstream in(std::filesystem::path(GOBBLEHOG_DATA_DIR) / (path + ".json"));
        nlohmann::json tree = nlohmann::json::parse(in);
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& component : tree["components"])
            if (component["type"] == "Model" || component["type"] == "BodyView") kept.push_back(component);
        tree["components"] = kept;
        tree.erase("children");
        return engine::Instantiate(engine::Prefabs::FromJson(path, tree));
    }
};

}  // namespace

// A subscription (left) is met by a report (right) of its type that reached at least its X within
// at most its Y.
TEST(SkinConditionTest, AReportMeetsASubscriptionByTheComparisonRule) {
    struct Case {
        Cond subscription, report;
        bool met;
    };
    // X is a minimum and Y a maximum, both inclusive. Against a subscription of 500 within 60, a
    // report of 800 within 12 is met, while 61 misses on time alone and 499 on mass alone.
    const Case cases[] = {
        {{Type::Gain_X_MassBy_Y_Sec, 500, 60}, {Type::Gain_X_MassBy_Y_Sec, 500, 60}, true},
        {{Type::Gain_X_MassBy_Y_Sec, 500, 60}, {Type::Gain_X_MassBy_Y_Sec, 800, 12}, true},
        {{Type::Gain_X_MassBy_Y_Sec, 500, 60}, {Type::Gain_X_MassBy_Y_Sec, 500, 61}, false},  // too late
        {{Type::Gain_X_MassBy_Y_Sec, 500, 60}, {Type::Gain_X_MassBy_Y_Sec, 499, 10}, false},  // too light
        {{Type::ReachLevel_X, 5, 0}, {Type::ReachLevel_X, 7, 0}, true},
        {{Type::ReachLevel_X, 5, 0}, {Type::ReachLevel_X, 4, 0}, false},
        {{Type::EatTotal_X, 25, 0}, {Type::ReachLevel_X, 30, 0}, false},  // another type
        {{Type::ReachRating_X, 500, 0}, {Type::ReachRating_X, 500, 0}, true},
    };
    for (const Case& c : cases) {
        // An unmet subscription stays in the list and holds a reference to its own row's counter,
        // so the list is emptied before the next row reports.
        SkinAchievement::Reset();
        int fired = 0;
        SkinAchievement::Subscribe(c.subscription, [&] { ++fired; });
        SkinAchievement::Trigger(c.report);
        // The same report is sent twice, yet a met row expects a count of 1: a subscription is
        // used up when it fires.
        SkinAchievement::Trigger(c.report);
        EXPECT_EQ(fired, c.met ? 1 : 0) << static_cast<int>(c.subscription.type) << " " << c.subscription.paramX << "/"
                                        << c.subscription.paramY << " by " << c.report.paramX << "/" << c.report.paramY;
    }
}

TEST(SkinConditionTest, OneReportUnlocksEverySubscriptionItMeets) {
    SkinAchievement::Reset();
    int a = 0, b = 0, c = 0;
    SkinAchievement::Subscribe({Type::EatTotal_X, 10, 0}, [&] { ++a; });
    SkinAchievement::Subscribe({Type::EatTotal_X, 25, 0}, [&] { ++b; });
    SkinAchievement::Subscribe({Type::EatTotal_X, 100, 0}, [&] { ++c; });
    // A report of 30 reaches 10 and 25 but not 100, so two callbacks fire and one subscription
    // remains. Removing entries while the list is walked must not skip the second match.
    SkinAchievement::Trigger({Type::EatTotal_X, 30, 0});
    EXPECT_EQ(a + b, 2);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(SkinAchievement::SubscriptionCount(), 1u);
    // The subscription for 100 is still there and refers to a local counter, so it has to go
    // before the test returns.
    SkinAchievement::Reset();
}

TEST_F(SkinsTest, TheCatalogueCoversEveryLockAndCategoryWithNamesInSixLanguages) {
    const auto catalogue = skins();
    ASSERT_TRUE(catalogue) << StaticData::Unavailable("Data/ConfigSkins");
    ASSERT_GE(catalogue->ItemsTotal(), 18);
    // Sets keep distinct values only, so their sizes below tell how many kinds of lock, category
    // and condition the catalogue really uses. Dropping the last skin of a kind fails the test.
    std::set<ConfigSkins::LockType> locks;
    std::set<ConfigSkins::CategoriesEnum> categories;
    std::set<ConfigSkins::ConditionType> conditions;
    // Starting from 0 makes the first coin price positive as well. Skins with other locks may
    // stand in between without affecting the comparison, and two equal prices fail.
    int lastPrice = 0;
    for (const ConfigSkins::Item& item : catalogue->Items()) {
        locks.insert(item.lockType);
        categories.insert(item.categories);
        if (item.lockType == ConfigSkins::LockType::Achievement) conditions.insert(item.achievement.type);
        if (item.lockType == ConfigSkins::LockType::Coins) {
            EXPECT_GT(item.coinsPrice, lastPrice) << item.name << ": prices rise through the catalogue";
            lastPrice = item.coinsPrice;
        }
    }
    EXPECT_EQ(locks.size(), 5u);
    EXPECT_EQ(categories.size(), 3u);
    EXPECT_EQ(conditions.size(), 4u);
    // The event skin is found by a fixed index in the code, so reordering the catalogue without
    // moving the constant is caught here.
    EXPECT_EQ(catalogue->GetItem(ConfigSkins::EVENT_SKIN_INDEX).lockType, ConfigSkins::LockType::Event);
    EXPECT_EQ(catalogue->GetItem(0).lockType, ConfigSkins::LockType::None) << "a first start wears skin 0";

    pugi::xml_document names;
    ASSERT_TRUE(names.load_file((std::filesystem::path(GOBBLEHOG_DATA_DIR) / "SkinNames.xml").c_str()));
    int entries = 0;
    for (pugi::xml_node entry : names.child("SkinNames").children()) {
        // pugixml gives an empty string for an attribute that is absent, so a missing language
        // fails in the same way as a blank one.
        for (const char* lang : {"EN", "RU", "JP", "DE", "PT", "KO"})
            EXPECT_FALSE(std::string(entry.attribute(lang).value()).empty()) << entry.name() << " " << lang;
        ++entries;
    }
    // The counts must agree, so a skin added to the catalogue also needs its entry in the names
    // file.
    EXPECT_EQ(entries, catalogue->ItemsTotal());
}

TEST_F(SkinsTest, EveryPigBodyDressesInEverySkin) {
    const auto catalogue = skins();
    ASSERT_TRUE(catalogue);
    int bodies = 0;
    for (const auto& folder : {"Prefabs/Player", "Prefabs/Bots"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GOBBLEHOG_DATA_DIR) / folder)) {
            const std::string stem = entry.path().stem().string();
            // Searching backwards from position 0 can match only at the very start of the name, so
            // this keeps files that begin with either prefix and passes over the rest.
            if (stem.rfind("PigBody_", 0) != 0 && stem.rfind("BotBody_", 0) != 0) continue;
            ++bodies;
            engine::GameObject& body = LoadLook(std::string(folder) + "/" + stem);
            BodyView* view = body.GetComponentInChildren<BodyView>(true);
            ASSERT_TRUE(view) << stem;
            // A skin index from the catalogue is used directly on the body, so each template has
            // to list exactly as many skins as the catalogue has items.
            ASSERT_EQ(static_cast<int>(view->skins.size()), catalogue->ItemsTotal()) << stem;
            std::set<std::uint32_t> mainColors;
            for (int i = 0; i < catalogue->ItemsTotal(); ++i) {
                // Setting the index alone is not enough to dress the body; the look is changed by
                // the apply call that follows.
                view->currentSkinIndex = i;
                view->ApplyCurrentSkin();
                const engine::Color c = view->MeshFilter(BodyView::PartType::Main)->material.color;
                // Packs the colour into one integer so that a set can count distinct ones. With
                // channels from 0 to 1, the colour (1, 0.5, 0) becomes 255, 127, 0, or 0xFF7F00.
                mainColors.insert(static_cast<std::uint32_t>(c.r * 255) << 16 | static_cast<std::uint32_t>(c.g * 255) << 8 |
                                  static_cast<std::uint32_t>(c.b * 255));
                // Only the worn skin's extra objects show.
                for (int j = 0; j < catalogue->ItemsTotal(); ++j)
                    for (engine::GameObject* added : view->AddedObjects(j)) EXPECT_EQ(added->activeSelf(), i == j) << stem;
            }
            // The bound is well below the number of skins, which leaves room for skins that share
            // a main colour.
            EXPECT_GE(mainColors.size(), 8u) << stem << ": skins look different";
            // Without any added objects the visibility loop above would have nothing to check, so
            // one skin known to have some is tested by index.
            EXPECT_FALSE(view->AddedObjects(1).empty()) << stem << ": the party hat was built";
        }
    // Guards against a loop that finds too few templates, or none, and passes without having
    // checked them.
    EXPECT_GE(bodies, 10 + 6);
}

TEST_F(SkinsTest, AShortSkinListIsALoadErrorNamingTheTemplate) {
    // The catalogue must load first, so that the error below can be put down to the template and
    // not to missing data.
    ASSERT_TRUE(skins());
    // The model and its Main part are complete; only the skin list is short, with one entry
    // against the 18 or more in the catalogue.
    const nlohmann::json tree = {
        {"name", "ShortPig"},
        {"components",
         {{{"type", "Model"}, {"parts", {{{"name", "Body"}, {"mesh", "sphere"}}}}},
          {{"type", "BodyView"}, {"parts", {{{"type", "Main"}, {"part", "Body"}}}}, {"skins", {{{"parts", nlohmann::json::array()}}}}}}}};
    try {
        engine::Instantiate(engine::Prefabs::FromJson("Prefabs/Test/ShortPig", tree));
        FAIL() << "loaded";
    } catch (const engine::AssetError& e) {
        // Both the template's name and the offending field have to be in the message, so that
        // whoever edits the data can find the place.
        EXPECT_NE(std::string(e.what()).find("ShortPig"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("skins"), std::string::npos) << e.what();
    }
}

TEST_F(SkinsTest, ABotNeverWearsThePlayersSkinAndABadIndexChangesNothing) {
    engine::GameObject& body = LoadLook("Prefabs/Bots/BotBody_Level3");
    BodyView* view = body.GetComponentInChildren<BodyView>(true);
    ASSERT_TRUE(view);
    skins()->SetAppliedItemIndex(4);
    std::set<int> worn;
    // The 400 draws are many times the number of skins, so the set can be expected to fill. Its
    // size must then be the whole catalogue less the player's skin, which shows that no other skin
    // is left out.
    for (int i = 0; i < 400; ++i) {
        view->ApplyRandomNonPlayerSkin();
        EXPECT_NE(view->currentSkinIndex, 4);
        worn.insert(view->currentSkinIndex);
    }
    EXPECT_EQ(static_cast<int>(worn.size()), skins()->ItemsTotal() - 1);
    view->currentSkinIndex = 2;
    view->ApplyCurrentSkin();
    const engine::Color before = view->MeshFilter(BodyView::PartType::Main)->material.color;
    for (int bad : {-1, 999}) {
        view->currentSkinIndex = bad;
        view->ApplyCurrentSkin();
        EXPECT_EQ(view->MeshFilter(BodyView::PartType::Main)->material.color.r, before.r);
        // This holds only if skin 2 has an added object and its first one is still active, so a
        // bad index must not take off the extras of the skin worn before.
        EXPECT_FALSE(view->AddedObjects(2).empty() || !view->AddedObjects(2)[0]->activeSelf());
    }
}

TEST_F(SkinsTest, AStoredSkinOutsideTheCatalogueWearsTheFirstSkin) {
    // The values lie below the range, just outside it and far beyond it. The 20 does its job only
    // while the catalogue has at most 20 items, as it would be a valid index in a longer one.
    for (int stored : {-3, 20, 999}) {
        StaticData::ResetForTesting();
        // The key is written directly, past the catalogue's own setter, and after the reset, so
        // the freshly loaded catalogue meets the bad value as a damaged or outdated save would
        // present it.
        PersistedKeys::Apply_Item_.Set(stored);
        EXPECT_EQ(skins()->AppliedItemIndex(), 0) << stored;
    }
}

TEST_F(SkinsTest, UnlocksAdvanceTheirAchievementsAndTheAppliedSkinPersists) {
    AchievementManager& achievements = Achievements();
    const auto catalogue = skins();
    EXPECT_EQ(catalogue->AppliedItemIndex(), 0);
    catalogue->SetAppliedItemIndex(3);
    EXPECT_EQ(PersistedKeys::Apply_Item_.Get(), 3);
    EXPECT_FALSE(catalogue->IsItemAvailable(ConfigSkins::JUDGMENT_DAY_SKIN_INDEX));
    catalogue->UnlockItem(ConfigSkins::JUDGMENT_DAY_SKIN_INDEX);
    EXPECT_TRUE(catalogue->IsItemAvailable(ConfigSkins::JUDGMENT_DAY_SKIN_INDEX));
    // A single unlock completes the achievement for a new look and the one tied to this skin, but
    // not the one that wants the whole catalogue.
    EXPECT_TRUE(achievements.IsCompleted(AchievementsName::new_look));
    EXPECT_TRUE(achievements.IsCompleted(AchievementsName::judgment_day));
    EXPECT_FALSE(achievements.IsCompleted(AchievementsName::shopping_la_king));
    for (int i = 0; i < catalogue->ItemsTotal(); ++i)
        if (!catalogue->IsItemAvailable(i)) catalogue->UnlockItem(i);
    EXPECT_TRUE(catalogue->IsAllItemsAvailable());
    EXPECT_TRUE(achievements.IsCompleted(AchievementsName::shopping_la_king));
    // With nothing left to unlock the answer is -1, so available here means still to be obtained
    // and not already owned.
    EXPECT_EQ(catalogue->GetFirstAvailableSkinIndex(ConfigSkins::LockType::Ads), -1);
}

TEST_F(SkinsTest, ConditionSkinsUnlockFromReportsOnceAndStayUnlocked) {
    Achievements();
    const auto catalogue = skins();
    std::vector<int> shown;
    // The return value is the number of skins linked, and the callback receives the catalogue
    // index of each one as it unlocks.
    const int linked = SkinUnlocks::ListenToAchievements([&](int index) { shown.push_back(index); });
    EXPECT_GE(linked, 4);
    SkinAchievement::Trigger({Type::ReachLevel_X, 6, 0});  // meets "level 5", not "level 10"
    // Has to stop the test on failure, because the first element is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(catalogue->GetItem(shown[0]).achievement.paramX, 5);
    EXPECT_TRUE(catalogue->IsItemAvailable(shown[0]));
    SkinAchievement::Trigger({Type::ReachLevel_X, 6, 0});
    EXPECT_EQ(shown.size(), 1u) << "fires once";
    // The next start links only what is still locked.
    SkinAchievement::Reset();
    // The unlock is remembered by the catalogue and not by the subscriptions, so linking again
    // after the reset comes to one fewer. An empty callback is accepted.
    EXPECT_EQ(SkinUnlocks::ListenToAchievements({}), linked - 1);
}

TEST_F(SkinsTest, TheSeasonalEventUnlocksItsSkinAtFiveHundredGiftsOnce) {
    AchievementManager& achievements = Achievements();
    GiftsManager::SetGifts(120);
    EXPECT_EQ(GiftsManager::Gifts(), 120);
    EXPECT_FALSE(GiftsManager::NeedShowWindow());
    // 600 is cut to the maximum, and reaching it unlocks the skin at once and asks for the window.
    GiftsManager::SetGifts(600);
    EXPECT_EQ(GiftsManager::Gifts(), GiftsManager::MaxGifts);
    EXPECT_TRUE(skins()->IsItemAvailable(ConfigSkins::EVENT_SKIN_INDEX));
    EXPECT_TRUE(GiftsManager::NeedShowWindow());
    // Order matters: checking before the event is marked complete must not grant the achievement,
    // while the same call after it does.
    GiftsManager::Check();
    EXPECT_FALSE(achievements.IsCompleted(AchievementsName::save_christmas)) << "not complete before the popup";
    GiftsManager::SetComplete();
    EXPECT_FALSE(GiftsManager::NeedShowWindow());
    GiftsManager::SetGifts(3);
    EXPECT_EQ(GiftsManager::Gifts(), GiftsManager::MaxGifts) << "ignored once complete";
    GiftsManager::Check();
    EXPECT_TRUE(achievements.IsCompleted(AchievementsName::save_christmas));
}
