/*
 * Runs the popup that offers a skin for a rewarded video. BeforeShow picks the skin and locks the
 * watch button, AfterShow starts a countdown, and Update unlocks the button when it runs out. The
 * click then starts the video, and its reward callback unlocks and applies the skin, closes the
 * popup and raises the notice bar. The chosen index in currSkinIndex links these steps.
 */
#include "ui/screens/new_skin_ads.h"

#include "services/analytics_manager.h"
#include "config/config_skins.h"
#include "config/static_data.h"
#include "core/daily_quest_type.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/daily_quest_manager.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/menu_pig.h"
#include "ui/screens/new_skin_bar.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

bool NewSkinAds::HasSkinToOffer() {
    const auto skins = StaticData::Skins();
    return skins && skins->GetFirstAvailableSkinIndex(ConfigSkins::LockType::Ads) != -1;
}

void NewSkinAds::Start() {
    engine::Ref<NewSkinAds> self(this);
    Screens::OnClick(delayedButton, [self] { if (self) self->UnlockSkinForAd(); });
    Screens::OnClick(buttonClose, [self] { if (self) self->Close(); });
}

void NewSkinAds::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        // Locked again on each showing, since the previous one may have left the button usable.
        if (engine::ui::Button* button = delayedButton.Get()) button->interactable = false;
        const auto skins = StaticData::Skins();
        currSkinIndex = skins ? skins->GetFirstAvailableSkinIndex(ConfigSkins::LockType::Ads) : -1;
        if (engine::ui::Text* text = skinNameText.Get()) text->SetText(NewSkinBar::SkinName(currSkinIndex));
        // The offer shows what it offers: the menu's pig wearing that skin.
        if (currSkinIndex >= 0) MenuPig::Show(MenuPig::CurrentLevelIndex(), currSkinIndex, Renderings::State::Walk);
    } else if (event == ShowHideEvent::AfterShow) {
        // The countdown starts only once the popup is fully shown, so the time of its show
        // transition does not count towards delayTime.
        timer = delayTime;
        usingTimer = true;
    } else if (event == ShowHideEvent::BeforeHide) {
        usingTimer = false;
    }
}

void NewSkinAds::Update() {
    if (!usingTimer) return;
    timer -= engine::Time::unscaledDeltaTime();
    // With delayTime 1.5 and frames of 0.5 s the timer goes 1.0, 0.5, 0, and the third frame
    // unlocks the button.
    if (timer > 0.0f) return;
    usingTimer = false;
    if (engine::ui::Button* button = delayedButton.Get()) button->interactable = true;
}

void NewSkinAds::UnlockSkinForAd() {
    // Copied so that the reward goes to the skin offered at the click, even if the popup is shown
    // again with another one or destroyed before the callback runs.
    const std::int32_t index = currSkinIndex;
    if (index < 0) return;
    engine::Ref<NewSkinAds> self(this);
    RewardedAds::ShowForReward([self, index] {
        const auto skins = StaticData::Skins();
        if (!skins) return;
        AnalyticsManager::Log(AnalyticsManager::Event::RewardForNewSkin);
        skins->UnlockItem(index);
        skins->SetAppliedItemIndex(index);
        if (self) UIController::TestAndHidePopup(*self);
        DailyQuestManager::HandleQuestEvent(DailyQuestType::UnlockSkin, 1, true);
        // Must be set before Show, because the bar reads it in its BeforeShow.
        NewSkinBar::announcedSkin = index;
        UIController::Show(WindowType::SkinUnlockedBar);
    });
}

void NewSkinAds::Close() {
    // BeforeShow dressed the pig in the offered skin, so declining has to bring back the applied
    // one.
    MenuPig::ShowMenuDefault(true);
    UIController::TestAndHidePopup(*this);
}

void NewSkinAds::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    r.Field("delayTime", delayTime);
    ctx.Reference(r, "delayedButton", delayedButton);
    ctx.Reference(r, "buttonClose", buttonClose);
    ctx.Reference(r, "skinNameText", skinNameText);
}
