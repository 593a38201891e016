// Windows: the order of the show and hide events, fades in unscaled time, the back key.
#include "ui/framework/popup_animation.h"
#include "ui/framework/ui_canvas_group.h"
#include "ui/framework/ui_dialog.h"
#include "ui/framework/ui_escapeable_canvas_group.h"
#include "ui/framework/ui_popup.h"
#include "ui/framework/ui_test_scene.h"

#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

using Common::UI::ShowHideEvent;
using Common::UI::ShowHideEventName;

namespace {

// Records subscribers ("sub:") and its own reactions ("own:") in the order they run.
class RecordingWindow : public Common::UI::UIEscapeableCanvasGroup {
public:
    // Null until Record sets it, and while it is null the window's own reactions are not recorded.
    std::vector<std::string>* log = nullptr;
    int escapes = 0;
    // When set, EscapeMethod puts the window back on the escape stack each time it takes the key.
    bool reconnect = false;
    void CustomReactions(ShowHideEvent event) override {
        // The base reaction runs first, so an "own:" entry appears only after the framework's own
        // work for that event is done.
        UIEscapeableCanvasGroup::CustomReactions(event);
        if (log) log->push_back(std::string("own:") + ShowHideEventName(event));
    }
    void EscapeMethod() {
        // Taking the key removes a window that is not repeatable from the stack; reconnecting
        // inside the handler is what lets it receive the next press.
        if (reconnect) ReconnectToEscape();
        ++escapes;
    }
};

// Each subscription copies its event, since the loop variable changes, but refers to the log,
// which must therefore exist whenever the window raises events.
void Record(RecordingWindow& window, std::vector<std::string>& log) {
    window.log = &log;
    for (ShowHideEvent e : {ShowHideEvent::BeforeShow, ShowHideEvent::AfterShow, ShowHideEvent::BeforeHide,
                            ShowHideEvent::AfterHide})
        window.Subscribe(e, [&log, e] { log.push_back(std::string("sub:") + ShowHideEventName(e)); });
}

}  // namespace

TEST(ShowHideTest, InstantAndTweenedTransitionsRaiseTheirEventsInOrder) {
    UiTestScene ui;
    auto& window = ui.Window<RecordingWindow>("Window");
    std::vector<std::string> log;
    Record(window, log);

    // A time of zero finishes inside the call: all four entries are there without a single tick,
    // each subscriber ahead of the window's own reaction.
    window.Show(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"sub:BeforeShow", "own:BeforeShow", "sub:AfterShow", "own:AfterShow"}));
    EXPECT_EQ(window.CanvasGroup().alpha, 1.0f);
    EXPECT_TRUE(window.CanvasGroup().interactable);

    // A hide cut short by a show never finishes: only the show's After event follows.
    log.clear();
    window.Hide(0.2f);
    // No frame passes between the two calls, so the hide is cut off right after its Before event
    // and AfterHide must not turn up later.
    window.Show(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"sub:BeforeHide", "own:BeforeHide", "sub:BeforeShow", "own:BeforeShow"}));
    // Fades run in unscaled time: they finish while game time stands still.
    engine::Time::SetTimeScale(0.0f);
    // Twice the 0.2 s of the fade, so it is over whatever the frame rounding. With the time scale
    // at zero, a fade in game time would not have moved at all.
    ui.TickSeconds(0.4);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"sub:BeforeHide", "own:BeforeHide", "sub:BeforeShow", "own:BeforeShow",
                                             "sub:AfterShow", "own:AfterShow"}));
    EXPECT_FLOAT_EQ(window.CanvasGroup().alpha, 1.0f);

    log.clear();
    window.Hide(0.1f);
    EXPECT_FALSE(window.CanvasGroup().interactable) << "a hiding window takes no input at once";
    EXPECT_FALSE(window.CanvasGroup().blocksRaycasts);
    ui.TickSeconds(0.2);
    // The window's own reaction follows the subscribers, so it is the last entry once the hide has
    // finished.
    EXPECT_EQ(log.back(), "own:AfterHide");
    EXPECT_FLOAT_EQ(window.CanvasGroup().alpha, 0.0f);
}

