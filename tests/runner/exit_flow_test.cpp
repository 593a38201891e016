// The exit question through the whole game: confirmed during a match it leaves for the main
// menu; confirmed on the main menu it quits the game.
#include "core/persisted_keys.h"
#include "engine/runtime/runtime.h"
#include "ui/framework/ui_controller.h"

#include "game_in_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(ExitFlowTest, ConfirmingLeavesAMatchForTheMenuAndQuitsFromTheMenu) {
    GameInTest game("exit_flow");
    PersistedKeys::Shown_Tutorial.Set(true);
    PersistedKeys::Shown_Tutorial_Menu.Set(true);
    game.Run(R"([{"until": "MainMenu", "timeout": 20}, {"tapText": "Play"}, {"until": "PreGameplay", "timeout": 30},
                 {"tap": "PreGameplay/Bottom/Classic/ButtonStart"}, {"until": "Gameplay", "timeout": 10}])");
    // What the back key does in a match.
    UIController::Show(WindowType::Exit);
    game.Run(R"([{"until": "Exit", "timeout": 5}, {"tap": "Exit/Panel/ButtonConfirm"}, {"until": "MainMenu", "timeout": 10}])");
    EXPECT_TRUE(game.runtime->Step()) << "leaving a match does not quit";

    game.Run(R"([{"wait": 0.5}, {"tap": "MainMenu/ButtonExit"}, {"until": "Exit", "timeout": 5}])");
    EXPECT_TRUE(game.runtime->Step());
    // The script stops on the game's quit.
    try {
        game.Run(R"([{"tap": "Exit/Panel/ButtonConfirm"}, {"wait": 1}])");
        ADD_FAILURE() << "confirmed on the main menu, the game quits";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("the game quit"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(game.runtime->Step());
}
