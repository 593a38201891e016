#pragma once
// The confirmation dialogs of the rewarded offers that ask first (one life when none is left,
// coins when a skin costs more than the balance): each case names its dialog window. Accepting
// plays the video and hides the dialog whatever it brought; declining (or the back key) hides it.
//
//   { "type": "RewardedAdsDialogs",
//     "caseSettings": [{ "id": "ExtraLife", "dialog": "AdsDialog:UIDialog" }] }
#include "engine/scene/component.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_dialog.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

class RewardedAdsDialogs final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "RewardedAdsDialogs";

    struct AdsCaseSetup {
        RewardedAds::AdsCase id = RewardedAds::AdsCase::ExtraLife;
        engine::Ref<Common::UI::UIDialog> dialog;
    };
    std::vector<AdsCaseSetup> caseSettings;

    /// Shows the first dialog set up for the case; false when there is none.
    bool Show(RewardedAds::AdsCase adsCase, std::function<void()> onSuccess, const std::string& message);

    void Awake() override;
    /// The dialogs wait hidden until an offer asks.
    void Start() override;
    void OnDestroy() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
