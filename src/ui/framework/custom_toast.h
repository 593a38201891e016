#pragma once
// A short message that shows itself, stays for a while (counted in unscaled time once it is fully
// shown) and hides itself.
#include "ui/framework/ui_popup.h"

#include <string>

namespace engine::ui {
class Text;
}

class CustomToast : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "CustomToast";
    static constexpr float SHORT_TIME = 1.5f;

    engine::Ref<engine::ui::Text> text;
    float showTime = SHORT_TIME;
    float timer = 0.0f;

    void Show(const std::string& message, float seconds);
    using UIPopup::Show;

    void Start() override;
    void Update() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    /// UIPopup's fields and "text".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
