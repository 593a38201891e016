#pragma once
// The window controller: the one way to open a screen or popup and to close the top popup.
// For now it only records what was asked (the registry of windows and their reactions come with
// the screens), so gameplay code can already open windows and tests can see which.
#include "engine/core/event.h"
#include "ui/framework/window_type.h"

#include <vector>

class UIController {
public:
    static void Show(WindowType type);
    /// Raised by Show with the window asked for (the match runner watches for the ending).
    static engine::Event<WindowType>& OnShow() {
        static engine::Event<WindowType> event;
        return event;
    }
    static void HidePopup();

    /// The persisted tutorial flags.
    static bool HasShownTutorial();
    static bool HasShownTutorialDeath();
    static bool HasShownTutorialMenu();

    /// Windows asked for since the last reset, in order (tests).
    static const std::vector<WindowType>& ShownHistory() { return s_shown; }
    static int hiddenPopupCount() { return s_hidden; }
    static void ResetHistory() {
        s_shown.clear();
        s_hidden = 0;
    }

private:
    static inline std::vector<WindowType> s_shown;
    static inline int s_hidden = 0;
};
