// The skin shop in the real game scene, pressed and dragged through the pointer: where it opens,
// browsing and its wrap-around, the one action each skin offers, buying with coins (and with too
// few), and the carousel's drag rules.
#include "ui/screens/shop_ui.h"
#include "audio/audio_component.h"
#include "config/config_levels.h"
#include "config/config_skins.h"
#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/daily_quest_manager.h"
#include "progression/money_manager.h"
#include "runner/ui_driver.h"
#include "services/ads_controller.h"
#include "ui/framework/ui_controller.h"

#include "ui/screens/screens_game.h"

#include <gtest/gtest.h>

namespace {

using Category = ConfigSkins::CategoriesEnum;

// Builds the whole game for each test and puts the static state the shop depends on (ad network,
// reward state, tutorial flags, quest reports) at known values, since a previous test may have
// changed it.
struct Shop : ScreensGame {
    Shop() {
        AdsController::network = AdsController::Network::House;
        RewardedAds::Reset();
        PersistedKeys::Shown_Tutorial.Set(true);
        PersistedKeys::Shown_Tutorial_Menu.Set(true);
        DailyQuestManager::ResetReports();
        // Ten frames are a sixth of a second at 60 steps a second; tests that wait for a dialog, a
        // video or a screen change add frames of their own.
        tapFrames = 10;
        // Runs last, so that the start-up frames already find both tutorials marked as shown.
        Frames(120);
    }
    // Presses go through the pointer, while this reference lets a test read the shop's state
    // directly. It points at the controller's own screen object, so it must not be used after the
    // game is gone.
    ShopUI& Open() {
        Go(WindowType::MainAvatarSelect);
        return *dynamic_cast<ShopUI*>(UIController::GetScreenByWindowType(WindowType::MainAvatarSelect));
    }
    /// One frame of the finger at x (screen pixels) across the middle of the screen.
    void Finger(float x, bool down) {
        // The order matters: the input frame is opened, the pointer is set, and only then does the
        // tick read it. Unlike Frames, this does not call driver.Feed(), so the test alone moves
        // the pointer during a drag.
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition({x, 480.0f});
        engine::Input::SetMouseButton(0, down);
        scene.Tick(kStep);
    }
    /// Presses at `from` and moves to `to` 20 pixels a frame, still pressed.
    void DragWithoutRelease(float from, float to) {
        // The press gets a frame of its own at the start point, before the first move.
        Finger(from, true);
        // The exact float comparison ends the loop because min or max returns `to` itself on the
        // last step. From 400 to 180 there are 11 moves of 20 pixels; equal ends give the press
        // alone.
        for (float x = from; x != to;) {
            x = from < to ? std::min(x + 20.0f, to) : std::max(x - 20.0f, to);
            Finger(x, true);
        }
    }
};

// Asks StaticData on each call instead of keeping the pointer, so a test that builds several games
// in a loop does not hold on to the config of an earlier one.
std::shared_ptr<ConfigSkins> Skins() { return StaticData::Skins(); }

// The carousel's offset from the centre in UI units, negative to the left. At the test's screen
// size one pixel is two units, so finger distances count double here.
float Roulette(Shop& game) {
    return UiDriver::FindElement(game.scene, "MainAvatarSelect/Roulette")
        ->GetComponent<engine::ui::RectTransform>()
        ->anchoredPosition.x;
}

}  // namespace

