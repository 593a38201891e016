#pragma once
// A canvas-group window that takes the back key while it is shown: showing it connects its
// handler, hiding it disconnects it. The key runs the window's OnEscape action, then its escape
// method (EscapeMethodAttribute); a repeatable window connects again after handling the key, and
// an escape method that leaves its window open calls ReconnectToEscape() first.
#include "ui/framework/escape_handler.h"
#include "ui/framework/ui_canvas_group.h"

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace Common::UI {

class UIEscapeableCanvasGroup : public UICanvasGroup, public IEscapeable {
public:
    static constexpr const char* kTypeName = "UIEscapeableCanvasGroup";

    bool IsEscapeRepeatable = false;

    EscapeHandler& GetEscape() override;
    const std::function<void()>& OnEscape() const override { return m_onEscape; }
    void SetOnEscape(std::function<void()> action) override { m_onEscape = std::move(action); }
    /// Pushes the handler again unless it is already on top.
    void ReconnectToEscape();

    void CustomReactions(ShowHideEvent event) override;
    /// "IsEscapeRepeatable".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Ref<EscapeHandler> m_escape;
    std::function<void()> m_onEscape;
};

}  // namespace Common::UI
