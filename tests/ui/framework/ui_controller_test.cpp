// The window controller: one screen at a time, the popup stack, and the game-wide reactions of
// entering and leaving windows.
#include "ui/framework/ui_controller.h"

#include "core/persisted_keys.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "ui/framework/ui_canvas_group.h"
#include "ui/framework/ui_popup.h"
#include "ui/framework/ui_test_scene.h"

#include <gtest/gtest.h>

using Common::UI::ShowHideEvent;
using Common::UI::UICanvasGroup;
using Common::UI::UIPopup;

namespace {

// Counts how often a screen begins to show. A request that is replaced before its turn leaves the
// count untouched, which the tests use to tell a skipped screen from one shown briefly.
class CountingScreen : public Common::UI::UIEscapeableCanvasGroup {
public:
    int shows = 0;
    void CustomReactions(ShowHideEvent event) override {
        UIEscapeableCanvasGroup::CustomReactions(event);
        if (event == ShowHideEvent::BeforeShow) ++shows;
    }
};

// A controller with six screens and three popups, each made on the canvas, registered under its
// type and kept in a map for the tests. Types left out, such as Victory, count as not set up.
struct ControllerScene : UiTestScene {
    ControllerScene() {
        engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        controller = &canvas->AddComponent<UIController>();
        controller->mainCamera = camera;
        // The assignment inside the braces creates the window, files it in the map and hands the
        // same pointer to the controller. All of this has to be done before the first Tick, which
        // starts the controller.
        for (WindowType type : {WindowType::InitialFakeLoading, WindowType::MainMenu, WindowType::MainLevelLoading,
                                WindowType::PreGameplay, WindowType::Gameplay, WindowType::GameOver})
            controller->screenSetups.push_back({type, screens[type] = &Window<CountingScreen>(WindowTypeName(type))});
        for (WindowType type : {WindowType::Pause, WindowType::Exit, WindowType::Tutorial_1})
            controller->popupSetups.push_back({type, popups[type] = &Window<UIPopup>(WindowTypeName(type))});
        // The hooks are shared by the whole process, so leftovers of an earlier test are dropped
        // before this scene installs its own.
        UIController::hooks() = {};
        UIController::hooks().shutDownMatch = [this] { ++shutDowns; };
        Tick();  // the controller starts: the start-up screen shows at once
    }
    // The installed hook points to this object, so it must be gone before the object is.
    ~ControllerScene() { UIController::hooks() = {}; }

    /// Shows a screen and waits out the switch (0.1 s out, 0.1 s in).
    void Go(WindowType type) {
        UIController::Show(type);
        TickSeconds(0.3);
    }

    engine::Camera* camera = nullptr;
    UIController* controller = nullptr;
    // These pointers do not own the windows; the scene in the base class holds the objects they
    // belong to.
    std::map<WindowType, CountingScreen*> screens;
    std::map<WindowType, UIPopup*> popups;
    // Goes up by one each time the controller asks for a match to be shut down.
    int shutDowns = 0;
};

}  // namespace

TEST(UIControllerTest, OneScreenAtATimeAndOnlyTheLastRequestShows) {
    ControllerScene ui;
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::InitialFakeLoading)) << "shown at start, no fade";
    EXPECT_EQ(ui.screens[WindowType::InitialFakeLoading]->CanvasGroup().alpha, 1.0f);

    UIController::Show(WindowType::MainMenu);
    // No frame runs between the two requests, so the fade-out begun by the first is still going
    // on.
    UIController::Show(WindowType::MainLevelLoading);  // within the fade-out: replaces the request
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::InitialFakeLoading)) << "current until the next shows";
    ui.TickSeconds(0.3);
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::MainLevelLoading));
    EXPECT_EQ(ui.screens[WindowType::MainMenu]->shows, 0) << "the first request never showed";
    // The screen that was only requested does not enter the history either: the previous one is
    // the last that was really shown.
    EXPECT_EQ(UIController::GetPreviousScreenType(), WindowType::InitialFakeLoading);

    ui.Go(WindowType::MainLevelLoading);
    EXPECT_EQ(ui.screens[WindowType::MainLevelLoading]->shows, 2) << "showing the current screen shows it again";
}