// Ids are not consecutive within a tab: Rating holds skin 6 at position 0 and skin 13 at position
// 3. The place therefore has to be looked up in the tab and cannot be computed from the id.
TEST(ShopTest, OpensOnTheTabAndPlaceOfTheSkinWorn) {
    struct Case {
        std::int32_t applied;
        Category tab;
        std::int32_t position;
        const char* animator;
    };
    for (const Case& c : {Case{0, Category::Paid, 0, "Tabs/Paid"}, Case{13, Category::Rating, 3, "Tabs/Rating"},
                          Case{19, Category::Progress, 5, "Tabs/Progress"}}) {
        // A new game for each case, so that each shop is opened for the first time with that skin
        // on.
        Shop game;
        // Unlocked and put on before Open, because the shop picks its tab and place while it
        // opens.
        Skins()->UnlockItem(c.applied);
        Skins()->SetAppliedItemIndex(c.applied);
        ShopUI& shop = game.Open();
        EXPECT_EQ(shop.currentCategories, c.tab) << c.applied;
        EXPECT_EQ(shop.displayedSkinIndex, c.position) << c.applied;
        EXPECT_EQ(shop.DisplayedSkinId(), c.applied);
        for (const char* tab : {"Tabs/Paid", "Tabs/Rating", "Tabs/Progress"}) {
            // All three tabs are checked, not just the expected one, so a second tab left selected
            // fails as well.
            auto* animator = UiDriver::FindElement(game.scene, std::string("MainAvatarSelect/") + tab)
                                 ->GetComponent<engine::Animator>();
            EXPECT_EQ(animator->GetBool(ShopUI::SELECT_PARAMETER), std::string(tab) == c.animator) << tab;
            EXPECT_EQ(game.Shown(std::string("MainAvatarSelect/") + tab + "/Selected"), std::string(tab) == c.animator)
                << "the tab's look follows its animator";
        }
        // Text also returns an empty string for a missing element, so this checks that the label
        // exists and that it is filled.
        EXPECT_FALSE(game.Text("MainAvatarSelect/Name").empty());
        EXPECT_FALSE(game.Shown("MainAvatarSelect/Lock")) << "the skin worn is unlocked";
    }
}

// The Progress tab holds six skins from 8 to 19, and the test walks 8, 19, 8 and on to the second,
// so it crosses the end of the list in both directions.
TEST(ShopTest, BrowsingWrapsAroundInsideTheTab) {
    Shop game;
    ShopUI& shop = game.Open();
    game.Tap("MainAvatarSelect/Tabs/Progress");
    ASSERT_EQ(shop.currentCategories, Category::Progress);
    EXPECT_EQ(shop.DisplayedSkinId(), 8) << "a new tab starts at its first skin";
    game.Tap("MainAvatarSelect/Buttons/ButtonPrev");
    EXPECT_EQ(shop.DisplayedSkinId(), 19) << "back from the first is the last";
    // The index counts from 0 and the label from 1, so index 5 reads as "6 / 6".
    EXPECT_EQ(shop.displayedSkinIndex, 5);
    EXPECT_EQ(game.Text("MainAvatarSelect/Position"), "6 / 6");
    game.Tap("MainAvatarSelect/Buttons/ButtonNext");
    EXPECT_EQ(shop.DisplayedSkinId(), 8) << "on from the last is the first";
    EXPECT_EQ(game.Text("MainAvatarSelect/Lock/Text"), "Reach level 5");
    // The hint belongs to the skin and not to the tab, so the second skin has to replace the text
    // of the first.
    game.Tap("MainAvatarSelect/Buttons/ButtonNext");
    EXPECT_EQ(game.Text("MainAvatarSelect/Lock/Text"), "Reach 300 mass in 60 s");
}

