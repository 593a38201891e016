// The main menu, the mode selection, the exit question and the what's-new notice through the
// real game scene, pressed as a player presses them.
#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "core/player_prefs_utility.h"
#include "core/real_clock.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "progression/balance_data.h"
#include "progression/lives.h"
#include "progression/money_manager.h"
#include "runner/ui_driver.h"
#include "services/ads_controller.h"
#include "services/house_advert.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/whats_new_ui.h"

#include "ui/screens/screens_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

/// 2026-06-01T12:00:00Z.
constexpr std::int64_t kNow = 1780315200;

// Starts the game on the main menu with the tutorials seen, house adverts in use and the real
// clock held at kNow. The tests then act through taps and window changes and read back the shown
// texts, the stored keys and the window now open.
struct Menu : ScreensGame {
    /// `before` runs on the fresh store, before the first frame (what an earlier run left).
    explicit Menu(const std::function<void()>& before = {}) {
        AdsController::network = AdsController::Network::House;
        RewardedAds::Reset();
        // The clock is pinned before the first frame, so that times stored relative to kNow have
        // an exact age when the menu reads them.
        RealClock::SetForTesting(kNow);
        PersistedKeys::Shown_Tutorial.Set(true);
        PersistedKeys::Shown_Tutorial_Menu.Set(true);
        PersistedKeys::Shown_Tutorial_Death.Set(true);
        // Runs after the defaults above, so a test can overwrite any of them, and before the first
        // frame, so the start-up already sees its values.
        if (before) before();
        Frames(120);
    }
    // The pinned time is static and would otherwise carry over into later tests.
    ~Menu() { RealClock::SetForTesting(std::nullopt); }
    engine::ui::InputField& NameField() {
        return *UiDriver::FindElement(scene, "MainMenu/NameField")->GetComponent<engine::ui::InputField>();
    }
};

}  // namespace

// The name is saved on leaving the menu, so each check types something, goes to the settings and
// reads the stored key. What counts is the field's content at that moment: the invitation gives an
// empty name, an emptied or unprintable text keeps the old one, and anything else is stored
// cleaned.
TEST(MainMenuTest, TheNameFieldKeepsClearsOrIgnoresWhatIsLeftInIt) {
    Menu game;
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::MainMenu));
    EXPECT_EQ(game.NameField().text(), "Enter your name") << "no name typed yet: the invitation";
    game.Tap("MainMenu/NameField");
    EXPECT_EQ(game.NameField().text(), "") << "typing starts on a blank field";
    game.NameField().DeactivateInputField();
    // Puts the invitation back as ordinary text, so that leaving must recognise it by its wording
    // and not store it as a name.
    game.NameField().SetText("Enter your name");
    game.Frames(2);
    game.Go(WindowType::MainSettings);
    // Tells a name saved as empty from a name never saved, since the text alone could be empty in
    // both cases.
    EXPECT_TRUE(PersistedKeys::Player_Nickname.IsSet());
    EXPECT_EQ(PersistedKeys::Player_Nickname.Get(), "") << "left showing the invitation: no name";

    struct Step {
        const char* typed;
        const char* saved;
    };
    // The steps build on one another: the second and third expect the Hog saved by the first.
    // U+202E, which reverses the text direction, and U+200B, a space of no width, are dropped,
    // outer blanks are trimmed and the tab becomes a plain space.
    const Step steps[] = {
        {"Hog", "Hog"},
        {"", "Hog"},                      // emptied: the name stays
        {" \u202E\u200B ", "Hog"},        // nothing printable: the name stays
        {"  Big\tHog\u202E ", "Big Hog"},  // kept cleaned
        {"<b>Boss</b>", "<b>Boss</b>"},
    };
    for (const Step& step : steps) {
        game.Go(WindowType::MainMenu);
        game.NameField().SetText(step.typed);
        game.Go(WindowType::MainSettings);
        EXPECT_EQ(PersistedKeys::Player_Nickname.Get(), step.saved) << "typed '" << step.typed << "'";
    }
    game.Go(WindowType::MainMenu);
    EXPECT_EQ(game.NameField().text(), "<b>Boss</b>");

    // The match's name label is rich text: the name shows as typed, not bold.
    game.Go(WindowType::Gameplay);
    // The label is parsed just as rich text is. Tags taken as markup would vanish from the plain
    // text and make the first span bold, so the two checks together show that they were
    // neutralised.
    const engine::ui::RichText nick = engine::ui::ParseRichText(game.Text("Gameplay/Nick"));
    EXPECT_EQ(nick.PlainText(), U"<b>Boss</b>");
    EXPECT_FALSE(nick.spans.at(0).style.bold);
}

