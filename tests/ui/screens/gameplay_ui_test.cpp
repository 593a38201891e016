// The gameplay screen's ranking, lives and clock, and when pausing the application opens the
// pause popup.
#include "ui/screens/gameplay_ui.h"

#include "core/application_pause_manager.h"
#include "core/persisted_keys.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "match/game_scene_fixture.h"
#include "progression/lives.h"
#include "ui/framework/ui_controller.h"

#include <gtest/gtest.h>

namespace {
using Entry = GameplayUI::RankingEntry;
// The separator handed to ComputeRanking. The expected rows below spell it out, so changing it
// here means changing every row.
const std::string kInter = " mass - ";
}  // namespace

// The rank is one more than the number of bots strictly heavier than the player, so equal bots
// never cost a place. Three rows are expected at most: a player ranked third or lower takes the
// last row with the two heaviest bots above. For mass 10 against 11, 40, 12, 30 and 1, four bots
// are heavier, which gives rank 5 and the rows 40, 30 and 10.
TEST(GameplayRankingTest, RowsFollowThePlayersRank) {
    struct Case {
        const char* what;
        Entry player;
        std::vector<Entry> bots;
        int rank;
        std::vector<std::string> rows;
        // Whether the second and third rows are to be shown. In the cases below a hidden row also
        // has empty text.
        bool row2, row3;
    };
    const std::vector<Case> cases = {
        {"no bots: the player alone in the first row", {10, "Me"}, {}, 1, {"10 mass - Me", "", ""}, false, false},
        {"a tie never pushes the player down", {20, "Me"}, {{20, "A"}, {5, "B"}}, 1,
         {"20 mass - Me", "20 mass - A", "5 mass - B"}, true, true},
        {"second place", {20, "Me"}, {{30, "A"}, {5, "B"}}, 2, {"30 mass - A", "20 mass - Me", "5 mass - B"}, true, true},
        {"rank 5 shows in the third row", {10, "Me"}, {{11, "A"}, {40, "B"}, {12, "C"}, {30, "D"}, {1, "E"}}, 5,
         {"40 mass - B", "30 mass - D", "10 mass - Me"}, true, true},
        {"an earlier bot keeps its place over an equal later one", {1, "Me"}, {{9, "A"}, {9, "B"}, {9, "C"}}, 4,
         {"9 mass - A", "9 mass - B", "1 mass - Me"}, true, true},
        {"one bot, behind", {10, "Me"}, {{3, "A"}}, 1, {"10 mass - Me", "3 mass - A", ""}, true, false},
    };
    for (const Case& c : cases) {
        const GameplayUI::Ranking r = GameplayUI::ComputeRanking(c.player, c.bots, kInter);
        EXPECT_EQ(r.rank, c.rank) << c.what;
        // The rows are copied into a vector so that one comparison covers all three texts and
        // their order, and a failure prints them together.
        EXPECT_EQ(std::vector<std::string>(std::begin(r.rows), std::end(r.rows)), c.rows) << c.what;
        EXPECT_EQ(r.showRow2, c.row2) << c.what;
        EXPECT_EQ(r.showRow3, c.row3) << c.what;
    }
}

TEST(GameplayRankingTest, TimerLabels) {
    EXPECT_EQ(GameplayUI::LivesTimerText(0), "") << "a full set of lives shows no timer";
    // 65 seconds split into 1 minute and 5 seconds, each padded to two digits. 3599 is the last
    // value below a full hour.
    EXPECT_EQ(GameplayUI::LivesTimerText(65), "01:05");
    EXPECT_EQ(GameplayUI::LivesTimerText(3599), "59:59");
    EXPECT_EQ(GameplayUI::ClockText(90.0f), "01:30");
    EXPECT_EQ(GameplayUI::ClockText(0.2f), "00:01") << "the clock rounds up: it reads 0 only at the end";
    // A time below zero is held at zero, so overrunning the end of the match never shows a
    // negative clock.
    EXPECT_EQ(GameplayUI::ClockText(-3.0f), "00:00");
}

