#pragma once
// Reports that belong to no single screen: the seasonal gifts are checked whenever the main menu
// shows (the save_christmas achievement). The result screens report their own endings (levels,
// battle-royale and time-mode wins), once per match, as they award them.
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
