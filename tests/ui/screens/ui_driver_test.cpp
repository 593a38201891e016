// The UI driver presses the real interface through the pointer, in-process.
#include "runner/ui_driver.h"

#include "core/persisted_keys.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "ui/framework/ui_controller.h"

#include "ui/screens/screens_game.h"

#include <gtest/gtest.h>

namespace {

// Both tutorials are marked as shown before the first frame, so no tutorial page covers the main
// menu the tests start from.
struct DrivenGame : ScreensGame {
    DrivenGame() {
        PersistedKeys::Shown_Tutorial.Set(true);
        PersistedKeys::Shown_Tutorial_Menu.Set(true);
        Frames(120);  // start-up, then the main menu
    }
    // Hides the Tap of ScreensGame. It asserts only that the element exists, not that it is
    // active, and lets 30 frames pass whatever tapFrames says.
    void Tap(const std::string& path) {
        engine::GameObject* element = UiDriver::FindElement(scene, path);
        ASSERT_TRUE(element) << path;
        driver.Tap(*element);
        Frames(30);
    }
};

}  // namespace

TEST(UiDriverTest, PressesGoThroughThePointerToTheButtons) {
    DrivenGame game;
    ASSERT_TRUE(UIController::TestNowShownScreen(WindowType::MainMenu));
    game.Tap("MainMenu/ButtonSettings");
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::MainSettings));

    // The language switch: every label follows, and the choice is kept.
    engine::GameObject* back = UiDriver::FindElement(game.scene, "MainSettings/ButtonClose/Label");
    // The same label object is kept through both language changes, so its text must change in
    // place.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetComponent<engine::ui::Text>()->text(), "Back");
    game.Tap("MainSettings/Language/LangKO");
    EXPECT_EQ(back->GetComponent<engine::ui::Text>()->text(), "뒤로");
    EXPECT_EQ(PersistedKeys::Chosen_Language.Get(), "KO");
    // The search returns the button itself, not the child label that holds the matching text.
    EXPECT_EQ(UiDriver::FindByText(game.scene, "뒤로"), UiDriver::FindElement(game.scene, "MainSettings/ButtonClose"));
    game.Tap("MainSettings/Language/LangEN");
    EXPECT_EQ(back->GetComponent<engine::ui::Text>()->text(), "Back");

    game.Tap("MainSettings/ButtonClose");
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::MainMenu)) << "settings go back where they came from";
    // A text shown nowhere gives null and not some nearest match.
    EXPECT_EQ(UiDriver::FindByText(game.scene, "Nothing reads this"), nullptr);
}

TEST(UiDriverTest, TheBackKeyOnTheMenuAsksBeforeQuitting) {
    DrivenGame game;
    // The press and the release each need their own input frame and tick. They are set directly
    // because Frames feeds only the pointer.
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    game.scene.Tick(GameScene::kStep);
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    game.scene.Tick(GameScene::kStep);
    game.Frames(30);
    EXPECT_TRUE(UIController::TestNowShownPopup(WindowType::Exit));
    // Closing the question must leave the menu underneath as it was, which the last two checks
    // confirm.
    game.Tap("Exit/Panel/ButtonClose");
    EXPECT_FALSE(UIController::TestNowShownPopup(WindowType::Exit));
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::MainMenu));
}