TEST(ShowHideTest, APopupWithAnAnimationUsesItsTimeAndWarnsOnce) {
    UiTestScene ui;
    auto& popup = ui.Window<Common::UI::UIPopup>("Popup");
    auto& animation = popup.gameObject().AddComponent<Common::UI::PopupAnimationScale>();
    animation.scaleTarget = popup.transform();
    animation.showParams.time = 0.3f;
    animation.showParams.scale = engine::Vector3(0.5f);
    engine::LogCapture log;
    popup.Show(0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "an instant show keeps its time";
    popup.Hide(0.0f);
    // The 0.5 s passed here differs from the animation's 0.3 s, and the animation wins. At 0.4 s
    // in all the popup must be fully visible, which a 0.5 s fade would not yet be.
    popup.Show(0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("UIPopup Show() ignored \"time\" parameter"));
    ui.TickSeconds(0.2);
    EXPECT_LT(popup.CanvasGroup().alpha, 1.0f) << "still showing at 0.2 s of the animation's 0.3 s";
    ui.TickSeconds(0.2);
    EXPECT_FLOAT_EQ(popup.CanvasGroup().alpha, 1.0f);
    EXPECT_NEAR(popup.transform().localScale().x, 1.0f, 1e-4f) << "back at its resting scale";
}

TEST(EscapeTest, TheBackKeyGoesToTheLatestWindowThenTheOneBelow) {
    UiTestScene ui;
    // Registration ties the class to the method that the back key calls, so it comes before the
    // first press.
    EscapeMethodAttribute::Register<RecordingWindow>(&RecordingWindow::EscapeMethod);
    auto& first = ui.Window<RecordingWindow>("First");
    auto& second = ui.Window<RecordingWindow>("Second");
    ui.PressBack();  // nothing is shown: nothing happens
    first.Show(0.0f);
    second.Show(0.0f);
    // The stack holds First below Second. This press takes Second off, the next one reaches First,
    // and a third finds the stack empty.
    ui.PressBack();
    EXPECT_EQ(second.escapes, 1);
    EXPECT_EQ(first.escapes, 0);
    ui.PressBack();
    EXPECT_EQ(first.escapes, 1) << "the second left the stack when it took the key";
    ui.PressBack();
    EXPECT_EQ(first.escapes + second.escapes, 2) << "an empty stack takes the key and does nothing";
}

TEST(EscapeTest, RepeatableAndReconnectingWindowsKeepTheKey) {
    UiTestScene ui;
    EscapeMethodAttribute::Register<RecordingWindow>(&RecordingWindow::EscapeMethod);
    auto& below = ui.Window<RecordingWindow>("Below");
    auto& repeatable = ui.Window<RecordingWindow>("Repeatable");
    // A repeatable window keeps its place after taking the key, so both presses land on it and the
    // one below gets none.
    repeatable.IsEscapeRepeatable = true;
    below.Show(0.0f);
    repeatable.Show(0.0f);
    ui.PressBack();
    ui.PressBack();
    EXPECT_EQ(repeatable.escapes, 2);
    EXPECT_EQ(below.escapes, 0);
    // Hiding removes the window from the escape stack, which uncovers the one below for the next
    // two presses.
    repeatable.Hide(0.0f);
    below.reconnect = true;
    ui.PressBack();
    ui.PressBack();
    EXPECT_EQ(below.escapes, 2) << "an escape method that reconnects gets the next key too";
}

TEST(EscapeTest, ADialogsEscapeOptionAnswersTheBackKey) {
    UiTestScene ui;
    auto& dialog = ui.Window<Common::UI::UIDialog>("Dialog");
    int yes = 0, no = 0;
    // The last value of each option marks the one that the back key picks: here No, so only its
    // callback runs.
    dialog.Define("Watch a video?", {{Common::UI::UIDialog::OptionType::Yes, [&] { ++yes; }, false},
                                     {Common::UI::UIDialog::OptionType::No, [&] { ++no; }, true}});
    dialog.Show(0.0f);
    ui.PressBack();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
}
