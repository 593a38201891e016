#pragma once
// The notice of what is new, shown once after an update: the build carries a notice code, and
// the notice shows when the code the player last saw differs from it. A first install has seen
// nothing to compare with: it only remembers the code, so a new player is not told about
// changes to a game they never knew.
#include "ui/framework/ui_popup.h"

namespace engine::ui {
class Button;
}

class WhatsNewUI final : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "WhatsNewUI";
    /// The settings key of the notice code last seen.
    static constexpr const char* SEEN_KEY = "WhatsNew_Seen";
    /// This build's notice; changing it (with the notice's texts) shows the notice once.
    static constexpr const char* NOTICE_CODE = "City_Update";

    engine::Ref<engine::ui::Button> buttonClose;

    void ButtonClose();
    /// Remembers the notice as seen and shows it when it is due; true when it was shown.
    static bool ShowIfDue();

    void Start() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
