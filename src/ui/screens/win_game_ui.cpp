#include "ui/screens/win_game_ui.h"

#include "config/static_data.h"
#include "core/game_mode.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"


using Common::UI::ShowHideEvent;

void WinGameUI::Start() {
    engine::Ref<WinGameUI> self(this);
    Screens::OnClick(buttonClose, [self] { if (self) self->Close(); });
}

void WinGameUI::Close() {
    if (m_closed) return;
    m_closed = true;
    switch (StaticData::CurrentGameMode()) {
        case GameMode::Classic: UIController::Show(WindowType::EndEvolution); break;
        case GameMode::BattleRoyale: UIController::Show(WindowType::EndBattleRoyale); break;
        case GameMode::TimeMode: UIController::Show(WindowType::EndTimeMode); break;
    }
}

engine::Routine WinGameUI::CloseLater() {
    co_await engine::WaitRealtime{delay};
    Close();
}

void WinGameUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) m_closed = false;
    if (event == ShowHideEvent::AfterShow) m_routine = StartRoutine(CloseLater());
    if (event == ShowHideEvent::BeforeHide) StopRoutine(m_routine);
}

void WinGameUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    r.Field("delay", delay);
    ctx.Reference(r, "buttonClose", buttonClose);
}