TEST(ShopTest, EachSkinOffersTheOneActionThatFitsIt) {
    Shop game;
    // Owned but not put on: skin 2 shares the BuyOk group with skin 1, which is still for sale,
    // and only the label tells the two apart.
    Skins()->UnlockItem(2);
    ShopUI& shop = game.Open();
    // Skin 0 is worn; 1 costs 100 coins; 2 is owned; the Rating tab starts with a video skin and
    // the Progress tab with a skin won by play.
    struct Case {
        Category tab;
        std::int32_t position;
        const char* shown;
    };
    // Each case looks at all four groups, so one left visible from the skin before is caught too.
    const char* groups[] = {"Applied", "BuyOk", "BuyAds", "BuyLocked"};
    for (const Case& c :
         {Case{Category::Paid, 0, "Applied"}, Case{Category::Paid, 1, "BuyOk"}, Case{Category::Paid, 2, "BuyOk"},
          Case{Category::Rating, 0, "BuyAds"}, Case{Category::Progress, 0, "BuyLocked"}}) {
        // Stepping is done by direct calls here. NextSkin wraps around, so the loop ends only if
        // the position exists in the tab.
        shop.SetCategories(c.tab);
        while (shop.displayedSkinIndex != c.position) shop.NextSkin();
        // The calls above happen between ticks, so two frames run before visibility is read.
        game.Frames(2);
        for (const char* group : groups)
            EXPECT_EQ(game.Shown(std::string("MainAvatarSelect/Buttons/") + group), std::string(group) == c.shown)
                << "skin " << shop.DisplayedSkinId() << ": " << group;
    }
    // Changing tab goes back to position 0, so one step reaches skin 1. The labels are read
    // without a frame in between, which requires NextSkin to update them within the call.
    shop.SetCategories(Category::Paid);
    shop.NextSkin();
    EXPECT_EQ(game.Text("MainAvatarSelect/Buttons/BuyOk/Label"), "Buy 100 <sprite name=\"ic_coin_1\">");
    shop.NextSkin();
    EXPECT_EQ(game.Text("MainAvatarSelect/Buttons/BuyOk/Label"), "Wear it");
    // Skin 2 is on display after the second step, so this press wears an owned skin and costs
    // nothing.
    game.Tap("MainAvatarSelect/Buttons/BuyOk");
    EXPECT_EQ(Skins()->AppliedItemIndex(), 2);
    EXPECT_FALSE(game.Shown("MainAvatarSelect/Buttons/BuyOk")) << "the skin worn has no apply button";
    EXPECT_TRUE(game.Shown("MainAvatarSelect/Buttons/Applied"));
    EXPECT_TRUE(game.Shown("MainAvatarSelect/Buttons/CoinsForAds")) << "skins are still locked";
}

TEST(ShopTest, TooFewCoinsOfferCoinsForAVideoAndBuyNothing) {
    Shop game;
    // One coin short of the 100 that skin 1 costs, the nearest balance that must be refused.
    MoneyManager::RegisterChange(99, false);
    ShopUI& shop = game.Open();
    game.Tap("MainAvatarSelect/Buttons/ButtonNext");
    ASSERT_EQ(shop.DisplayedSkinId(), 1);
    game.Tap("MainAvatarSelect/Buttons/BuyOk");
    // Pressable needs the dialog's button to accept input as well as be visible, so the dialog
    // gets 20 frames on top of the 10 from Tap.
    game.Frames(20);
    EXPECT_TRUE(game.Pressable("AdsDialog/Panel/ButtonYes")) << "the not-enough-coins offer";
    // The refused buy must leave no trace: no skin unlocked, no coin gone, skin 0 still worn and
    // no quest progress.
    EXPECT_FALSE(Skins()->IsItemAvailable(1));
    EXPECT_EQ(MoneyManager::Currency(), 99);
    EXPECT_EQ(Skins()->AppliedItemIndex(), 0);
    EXPECT_EQ(DailyQuestManager::ReportedProgress(DailyQuestType::UnlockSkin), 0);
}

TEST(ShopTest, ABuyTakesThePriceUnlocksWearsAnnouncesAndCountsTheSkin) {
    Shop game;
    MoneyManager::RegisterChange(250, false);
    ShopUI& shop = game.Open();
    // Paid begins with skins 0, 1, 2 and 3 in that order, so three presses lead to skin 3.
    for (int i = 0; i < 3; ++i) game.Tap("MainAvatarSelect/Buttons/ButtonNext");
    ASSERT_EQ(shop.DisplayedSkinId(), 3) << "the pirate costs 250";
    // Compared as a difference, so a sound played earlier cannot stand in for the one the buy must
    // play.
    const int successBefore = shop.successSound->executedCount();
    game.Tap("MainAvatarSelect/Buttons/BuyOk");
    EXPECT_EQ(MoneyManager::Currency(), 0) << "a price equal to the balance is paid";
    EXPECT_EQ(MoneyManager::LevelCurrency(), 0) << "spending is no match income";
    EXPECT_TRUE(Skins()->IsItemAvailable(3));
    EXPECT_EQ(Skins()->AppliedItemIndex(), 3);
    EXPECT_EQ(DailyQuestManager::ReportedProgress(DailyQuestType::UnlockSkin), 1);
    EXPECT_TRUE(UIController::TestNowShown(WindowType::SkinUnlockedBar));
    EXPECT_EQ(shop.successSound->executedCount(), successBefore + 1);
    EXPECT_FALSE(game.Shown("MainAvatarSelect/Lock"));
    EXPECT_TRUE(game.Shown("MainAvatarSelect/Buttons/Applied"));
}

