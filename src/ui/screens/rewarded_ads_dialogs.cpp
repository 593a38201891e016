/*
 * Puts a yes/no question in front of a rewarded video. Load builds the table from case to dialog,
 * Start hides the dialogs, and Awake installs a function in RewardedAds::dialogs through which
 * offers reach Show. The answer either starts the video or closes the dialog. The false returned
 * by Show tells the caller that no question was put.
 */
#include "ui/screens/rewarded_ads_dialogs.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "ui/screens/screen_support.h"

#include <nlohmann/json.hpp>

using Common::UI::UIDialog;

namespace {

RewardedAdsDialogs* s_instance = nullptr;

// Maps the names used in templates to the enum. A new case needs a row here too, or Load reports
// its name as unknown.
const std::pair<const char*, RewardedAds::AdsCase> kCases[] = {
    {"MoreCoins", RewardedAds::AdsCase::MoreCoins},
    {"ExtraLife", RewardedAds::AdsCase::ExtraLife},
    {"NotEnoughCoins", RewardedAds::AdsCase::NotEnoughCoins},
    {"ShopUnlock", RewardedAds::AdsCase::ShopUnlock},
    {"BigStart", RewardedAds::AdsCase::BigStart},
    {"Checkpoint", RewardedAds::AdsCase::Checkpoint},
    {"DoubleBattleRoyaleScore", RewardedAds::AdsCase::DoubleBattleRoyaleScore},
    {"DoubleTimeModeScore", RewardedAds::AdsCase::DoubleTimeModeScore},
    {"DoubleRewardDailyQuest", RewardedAds::AdsCase::DoubleRewardDailyQuest},
    {"UpdateDailyQuest", RewardedAds::AdsCase::UpdateDailyQuest},
};

}  // namespace

bool RewardedAdsDialogs::Show(RewardedAds::AdsCase adsCase, std::function<void()> onSuccess, const std::string& message) {
    for (const AdsCaseSetup& setup : caseSettings) {
        if (setup.id != adsCase) continue;
        UIDialog* dialog = setup.dialog.Get();
        // The search ends at the first entry for the case: if its dialog is missing, later entries
        // for the same case are not tried.
        if (!dialog) return false;
        // The dialog is held by reference because the video's result may come after the dialog is
        // destroyed.
        engine::Ref<UIDialog> self(dialog);
        const auto hide = [self] {
            if (UIDialog* d = self.Get()) d->HideByAnimation();
        };
        // A nonempty message is a localisation key, not finished text. The reward callback is
        // handed to the video alone, so declining never runs it.
        dialog->Define(message.empty() ? std::string() : Screens::LocalText(message),
                       {{UIDialog::OptionType::Yes,
                         [hide, onSuccess] { RewardedAds::ShowRewardedVideo([hide](RewardedAds::Result) { hide(); }, onSuccess); },
                         false},
                        {UIDialog::OptionType::No, hide, true}});
        // Moved last among its siblings so that it is drawn over them.
        dialog->transform().SetAsLastSibling();
        dialog->ShowByAnimation();
        return true;
    }
    return false;
}

void RewardedAdsDialogs::Awake() {
    s_instance = this;
    // The function looks up s_instance when called instead of capturing this, so it reports false
    // when no instance is left.
    RewardedAds::dialogs = [](RewardedAds::AdsCase adsCase, std::function<void()> onSuccess, const std::string& message) {
        return s_instance && s_instance->Show(adsCase, std::move(onSuccess), message);
    };
}

void RewardedAdsDialogs::Start() {
    for (const AdsCaseSetup& setup : caseSettings)
        if (UIDialog* dialog = setup.dialog.Get()) dialog->Hide(0.0f);
}

void RewardedAdsDialogs::OnDestroy() {
    // If a newer instance has run Awake before this one is destroyed, the pointer and the function
    // serve the newer one and must stay.
    if (s_instance != this) return;
    s_instance = nullptr;
    RewardedAds::dialogs = nullptr;
}

void RewardedAdsDialogs::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    if (!r.Has("caseSettings")) return;
    const nlohmann::json& list = r.node().at("caseSettings");
    if (!list.is_array()) r.Fail(r.FieldPath("caseSettings"), "expected an array");
    // Sized in full before the loop, because the deferred steps below write to their entries by
    // index.
    caseSettings.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        const std::string where = r.FieldPath("caseSettings") + "[" + std::to_string(i) + "]";
        if (!item.is_object() || !item.contains("id") || !item.contains("dialog") || !item.at("id").is_string() ||
            !item.at("dialog").is_string())
            r.Fail(where, "expected {\"id\": case name, \"dialog\": path to a UIDialog}");
        const std::string id = item.at("id").get<std::string>();
        bool known = false;
        for (const auto& [name, value] : kCases)
            if (id == name) {
                caseSettings[i].id = value;
                known = true;
            }
        if (!known) r.Fail(where + ".id", "unknown rewarded case '" + id + "'");
        const std::string dialog = item.at("dialog").get<std::string>();
        // The dialog path is resolved later, since the target may not have been built yet. The
        // step holds this and ctx by address, so both must live until it has run.
        ctx.Defer([this, &ctx, i, dialog, where] {
            caseSettings[i].dialog = dynamic_cast<UIDialog*>(ctx.Resolve(dialog, where + ".dialog", typeid(UIDialog)));
        });
    }
}
