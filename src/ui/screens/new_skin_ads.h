#pragma once
// The offer of a skin for a rewarded video (popup SkinUnlockForAds): the first video skin not yet
// won, its name, a watch button that becomes usable only after delayTime seconds of real time (so
// a hurried tap does not start a video), and a close button.
#include "ui/framework/ui_popup.h"

#include <cstdint>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class NewSkinAds final : public Common::UI::UIPopup {
public:
    static constexpr const char* kTypeName = "NewSkinAds";

    float delayTime = 1.5f;
    engine::Ref<engine::ui::Button> delayedButton;
    engine::Ref<engine::ui::Button> buttonClose;
    engine::Ref<engine::ui::Text> skinNameText;
    bool usingTimer = false;
    float timer = 0.0f;
    std::int32_t currSkinIndex = -1;

    /// A video now; when watched: the skin is unlocked and worn, and the bar announces it.
    void UnlockSkinForAd();
    void Close();
    /// Whether there is a video skin left to offer.
    static bool HasSkinToOffer();

    void Start() override;
    void Update() override;
    void CustomReactions(Common::UI::ShowHideEvent event) override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
