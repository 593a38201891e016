#pragma once
// What the result screens tell the daily quests and the achievements when they show: a classic
// level won (and the pig growing a stage with it), a battle royale won, a time match won, the
// main menu shown after the seasonal event (save_christmas). One
// listener on the window controller's shows keeps these reports out of the screens' own code,
// so each ending is reported once however a screen is reached.
//
//   { "type": "ProgressReports" }   (on a long-lived object of the game scene)
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui/framework/window_type.h"

class ProgressReports : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ProgressReports";

    void Awake() override;
    void OnDestroy() override;

    /// The reports of a window that starts to show.
    static void OnWindowShown(WindowType type);

private:
    engine::Subscription m_shown;
};
