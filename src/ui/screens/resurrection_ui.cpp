#include "ui/screens/resurrection_ui.h"

#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/lives.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <algorithm>
#include <cmath>
#include <string>

using Common::UI::ShowHideEvent;

void ResurrectionUI::Start() {
    engine::Ref<ResurrectionUI> self(this);
    Screens::OnClick(buttonGiveUp, [self] { if (self) self->CloseByEscape(); });
}

void ResurrectionUI::CloseByEscape() {
    if (!UIController::TestNowShownPopup(*this)) return;
    m_counting = false;
    // Declining the continue, closing it or letting its countdown run out loses the level.
    if (StaticData::CurrentGameMode() == GameMode::Classic)
        if (Lives* lives = Lives::Instance()) lives->UseLife();
    UIController::HidePopup();
    UIController::Show(WindowType::GameOver);
}

void ResurrectionUI::Update() {
    if (!m_counting) return;
    m_left -= engine::Time::unscaledDeltaTime();
    if (engine::ui::Text* text = textTimer.Get())
        text->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, m_left)))));
    if (m_left <= 0.0f) CloseByEscape();
}

void ResurrectionUI::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        m_left = offerSeconds;
        if (engine::ui::Text* text = textTimer.Get()) text->SetText(std::to_string(static_cast<int>(offerSeconds)));
    } else if (event == ShowHideEvent::AfterShow) {
        m_counting = true;
    } else if (event == ShowHideEvent::BeforeHide) {
        m_counting = false;
    }
}

void ResurrectionUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    r.Field("offerSeconds", offerSeconds);
    ctx.Reference(r, "buttonGiveUp", buttonGiveUp);
    ctx.Reference(r, "textTimer", textTimer);
}