// The browsed card and the chosen mode are separate. Next and Prev move only the card, Back leaves
// the mode and its stored key alone, and Play alone turns the card into the current mode.
TEST(MainMenuTest, BrowsingModesAndGoingBackKeepsTheModeButShowsTheBrowsedOne) {
    Menu game;
    ASSERT_EQ(StaticData::CurrentGameMode(), GameMode::Classic);
    EXPECT_EQ(game.Text("MainMenu/ButtonSelectMode/Mode"), "Classic");
    game.Tap("MainMenu/ButtonSelectMode");
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::MainLevelSelect));
    EXPECT_TRUE(game.Shown("MainLevelSelect/Card/Classic"));
    game.Tap("MainLevelSelect/ButtonNext");
    EXPECT_TRUE(game.Shown("MainLevelSelect/Card/BattleRoyale"));
    game.Tap("MainLevelSelect/ButtonNext");
    EXPECT_TRUE(game.Shown("MainLevelSelect/Card/Time"));
    EXPECT_FALSE(game.Shown("MainLevelSelect/Card/Classic"));
    EXPECT_FALSE(game.Shown("MainLevelSelect/Card/BattleRoyale"));

    game.Tap("MainLevelSelect/ButtonBack");
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::MainMenu));
    EXPECT_EQ(StaticData::CurrentGameMode(), GameMode::Classic);
    EXPECT_EQ(game.Text("MainMenu/ButtonSelectMode/Mode"), "Classic");
    // The mode is stored as a number, 1 for Classic here and 0 for BattleRoyale below. Renumbering
    // the modes would change the meaning of saves already made.
    EXPECT_EQ(PersistedKeys::Current_Game_Mode.Get(), 1);

    game.Tap("MainMenu/ButtonSelectMode");
    EXPECT_TRUE(game.Shown("MainLevelSelect/Card/Time")) << "the browsed mode again";
    game.Tap("MainLevelSelect/ButtonPrev");
    EXPECT_TRUE(game.Shown("MainLevelSelect/Card/BattleRoyale"));
    game.Tap("MainLevelSelect/ButtonPlay");
    EXPECT_EQ(StaticData::CurrentGameMode(), GameMode::BattleRoyale);
    EXPECT_EQ(PersistedKeys::Current_Game_Mode.Get(), 0);
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::MainLevelLoading));
}

TEST(MainMenuTest, ClassicWithNoLifeOffersAVideoForOneAndStartsNoMatch) {
    // Both play buttons have to apply the same rule, so the whole scenario runs once for each in a
    // fresh game.
    for (const char* from : {"MainMenu/ButtonPlay", "MainLevelSelect/ButtonPlay"}) {
        Menu game;
        for (int i = 0; i < Lives::MAX_LIVES; ++i) Lives::Instance()->UseLife();
        game.Frames(30);
        EXPECT_FALSE(game.Text("MainMenu/Lives/Timer").empty()) << "the next life's countdown shows";
        // The second play button belongs to the mode selection, which must be opened before it can
        // be tapped.
        if (std::string(from).starts_with("MainLevelSelect")) game.Tap("MainMenu/ButtonSelectMode");
        game.Tap(from);
        EXPECT_FALSE(UIController::TestNowShownScreen(WindowType::MainLevelLoading)) << from;
        ASSERT_TRUE(game.Pressable("AdsDialog/Panel/ButtonYes")) << from;
        EXPECT_FALSE(game.Text("AdsDialog/Panel/Message").empty());
        game.Tap("AdsDialog/Panel/ButtonYes");
        // Lets the advert run to its end before the close button is tapped. Closing it then counts
        // as a finished video.
        game.Seconds(5.5f);
        game.Tap("HouseAdvert/Panel/ButtonClose");
        EXPECT_EQ(Lives::Instance()->Available(), 1) << from << ": the watched video brings the next life";
        // The video pays a life and no more. The player has to press play again to start the
        // match.
        EXPECT_FALSE(UIController::TestNowShownScreen(WindowType::MainLevelLoading)) << from;
    }
}

