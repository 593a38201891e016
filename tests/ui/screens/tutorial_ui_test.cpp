// The tutorial pages: a page's next control shows only once the page is fully shown, only then
// do the next control or the back key close it, and each chain is shown once.
#include "ui/screens/tutorial_ui.h"

#include "core/persisted_keys.h"
#include "runner/ui_driver.h"
#include "ui/framework/ui_controller.h"

#include "ui/screens/screens_game.h"

#include <gtest/gtest.h>

namespace {

struct MenuTutorial : ScreensGame {
    MenuTutorial() {
        PersistedKeys::Shown_Tutorial.Set(true);  // the first match was played
        for (int f = 0; f < 600 && !UIController::TestNowShownPopup(WindowType::Tutorial_4_1); ++f) Frames(1);
    }
    // The page on top of the popups.
    TutorialUI* TopPage() {
        const auto& stack = UIController::Instance()->popupsStack;
        return stack.empty() ? nullptr : dynamic_cast<TutorialUI*>(stack.back().Get());
    }
    bool NextShowing(const char* page) {
        engine::GameObject* next = UiDriver::FindElement(scene, std::string(page) + "/Panel/ButtonNext");
        return next && next->activeInHierarchy();
    }
};

}  // namespace

TEST(TutorialUITest, APageClosesOnlyOnceFullyShownAndTheMenuChainShowsOnce) {
    MenuTutorial game;
    ASSERT_TRUE(UIController::TestNowShownPopup(WindowType::Tutorial_4_1)) << "the menu tutorial follows the first match";
    TutorialUI* first = game.TopPage();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsPassed());
    EXPECT_FALSE(game.NextShowing("Tutorial_4_1")) << "no next control while the page is still coming in";
    first->ButtonNext();  // the back key, too early
    game.Frames(30);
    EXPECT_TRUE(UIController::TestNowShownPopup(WindowType::Tutorial_4_1)) << "an early back leaves the page open";
    EXPECT_TRUE(first->IsPassed());
    EXPECT_TRUE(game.NextShowing("Tutorial_4_1"));

    for (const char* page : {"Tutorial_4_1", "Tutorial_4_2", "Tutorial_4_3"}) {
        ASSERT_EQ(WindowTypeName(*UIController::TypeOf(*UIController::Instance()->popupsStack.back())), page);
        game.Frames(30);
        game.driver.Tap(*UiDriver::FindElement(game.scene, std::string(page) + "/Panel/ButtonNext"));
        game.Frames(30);
    }
    EXPECT_TRUE(UIController::Instance()->popupsStack.empty());
    EXPECT_TRUE(PersistedKeys::Shown_Tutorial_Menu.Get());
    UIController::Show(WindowType::MainMenu);
    game.Frames(60);
    EXPECT_TRUE(UIController::Instance()->popupsStack.empty()) << "the menu tutorial is shown once";
}