TEST(UIControllerTest, PopupsStackOverScreensAndOnlyTheTopCountsAsShown) {
    ControllerScene ui;
    // Without this flag the first entry into Gameplay would open the tutorial popup, which stops
    // time and occupies the stack this test looks at.
    PersistedKeys::Shown_Tutorial.Set(true);
    ui.Go(WindowType::Gameplay);
    UIController::Show(WindowType::Pause);
    ui.TickSeconds(0.3);
    EXPECT_TRUE(UIController::TestNowShown(WindowType::Pause));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause popup stops game time";
    UIController::Show(WindowType::Exit);
    ui.TickSeconds(0.3);
    EXPECT_FALSE(UIController::TestNowShown(WindowType::Pause)) << "covered by the exit popup";
    // Only the top popup can be hidden this way. Pause lies under Exit, so the call returns false
    // and changes nothing; the same call for Exit succeeds and leaves Pause on top.
    EXPECT_FALSE(UIController::TestAndHidePopup(WindowType::Pause));
    EXPECT_TRUE(UIController::TestAndHidePopup(WindowType::Exit));
    ui.TickSeconds(0.3);
    // Closes whatever is on top, by now the pause popup, and with it goes the reason for game time
    // to stand still.
    UIController::HidePopup();
    ui.TickSeconds(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "time runs again once the pause popup has gone";
    EXPECT_TRUE(ui.controller->popupsStack.empty());

    // A screen switch leaves an open popup alone.
    UIController::Show(WindowType::Pause);
    // The popup has to survive the whole switch, from Gameplay fading out to GameOver fading in.
    ui.Go(WindowType::GameOver);
    EXPECT_TRUE(UIController::TestNowShownPopup(WindowType::Pause));
}

TEST(UIControllerTest, APopupIsStackedOnceAndHidingOneRemovesThatOne) {
    ControllerScene ui;
    PersistedKeys::Shown_Tutorial.Set(true);
    ui.Go(WindowType::Gameplay);
    // Shown again while open (two unlocks in one frame, say): still one entry, and one hide empties it.
    UIController::Show(WindowType::Exit);
    UIController::Show(WindowType::Exit);
    ui.TickSeconds(0.3);
    // A second entry would need a second hide, and the popup would still count as open after the
    // first.
    EXPECT_EQ(ui.controller->popupsStack.size(), 1u);
    UIController::HidePopup();
    ui.TickSeconds(0.3);
    EXPECT_TRUE(ui.controller->popupsStack.empty());

    // A covered popup that closes itself leaves the one over it on top.
    UIController::Show(WindowType::Pause);
    ui.TickSeconds(0.3);
    UIController::Show(WindowType::Exit);
    ui.TickSeconds(0.3);
    // The window is hidden directly and not through the controller, so the controller has to
    // notice the hide itself. It must then remove this entry, not simply the top one, or Exit
    // would vanish from the stack while still visible.
    ui.popups[WindowType::Pause]->Hide(0.0f);
    ui.TickSeconds(0.3);
    EXPECT_TRUE(UIController::TestNowShownPopup(WindowType::Exit));
    EXPECT_EQ(ui.controller->popupsStack.size(), 1u);
}

TEST(UIControllerTest, EnteringAndLeavingPlaySetsTimeAudioCameraAndCleansUpOnce) {
    ControllerScene ui;
    PersistedKeys::Shown_Tutorial.Set(true);
    // Both tutorials are marked as seen, so that no popup stops time or covers a screen during the
    // walk through the menu and the match.
    PersistedKeys::Shown_Tutorial_Menu.Set(true);
    ui.Go(WindowType::MainMenu);
    EXPECT_FALSE(ui.camera->orthographic) << "menus are seen in perspective";
    // The hook may already have been called on the way to the menu, so the later counts are
    // compared with this value and not with zero.
    const int menuShutDowns = ui.shutDowns;
    ui.Go(WindowType::MainLevelLoading);
    // Leaving for the loading screen clears the mark, which lets the next exit from play clean up
    // again.
    EXPECT_FALSE(ui.controller->cleanedUpAfterGameplay);
    ui.Go(WindowType::PreGameplay);
    EXPECT_TRUE(ui.camera->orthographic);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "a loaded match waits with time stopped";
    EXPECT_TRUE(engine::Audio::paused());
    ui.Go(WindowType::Gameplay);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Audio::paused());

    ui.Go(WindowType::GameOver);
    EXPECT_TRUE(ui.controller->cleanedUpAfterGameplay);
    EXPECT_FALSE(ui.camera->orthographic);
    // One call for the match that ended: from the baseline n the count is n + 1.
    EXPECT_EQ(ui.shutDowns, menuShutDowns + 1) << "the result screen cleans up after the match";
    ui.Go(WindowType::MainMenu);
    // Entering the menu makes a call of its own, giving n + 2. A clean-up repeated here would show
    // as n + 3.
    EXPECT_EQ(ui.shutDowns, menuShutDowns + 2) << "the clean-up is skipped, the menu's own shutdown is not";
}

