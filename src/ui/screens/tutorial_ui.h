#pragma once
// One page of a tutorial: a title, a text and a next control. The page counts as passed once it
// is fully shown; only then is its next control (among groupPassed) showing, and only then do
// the next control or the back key close it (the window controller then opens the next page of
// the chain). Before that the back key leaves the page open and still reaching it.
#include "ui/framework/ui_screen.h"

#include <vector>

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

class TutorialUI final : public Common::UI::UIScreen {
public:
    static constexpr const char* kTypeName = "TutorialUI";

    engine::Ref<engine::ui::RectTransform> bannerZone;
    /// Shown only while the page is passed; the next control is among them.
    std::vector<engine::Ref<engine::GameObject>> groupPassed;
    engine::Ref<engine::ui::Button> buttonNext;

    bool IsPassed() const { return m_isPassed; }
    void SetIsPassed(bool passed);

    /// The escape method and the next control's action.
    void ButtonNext();
    void FitBannerByUnits(float height) override { FitZone(bannerZone.Get(), height); }

    void Start() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    bool m_isPassed = false;
};
