/*
 * Sets the message, plays the show animation, and starts the countdown only when AfterShow
 * arrives.
 */
#include "ui/framework/custom_toast.h"

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

void CustomToast::Start() { Hide(0.0f); }

void CustomToast::Show(const std::string& message, float seconds) {
    if (engine::ui::Text* label = text.Get()) label->SetText(message);
    showTime = seconds;
    ShowByAnimation();
}

void CustomToast::CustomReactions(Common::UI::ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    if (event == Common::UI::ShowHideEvent::AfterShow) timer = showTime;
}

void CustomToast::Update() {
    if (timer <= 0.0f) return;
    timer -= engine::Time::unscaledDeltaTime();
    // Reached only on the frame the timer runs out; from then on the check at the top returns, so
    // HideByAnimation is called once per countdown.
    if (timer <= 0.0f) HideByAnimation();
}

void CustomToast::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    ctx.Reference(r, "text", text);
}
