#pragma once
// The window controller: the one scene component that owns every screen and popup. It shows one
// screen at a time (the old one fades out, then the new one fades in), keeps the open popups on a
// stack, and attaches to every window's show and hide events the game-wide reactions of entering
// or leaving it: game time, the global audio pause, the camera's projection, the menu backdrops,
// music, the clean-up after a match and the tutorial chains.
//
// The registry is set in the game scene by window type:
//
//   { "type": "UIController",
//     "screenSetups": [ { "type": "MainMenu", "screen": "MainMenu" }, ... ],
//     "popupSetups":  [ { "type": "Pause", "popup": "Pause" }, ... ] }
//
// Every other part of the game opens windows only with UIController::Show(type) and closes
// popups only with UIController::HidePopup(). Reactions that reach subsystems built above the
// framework (the match loader, the camera, music) go through Hooks, filled by the game.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "ui/framework/window_type.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class AudioComponent;

namespace engine {
class Camera;
class ConfigReader;
class GameObject;
class TemplateContext;
}  // namespace engine

namespace Common::UI {
class UICanvasGroup;
class UIPopup;
}  // namespace Common::UI

class UIController final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "UIController";
    static constexpr const char* ThisUpdateCode = "City_Update";

    struct ScreenSetup {
        WindowType type = WindowType::MainMenu;
        engine::Ref<Common::UI::UICanvasGroup> screen;
    };
    struct PopupSetup {
        WindowType type = WindowType::MainMenu;
        engine::Ref<Common::UI::UICanvasGroup> popup;
    };

    /// What the controller's reactions need from the game above the framework.
    struct Hooks {
        std::function<void()> shutDownMatch;                 // the match loader's shutdown
        std::function<void(bool)> setCameraFollow;           // the gameplay camera follows the pig
        std::function<void(const std::vector<AudioComponent*>& except)> stopAllMusic;
        std::function<void()> hideMenuPigs;                  // the menu's preview pigs
        std::function<void()> listenToSkinAchievements;
        std::function<void(bool)> setSignInPolling;
        std::function<void()> showAdsAfterFakeLoading;
    };
    static Hooks& hooks();

    float screenShowTime = 0.1f;
    float screenHideTime = 0.1f;
    engine::Ref<engine::GameObject> mainBackground;
    std::vector<ScreenSetup> screenSetups;
    std::vector<PopupSetup> popupSetups;
    engine::Ref<AudioComponent> mainMenuMusic;
    engine::Ref<engine::Camera> mainCamera;

    engine::Ref<Common::UI::UICanvasGroup> nowShownScreen;
    engine::Ref<Common::UI::UICanvasGroup> previouslyShownScreen;
    WindowType previouslyWindowType = WindowType::MainMenu;
    engine::Ref<Common::UI::UICanvasGroup> NextScreen;
    std::vector<engine::Ref<Common::UI::UICanvasGroup>> popupsStack;
    bool cleanedUpAfterGameplay = true;

    /// The controller of the active scene, looked up on first use and again once destroyed;
    /// nullptr when the scene has none (it is never created).
    static UIController* Instance();

    /// Opens the window registered under `type` (a screen or a popup).
    static void Show(WindowType type);
    /// Closes the topmost popup.
    static void HidePopup();
    /// Shows the screen most recently hidden again (settings and shop go back this way).
    static void ShowPreviousScreen();
    static bool IsPreviouslyShowScreen();
    static WindowType GetPreviousScreenType();
    static bool TestNowShownScreen(const Common::UI::UICanvasGroup& screen);
    static bool TestNowShownScreen(WindowType type);
    static bool TestPreviouslyShownScreen(const Common::UI::UICanvasGroup& screen);
    static bool TestPreviouslyShownScreen(WindowType type);
    /// The popup is the top of the stack (one covered by another popup does not count).
    static bool TestNowShownPopup(const Common::UI::UICanvasGroup& popup);
    static bool TestNowShownPopup(WindowType type);
    static bool TestNowShown(WindowType type);
    /// Closes the top popup when it is this one; false otherwise.
    static bool TestAndHidePopup(const Common::UI::UIPopup& popup);
    static bool TestAndHidePopup(WindowType type);
    static Common::UI::UICanvasGroup* GetScreenByWindowType(WindowType type);
    /// Some screen or popup is registered under the type.
    static bool IsRegistered(WindowType type);
    /// The type a window is registered under (screens first), if any.
    static std::optional<WindowType> TypeOf(const Common::UI::UICanvasGroup& window);

    /// The persisted tutorial flags (written only by the controller's own reactions).
    static bool HasShownTutorial();
    static bool HasShownTutorialDeath();
    static bool HasShownTutorialMenu();

    /// Every window that started to show, in order, by type (the runner's report).
    static engine::Event<WindowType>& OnWindowShown();
    /// Every Show request since the last reset, in order, whether or not a controller took it
    /// (tests of code that opens windows in scenes without them).
    static const std::vector<WindowType>& ShownHistory() { return s_requested; }
    static void ResetHistory() { s_requested.clear(); }

    void ShowScreen(Common::UI::UICanvasGroup& screen);
    void ShowPopup(Common::UI::UICanvasGroup& popup);
    void HidePopup(Common::UI::UICanvasGroup& popup);
    void CleanUpAfterGameplay();

    void Start() override;
    void OnDestroy() override;
    /// Fields: screenShowTime, screenHideTime, mainBackground, mainMenuMusic, mainCamera (paths),
    /// screenSetups [{type, screen}], popupSetups [{type, popup}]; a type is a member name or its
    /// number. A type registered twice, or a window object with no window component, is an error
    /// naming the file and the entry.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    enum class Flag { Tutorial, Death, Menu };
    void Init();
    void ShowWindow(WindowType type);
    void HideTopPopup();
    void GoToPreviousScreen();
    void SubscribeScreen(Common::UI::UICanvasGroup& screen, WindowType type);
    void AttachClickSounds();
    void SubscribePopup(Common::UI::UICanvasGroup& popup, WindowType type);
    void SubscribeReactions(Common::UI::UICanvasGroup& window, WindowType type);
    /// Some screen entry of that type is this screen.
    bool IsScreenOfType(const Common::UI::UICanvasGroup* screen, WindowType type) const;
    void SetProjection(bool orthographic);
    void SetBackground(bool on);
    void StopAllMusic(bool keepMenuMusic);
    bool ReadFlag(Flag flag);
    void WriteFlag(Flag flag, bool value);

    std::optional<bool> m_tutorial;
    std::optional<bool> m_tutorial_death;
    std::optional<bool> m_tutorial_menu;
    bool m_initialLoadingShownBefore = false;
    bool m_clickSoundsAttached = false;

    static inline std::vector<WindowType> s_requested;
};
