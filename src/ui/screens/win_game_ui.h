#pragma once
// The short victory moment after a won match; after its delay (or a tap) the mode's result
// screen follows.
#include "ui/framework/ui_screen.h"

#include "engine/scene/routine.h"
#include "ui/framework/ui_popup.h"
#include "ui/framework/window_roles.h"

namespace engine::ui {
class Button;
class Text;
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

/// The continue offer after a first death. In this plain form the player can only decline (or
/// let the time run out); either way the game-over screen follows.
class ResurrectionUI final : public Common::UI::UIPopup, public IContinueOffer {
public:
    static constexpr const char* kTypeName = "ResurrectionUI";
    float offerSeconds = 5.0f;
    engine::Ref<engine::ui::Button> buttonGiveUp;
    engine::Ref<engine::ui::Text> textTimer;

    void CloseByEscape();
    void SetOnContinue(std::function<void()> action) override { OnContinue = std::move(action); }
    std::function<void()> OnContinue;

    void Start() override;
    void Update() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    float m_left = 0.0f;
    bool m_counting = false;
};
