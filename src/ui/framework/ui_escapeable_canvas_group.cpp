/*
 * Ties a window's back-key handling to its show and hide events. BeforeShow connects the handler
 * and gives it an action built from the window's current callbacks, and BeforeHide disconnects it.
 */
#include "ui/framework/ui_escapeable_canvas_group.h"

#include "engine/assets/config_reader.h"
#include "engine/scene/game_object.h"

namespace Common::UI {

EscapeHandler& UIEscapeableCanvasGroup::GetEscape() {
    if (EscapeHandler* handler = m_escape.Get()) return *handler;
    EscapeHandler* handler = gameObject().GetComponent<EscapeHandler>();
    // Adding the missing component here is what lets callers use the returned reference without a
    // null check.
    if (!handler) handler = &gameObject().AddComponent<EscapeHandler>();
    m_escape = handler;
    return *handler;
}

void UIEscapeableCanvasGroup::ReconnectToEscape() {
    EscapeHandler& handler = GetEscape();
    if (!handler.IsConnected()) handler.Connect();
}

void UIEscapeableCanvasGroup::CustomReactions(ShowHideEvent event) {
    UICanvasGroup::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        EscapeHandler& handler = GetEscape();
        handler.Connect();
        // This is a copy, so SetOnEscape called while the window is shown takes effect only at the
        // next show.
        const std::function<void()> own = m_onEscape;
        const std::function<void()> method = EscapeMethodAttribute::CallEscapeMethods(*this);
        // The callbacks may destroy the window, so it is looked up again through this reference
        // before reconnecting.
        engine::Ref<UIEscapeableCanvasGroup> self(this);
        handler.SetOnEscape([own, method, self] {
            if (own) own();
            method();
            if (UIEscapeableCanvasGroup* group = self.Get(); group && group->IsEscapeRepeatable)
                group->GetEscape().Connect();
        });
    } else if (event == ShowHideEvent::BeforeHide) {
        GetEscape().Disconnect();
    }
}

void UIEscapeableCanvasGroup::Load(const engine::ConfigReader& r, engine::TemplateContext&) {
    r.Field("IsEscapeRepeatable", IsEscapeRepeatable);
}

}  // namespace Common::UI