// The same steps run with three networks, and only the House run, whose advert is left to play and
// then closed, may unlock the skin.
TEST(ShopTest, AVideoSkinIsWonOnlyByAVideoWatchedToItsEnd) {
    for (const auto& [network, won] : {std::pair{AdsController::Network::House, true},
                                       std::pair{AdsController::Network::Skip, false},
                                       std::pair{AdsController::Network::Fail, false}}) {
        Shop game;
        // Set after the Shop is built, because its constructor puts the network back to House.
        AdsController::network = network;
        ShopUI& shop = game.Open();
        game.Tap("MainAvatarSelect/Tabs/Rating");
        ASSERT_EQ(shop.DisplayedSkinId(), 6);
        game.Tap("MainAvatarSelect/Buttons/BuyAds");
        // 5.5 seconds are 330 frames. In the House run the advert's close button must be on show
        // by then, as Tap asserts it.
        game.Frames(static_cast<int>(5.5f * 60.0f));
        if (network == AdsController::Network::House) game.Tap("HouseAdvert/Panel/ButtonClose");
        // Another second for the reward to arrive; in the other two runs a reward that came late
        // would show up here and fail the checks.
        game.Frames(60);
        EXPECT_EQ(Skins()->IsItemAvailable(6), won) << static_cast<int>(network);
        EXPECT_EQ(Skins()->AppliedItemIndex(), won ? 6 : 0);
        EXPECT_EQ(DailyQuestManager::ReportedProgress(DailyQuestType::UnlockSkin), won ? 1 : 0);
        EXPECT_EQ(game.Shown("MainAvatarSelect/Buttons/Applied"), won) << "the shop shows the skin won";
        // The network is static and outlives this game, so it is put back for tests that do not
        // set it themselves.
        AdsController::network = AdsController::Network::House;
    }
}

// A release needs less distance than a switch during the drag, 360 units against 450. The drag
// here ends between the two, so only letting go can change the skin.
TEST(ShopTest, AReleasePastAThirdOfTheScreenBringsTheNextSkinInFromTheRight) {
    Shop game;
    ShopUI& shop = game.Open();
    // 540 pixels are 1080 units: a third is 360 units, half the carousel's distance 450.
    ASSERT_EQ(shop.dragMaxDistance, 900.0f);
    // The first 20 pixels are used up by the drag threshold, so the drag counts from 380: 200
    // pixels to 180, or 400 units.
    game.DragWithoutRelease(400.0f, 180.0f);
    EXPECT_EQ(shop.DisplayedSkinId(), 0) << "400 units: not yet half the distance";
    EXPECT_FLOAT_EQ(Roulette(game), -400.0f) << "the pig follows the finger";
    EXPECT_FALSE(game.Shown("MainAvatarSelect/Buttons")) << "the buttons make way for the drag";
    // Released where the finger already was, so the change comes from the release and not from a
    // further move.
    game.Finger(180.0f, false);
    EXPECT_EQ(shop.DisplayedSkinId(), 1);
    EXPECT_TRUE(game.Shown("MainAvatarSelect/Buttons"));
    // The carousel jumps from -400 to the right side and may already slide a little within the
    // release frame, hence a range instead of exactly 450.
    float previous = Roulette(game);
    EXPECT_GT(previous, 350.0f) << "the next skin starts at the right, half the distance out";
    EXPECT_LE(previous, 450.0f);
    // The offset may stay or shrink from frame to frame but never grow, so a bounce back to the
    // right would fail.
    for (int frame = 0; frame < 30; ++frame) {
        game.Frames(1);
        EXPECT_LE(Roulette(game), previous);
        previous = Roulette(game);
    }
    // Compared exactly: the slide must land on 0, not just come near it.
    EXPECT_EQ(Roulette(game), 0.0f) << "and slides to the centre";

    // A short drag to the right and back snaps back to the same skin.
    game.DragWithoutRelease(200.0f, 300.0f);
    // Counted from 220, the 80 pixels are 160 units, well under the 360 a release needs.
    game.Finger(300.0f, false);
    game.Frames(30);
    EXPECT_EQ(shop.DisplayedSkinId(), 1);
    EXPECT_EQ(Roulette(game), 0.0f);
}