TEST(UIControllerTest, TheFirstGameplayShowsTheTutorialOnceAndItsFlagIsWrittenOnce) {
    ControllerScene ui;
    // Neither tutorial flag is set in this test, so the first entry into play has to bring up the
    // popup.
    ui.Go(WindowType::Gameplay);
    EXPECT_TRUE(UIController::TestNowShownPopup(WindowType::Tutorial_1));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    UIController::HidePopup();
    // The flag and the running of time are checked only after the popup has had its time to close.
    ui.TickSeconds(0.3);
    EXPECT_TRUE(UIController::HasShownTutorial());
    EXPECT_TRUE(PersistedKeys::Shown_Tutorial.Get());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Play is entered a second time in the same session, now with the flag stored.
    ui.Go(WindowType::Gameplay);
    EXPECT_FALSE(UIController::TestNowShownPopup(WindowType::Tutorial_1)) << "shown once only";
}

TEST(UIControllerTest, MisuseIsReportedAndChangesNothing) {
    ControllerScene ui;
    engine::LogCapture log;
    // Victory is a known type that the fixture does not register, so the message can give its
    // name.
    UIController::Show(WindowType::Victory);
    EXPECT_TRUE(log.Contains("Не настроено окно: \"Victory\""));
    // 77 has no name to print, so the message carries the number itself, and the lookup must cope
    // with a value outside the named types.
    UIController::Show(static_cast<WindowType>(77));
    EXPECT_TRUE(log.Contains("Не настроено окно: \"77\""));
    UIController::HidePopup();
    EXPECT_TRUE(log.Contains("Попытка закрыть попап при пустом стеке"));
    // After two refused requests and a hide on an empty stack, the start-up screen is still the
    // current one.
    EXPECT_TRUE(UIController::TestNowShownScreen(WindowType::InitialFakeLoading));
}

TEST(UIControllerTest, ARegistryWithAMissingWindowOrATypeTwiceFailsAtLoad) {
    UiTestScene ui;
    // Builds a prefab whose root carries the controller with the given registry and whose one
    // child is a window called "Menu". A registry that names "Menu" therefore resolves, while
    // "Nowhere" has nothing to match.
    const auto load = [](nlohmann::json registry) {
        nlohmann::json controller = registry;
        controller["type"] = "UIController";
        nlohmann::json menu = {{"name", "Menu"}, {"components", nlohmann::json::array({{{"type", "UICanvasGroup"}}})}};
        nlohmann::json tree = {{"name", "UI"},
                               {"components", nlohmann::json::array({controller})},
                               {"children", nlohmann::json::array({menu})}};
        engine::Instantiate(engine::Prefabs::FromJson("UI/Test", tree));
    };
    try {
        load({{"screenSetups", {{{"type", "MainMenu"}, {"screen", "Nowhere"}}}}});
        // Reached only if loading did not throw. FAIL records the failure and returns from the
        // test, so it cannot end up in the handler below.
        FAIL() << "a missing window loaded";
    } catch (const engine::AssetError& e) {
        // The message has to name both the prefab and the window that was not found, so that the
        // faulty data can be located from the text alone.
        EXPECT_NE(std::string(e.what()).find("UI/Test"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
    }
    try {
        // Both entries point to a window that exists, so the repeated type is the only thing
        // wrong. The two lists share one set of types: a screen's type may not serve a popup as
        // well.
        load({{"screenSetups", {{{"type", "MainMenu"}, {"screen", "Menu"}}}},
              {"popupSetups", {{{"type", "MainMenu"}, {"popup", "Menu"}}}}});
        FAIL() << "a type registered twice loaded";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("registered twice"), std::string::npos) << e.what();
        // The later entry is the one reported, by its list and its index counted from zero.
        EXPECT_NE(std::string(e.what()).find("popupSetups[0]"), std::string::npos) << e.what();
    }
}
