/*
 * Drives a loading bar from a timer instead of from real work. AfterShow starts the timer, Update
 * advances it with unscaled time and fills the bar, and BeforeHide stops it. A full bar leads to
 * the main menu or raises the comic event, depending on isFakeComics. AdsLoaded can only push the
 * timer forward.
 */
#include "ui/screens/fake_loading_ui.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <algorithm>

using Common::UI::ShowHideEvent;

void FakeLoadingUI::Escape() {
    ReconnectToEscape();
    if (isFakeComics) return;
    UIController::Show(WindowType::Exit);
}

void FakeLoadingUI::ToMenu() { UIController::Show(WindowType::MainMenu); }

// The max keeps the bar from moving back: a timer at 2 s jumps to 6 s, while one already at 6.5 s
// stays there.
void FakeLoadingUI::AdsLoaded() { loadingTimer = std::max(loadingTimer, ADS_READY_TIME); }

void FakeLoadingUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow:
            if (engine::ui::Text* text = hintText.Get()) text->SetText(Screens::LocalText("menu_title"));
            if (engine::ui::Image* bar = barLoading.Get()) bar->fillAmount = 0.0f;
            // The same screen object can be shown again, so bar and timer both start from zero
            // here, before it is visible.
            loadingTimer = 0.0f;
            if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
            break;
        case ShowHideEvent::AfterShow: isLoadingProgress = true; break;
        case ShowHideEvent::BeforeHide: isLoadingProgress = false; break;
        case ShowHideEvent::AfterHide:
            if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
            break;
        default: break;
    }
}

void FakeLoadingUI::Update() {
    const float frame = engine::Time::unscaledDeltaTime();
    // A frame of 2 s or more is dropped whole, not shortened, so the timer stays where it was.
    if (!isLoadingProgress || frame >= MAX_FRAME) return;
    const float t = loadingTimer + frame * speed;
    loadingTimer = t;
    if (engine::ui::Image* bar = barLoading.Get()) bar->fillAmount = std::clamp(t / DURATION, 0.0f, 1.0f);
    // With no adverts to wait for, the bar only has to look like loading for a moment.
    if (!isFakeComics && !adsEnabled) loadingTimer = std::max(loadingTimer, ADS_READY_TIME);
    // This tests t from before the jump above, so the jump counts from the next frame. At speed 1
    // the bar then goes from 6/7 to full in about one more second.
    if (t / DURATION < 1.0f) return;
    if (isFakeComics)
        OnComicsLoadingFull.Invoke();
    else
        ToMenu();
}

void FakeLoadingUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    ctx.Reference(r, "animator", animator);
    ctx.Reference(r, "hintText", hintText);
    ctx.Reference(r, "barLoading", barLoading);
    r.Field("isFakeComics", isFakeComics);
    r.Field("speed", speed);
}