TEST(ShopTest, DraggingPastHalfTheDistanceSwitchesDuringTheDragAndTheReleaseKeepsIt) {
    Shop game;
    ShopUI& shop = game.Open();
    game.DragWithoutRelease(480.0f, 220.0f);
    // Begun at 460 (the drag threshold), so 480 units left: past 450.
    EXPECT_EQ(shop.DisplayedSkinId(), 1) << "the next skin while the finger is still down";
    // The incoming skin sits one full distance of 900 from the outgoing one: -480 + 900 = 420.
    EXPECT_FLOAT_EQ(Roulette(game), 420.0f) << "it comes from the right";
    game.Finger(220.0f, false);
    game.Frames(30);
    // 420 is past a third of the screen to the right, yet the skin just brought in stays.
    EXPECT_EQ(shop.DisplayedSkinId(), 1);
    EXPECT_EQ(Roulette(game), 0.0f);

    // To the right, past half the distance: the previous skin, and from the first the tab's last.
    for (const std::int32_t expected : {0, 18}) {
        // Counted from 80, the 240 pixels are 480 units to the right, and 480 - 900 = -420.
        // Starting at skin 1, the first round gives 0 and the second wraps to 18, the last of the
        // Paid tab.
        game.DragWithoutRelease(60.0f, 320.0f);
        EXPECT_EQ(shop.DisplayedSkinId(), expected);
        EXPECT_FLOAT_EQ(Roulette(game), -420.0f) << "it comes from the left";
        game.Finger(320.0f, false);
        // The carousel has to settle at the centre before the next round, which measures its
        // offset from there.
        game.Frames(30);
        EXPECT_EQ(shop.DisplayedSkinId(), expected);
    }
}

TEST(ShopTest, BackReturnsToTheScreenItCameFromWithoutRedoingItsWork) {
    Shop game;
    game.Go(WindowType::Gameplay);
    game.Go(WindowType::EndEvolution);
    game.Frames(180);
    // Read only after the win screen has had three seconds to do its work, and kept to compare
    // with after the return. The index counts from 0, so 1 is shown as "Level 2".
    const std::int32_t level = StaticData::Levels()->CurrentIndex();
    ASSERT_EQ(level, 1) << "the won level advanced once";
    game.Tap("EndEvolution/ButtonShop");
    game.Frames(20);
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::MainAvatarSelect));
    EXPECT_EQ(game.Text("MainAvatarSelect/Info/Level"), "Level 2");
    game.Tap("MainAvatarSelect/ButtonBack");
    game.Frames(20);
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::EndEvolution));
    EXPECT_EQ(StaticData::Levels()->CurrentIndex(), level) << "coming back from the shop wins nothing twice";

    game.Go(WindowType::GameOver);
    game.Frames(60);
    game.Tap("GameOver/ButtonShop");
    game.Frames(20);
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::MainAvatarSelect));
    // The back key does what the back button does.
    for (const bool down : {true, false}) {
        // Frames feeds only the pointer, so the key is set by hand, with one input frame for the
        // press and one for the release.
        engine::Input::BeginFrame();
        engine::Input::SetKey(engine::KeyCode::Escape, down);
        game.scene.Tick(GameScene::kStep);
    }
    game.Frames(20);
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::GameOver));
}