TEST(MainMenuTest, LeavingTheMenuRightAfterOpeningTheChestPaysItOnce) {
    Menu game([] {
        // What an earlier run left: 100 s to wait, noted 300 s before the present time. The wait
        // ran out while the game was closed, so the chest must open at start-up.
        PersistedKeys::Bonus_Chest_Timer_Value.Set(100);
        PersistedKeys::Bonus_Chest_Timer_DateTime.Set(RealClock::Format(kNow - 5 * 60));
    });
    EXPECT_EQ(game.Text("MainMenu/ButtonBonusChest/TimerBack/Timer"), "Open!") << "100 s left, 5 minutes closed";
    const std::int32_t before = MoneyManager::Currency();
    game.driver.Tap(*UiDriver::FindElement(game.scene, "MainMenu/ButtonBonusChest"));
    game.Frames(3);
    // The menu is left three frames after the tap, while the chest may still be playing its
    // opening. The payment must neither depend on the menu staying open nor be lost with it.
    UIController::Show(WindowType::MainSettings);
    game.Seconds(0.5f);
    EXPECT_EQ(MoneyManager::Currency(), before + BalanceData::Instance().coinsForBonusChest);
    // The further wait and the return to the menu give a second payment the chance to show itself.
    game.Seconds(3.0f);
    game.Go(WindowType::MainMenu);
    EXPECT_EQ(MoneyManager::Currency(), before + BalanceData::Instance().coinsForBonusChest) << "once";
    // Only the minutes are compared, because the new hour's countdown has already run for some
    // seconds.
    EXPECT_EQ(game.Text("MainMenu/ButtonBonusChest/TimerBack/Timer").substr(0, 3), "59:");
    EXPECT_TRUE(game.Pressable("MainMenu/ButtonBonusChest")) << "the next hour's chest takes taps again";
}

TEST(MainMenuTest, ConfirmingTheExitQuestionOutsideTheMenuLeavesForTheMenu) {
    Menu game;
    game.Go(WindowType::MainSettings);
    // Gives the store a fresh value to write, whose key is then looked for in the file.
    PersistedKeys::Consumed_Enemies.Set(42);
    game.Go(WindowType::Exit);
    ASSERT_TRUE(UIController::TestNowShownPopup(WindowType::Exit));
    std::stringstream saved;
    // Reads the file on disk and not the store in memory, as only the file shows that a save took
    // place.
    saved << std::ifstream(engine::Prefs::File()).rdbuf();
    EXPECT_NE(saved.str().find("Consumed_Enemies"), std::string::npos) << "the question saves the store first";
    game.Tap("Exit/Panel/ButtonConfirm");
    EXPECT_FALSE(UIController::TestNowShownPopup(WindowType::Exit));
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::MainMenu));
}

TEST(MainMenuTest, TheWhatsNewNoticeShowsOnceAfterAnUpdateAndNeverOnAFirstInstall) {
    {
        // The block ends the first game before the second one is built, so the two never run side
        // by side.
        Menu firstInstall;
        EXPECT_FALSE(UIController::TestNowShownPopup(WindowType::WhatsNew));
        // A first install records the current notice as already seen without showing it. That way
        // the popup stays away until the code changes.
        EXPECT_EQ(Murlo::PlayerPrefsUtility::Get(WhatsNewUI::SEEN_KEY, std::string()), WhatsNewUI::NOTICE_CODE);
    }
    // Any stored code that differs from the current one marks an update, so the notice is due on
    // this start.
    Menu updated([] { Murlo::PlayerPrefsUtility::Set(WhatsNewUI::SEEN_KEY, std::string("Old_Update")); });
    ASSERT_TRUE(UIController::TestNowShownPopup(WindowType::WhatsNew));
    updated.Tap("WhatsNew/Panel/ButtonClose");
    EXPECT_FALSE(UIController::TestNowShownPopup(WindowType::WhatsNew));
    updated.Go(WindowType::MainSettings);
    updated.Go(WindowType::MainMenu);
    EXPECT_FALSE(UIController::TestNowShownPopup(WindowType::WhatsNew)) << "once";
}
