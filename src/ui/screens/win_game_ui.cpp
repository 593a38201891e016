/*
 * Plays a timed interlude that leads to the result screen of the current game mode. BeforeShow
 * starts the banner's slide and the CloseLater timer; the timer's end and a tap on the button both
 * lead to GoNextScreen, where m_closed lets only the first successful call of a showing go
 * through. StaticData supplies both the completed flag and the mode.
 */
#include "ui/screens/win_game_ui.h"

#include "audio/audio_component.h"
#include "config/static_data.h"
#include "core/game_mode.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "movement/player_camera.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void WinGameUI::Start() {
    engine::Ref<WinGameUI> self(this);
    Screens::OnClick(buttonClose, [self] { if (self) self->Close(); });
}

void WinGameUI::GoNextScreen() {
    // While the level is not completed this returns without setting m_closed, so a later call can
    // still move on.
    if (!StaticData::isLevelCompleted || m_closed) return;
    m_closed = true;
    // After a tap the timer is still pending and has to be stopped here.
    StopRoutine(m_routine);
    switch (StaticData::CurrentGameMode()) {
        case GameMode::Classic: UIController::Show(WindowType::EndEvolution); break;
        case GameMode::BattleRoyale: UIController::Show(WindowType::EndBattleRoyale); break;
        case GameMode::TimeMode: UIController::Show(WindowType::EndTimeMode); break;
    }
}

engine::Routine WinGameUI::CloseLater() {
    co_await engine::WaitRealtime{duration};
    // Clearing the id first keeps GoNextScreen from stopping the very routine that is calling it.
    m_routine = 0;
    GoNextScreen();
}

void WinGameUI::SlideBar(float y, bool hideAtEnd) {
    engine::ui::RectTransform* bar = barRect.Get();
    if (!bar) return;
    // The tween's callbacks run over later frames, when the bar may be gone, so each one checks
    // this Ref instead of using the raw pointer.
    engine::Ref<engine::ui::RectTransform> ref(bar);
    engine::Tween::To([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->anchoredPosition.y = v;
                      },
                      y, speed)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(engine::Ref<engine::Object>(bar))
        .OnComplete([ref, hideAtEnd] {
            // The bar is deactivated only when the slide has ended, so its way out stays visible.
            if (ref && hideAtEnd) ref->gameObject().SetActive(false);
        });
}

void WinGameUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow:
            m_closed = false;
            if (engine::ui::RectTransform* bar = barRect.Get()) {
                bar->gameObject().SetActive(true);
                // The slide starts from the bar's current position, so it is first put at the
                // start height: with the default values, y then runs from 1400 to 200 in 0.4
                // seconds.
                bar->anchoredPosition.y = beginPos.y;
            }
            SlideBar(endPos.y, false);
            SetActive(fireworks, false);
            // A timer left from an earlier showing would otherwise end this one too soon.
            StopRoutine(m_routine);
            m_routine = StartRoutine(CloseLater());
            break;
        case ShowHideEvent::AfterShow:
            SetActive(fireworks, true);
            if (PlayerCamera* camera = PlayerCamera::Instance()) camera->ChangeCamera(true);
            if (AudioComponent* sound = transitionSound.Get()) sound->Execute();
            break;
        case ShowHideEvent::AfterHide:
            SlideBar(beginPos.y, true);
            SetActive(fireworks, false);
            if (AudioComponent* sound = transitionSound.Get()) sound->Stop();
            break;
        default: break;
    }
}

void WinGameUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    r.Field("duration", duration, 0.0f, 60.0f);
    r.Field("speed", speed, 0.0f, 10.0f);
    r.Field("beginPos", beginPos);
    r.Field("endPos", endPos);
    ctx.Reference(r, "buttonClose", buttonClose);
    ctx.Reference(r, "barRect", barRect);
    ctx.Reference(r, "fireworks", fireworks);
    ctx.Reference(r, "transitionSound", transitionSound);
}
