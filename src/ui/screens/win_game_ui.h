#pragma once
// The short victory moment after a won match; after its delay (or a tap) the mode's result
// screen follows.
#include "ui/framework/ui_screen.h"

#include "engine/scene/routine.h"

namespace engine::ui {
class Button;
}

class WinGameUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "WinGameUI";
    /// Seconds of real time the victory stays on screen.
    float delay = 1.5f;
    engine::Ref<engine::ui::Button> buttonClose;

    /// Moves on to the result screen of the current mode.
    void Close();
    void FitBannerByUnits(float) override {}

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Routine CloseLater();
    engine::RoutineId m_routine = 0;
    bool m_closed = false;
};
