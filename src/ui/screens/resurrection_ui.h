#pragma once
#include "ui/framework/ui_popup.h"
#include "ui/framework/window_roles.h"

#include <functional>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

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