namespace {

// The real game scene, past the start-up, with the tutorials already seen.
struct GameWindows : GameScene {
    // The tutorial flags are stored before the first tick, because the start-up frames run with
    // whatever the store then holds. The cast gives null when the gameplay screen is absent or of
    // another type, hence the assertion on gameplay in the tests.
    GameWindows() {
        PersistedKeys::Shown_Tutorial.Set(true);
        PersistedKeys::Shown_Tutorial_Menu.Set(true);
        Tick(120);
        gameplay = dynamic_cast<GameplayUI*>(UIController::GetScreenByWindowType(WindowType::Gameplay));
    }
    void Go(WindowType type) {
        UIController::Show(type);
        Tick(20);
    }
    // Focus is lost and regained with no frame in between. The popup therefore has to come from
    // the focus calls themselves or from the 20 frames after them.
    void PauseApplication() {
        ApplicationPauseManager::Instance()->OnApplicationFocus(false);
        ApplicationPauseManager::Instance()->OnApplicationFocus(true);
        Tick(20);
    }
    GameplayUI* gameplay = nullptr;
};

}  // namespace

TEST(GameplayScreenTest, PausingTheApplicationOpensThePausePopupInClassicOnly) {
    for (GameMode mode : {GameMode::Classic, GameMode::BattleRoyale, GameMode::TimeMode}) {
        // Each mode gets a fresh scene, so a popup opened in Classic cannot be mistaken for one
        // opened by the next mode.
        GameWindows game;
        ASSERT_TRUE(game.gameplay);
        // The mode is set before the gameplay screen is shown, so that the screen opens in the
        // mode under test.
        StaticData::SetCurrentGameMode(mode);
        game.Go(WindowType::Gameplay);
        game.PauseApplication();
        EXPECT_EQ(UIController::TestNowShownPopup(WindowType::Pause), mode == GameMode::Classic)
            << "mode " << static_cast<int>(mode);
    }
    GameWindows game;
    StaticData::SetCurrentGameMode(GameMode::Classic);
    game.Go(WindowType::Gameplay);
    // Same mode and same pause as the Classic pass above. Only the continue offer lying over the
    // gameplay screen differs, so it alone accounts for the missing popup.
    game.Go(WindowType::Resurrection);
    game.PauseApplication();
    EXPECT_FALSE(UIController::TestNowShownPopup(WindowType::Pause)) << "not over the continue offer";
}

TEST(GameplayScreenTest, HeartsShowTheLivesLeft) {
    GameWindows game;
    ASSERT_TRUE(game.gameplay);
    // Spells the row of hearts as one letter per image, F for the full sprite and E for any other.
    // It reads the live images, so every call gives the present state.
    const auto hearts = [&] {
        std::string shown;
        for (const auto& heart : game.gameplay->heartImages)
            shown += heart->sprite == engine::ui::SpriteLibrary::Find("heart") ? 'F' : 'E';
        return shown;
    };
    EXPECT_EQ(hearts(), "FFFFF");
    Lives* lives = Lives::Instance();
    ASSERT_TRUE(lives);
    // No frame is ticked between using the lives and reading the hearts, so the images must be
    // refreshed within UseLife itself. Five less three leaves FF.
    for (int i = 0; i < 3; ++i) lives->UseLife();
    EXPECT_EQ(hearts(), "FFEEE");
    lives->UseLife();
    lives->UseLife();
    // Two lives were left, so this third call finds none. It must leave the hearts empty.
    lives->UseLife();
    EXPECT_EQ(hearts(), "EEEEE") << "no life left: every heart empty";
    EXPECT_EQ(game.gameplay->timerText->text(), "15:00") << "the refill countdown shows beside the hearts";
    // Ends the running countdown at once and brings exactly one life, not a full set.
    lives->FastForwardTimer();
    EXPECT_EQ(hearts(), "FEEEE") << "the rewarded life";
}
