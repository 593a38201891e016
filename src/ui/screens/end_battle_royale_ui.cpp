/*
 * Shows the result of a battle royale match and books its points. BeforeShow picks the won or lost
 * variant, adds the points once and keeps them in m_reward, which the rewarded video later adds a
 * second time. Buttons are locked while the window appears and released in AfterShow. AfterHide
 * stops the blinking and the result sound.
 */
#include "ui/screens/end_battle_royale_ui.h"

#include "audio/audio_component.h"
#include "config/config_battle_royale.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

using Common::UI::ShowHideEvent;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    // Objects already in the wanted state are left alone, as are unset references.
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

std::string EndBattleRoyaleUI::RewardText(std::int32_t reward) {
    return fmt::format("{} <sprite name=\"star\">", reward);
}

void EndBattleRoyaleUI::Start() {
    ResultScreen::Start();
    engine::Ref<EndBattleRoyaleUI> self(this);
    Screens::OnClick(buttonDoubleReward, [self] { if (self) self->ButtonDoubleReward(); });
}

void EndBattleRoyaleUI::ButtonContinue() {
    // The ad is requested before PlayAgain moves on from this screen.
    ShowFullscreenAds(AdsController::AdsEvent::EndBattleRoyale);
    PlayAgain();
}

void EndBattleRoyaleUI::ButtonDoubleReward() {
    engine::Ref<EndBattleRoyaleUI> self(this);
    RewardedAds::ShowRewardedVideo(nullptr, [self] {
        // The video takes a while, so the screen is looked up again and nothing is added if it is
        // gone.
        EndBattleRoyaleUI* screen = self.Get();
        if (!screen) return;
        if (engine::ui::Text* text = screen->textEarnedReward.Get()) text->SetText(RewardText(2 * screen->m_reward));
        // Hidden so that the same result cannot be doubled twice.
        if (engine::ui::Button* button = screen->buttonDoubleReward.Get()) button->gameObject().SetActive(false);
        screen->_isRewardedAdsShowed = true;
        // Adds the single reward, because BeforeShow has already added it once: for 12 points the
        // text reads 24 and the second 12 are booked here.
        AddScore(screen->m_reward);
    });
}

void EndBattleRoyaleUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    const auto royale = StaticData::BattleRoyale();
    // Worked out anew for each event, so the match result must still stand at AfterHide for the
    // right sound to be stopped. Without battle royale data it counts as not won.
    const bool won = royale && royale->IsPlayerWinner();
    switch (event) {
        case ShowHideEvent::BeforeShow: {
            ShowCoins();
            // A showing that does not come from a match refreshes the coins and stops here; going
            // on would book the points, quest and achievement again.
            if (!ReachedFromMatch() || !royale) break;
            SetButtonsUsable(false);
            SetActive(groupVictory, won);
            SetActive(groupDefeat, !won);
            SetTexts(Screens::LocalText(won ? "result_victory" : "result_defeat"),
                     Screens::LocalText(won ? "endbr_won" : "endbr_eaten"));
            // Stored before the rank and reward texts, which are both built from it, and kept for
            // ButtonDoubleReward.
            m_reward = royale->EarnedReward();
            AddScore(m_reward);
            if (engine::ui::Text* text = textRank.Get())
                text->SetText(fmt::format("{}: {}", Screens::LocalText("result_rank"),
                                          ConfigBattleRoyale::Rank(royale->BotsAmount(), m_reward)));
            if (engine::ui::Text* text = textEarnedReward.Get()) text->SetText(RewardText(m_reward));
            // At 0 points there is nothing to double. Otherwise this also brings back a button
            // that an earlier video had hidden.
            if (engine::ui::Button* button = buttonDoubleReward.Get()) button->gameObject().SetActive(m_reward > 0);
            if (won) {
                if (AudioComponent* sound = winnerSound.Get()) sound->Execute();
                DailyQuestManager::HandleQuestEvent(DailyQuestType::WinModeBattleRoyal, 1, true);
                AchievementManager::UpdateAchievementProgress(AchievementsName::survivor, 1);
            } else if (AudioComponent* sound = defeatSound.Get()) {
                sound->Execute();
            }
            // Clears the mark that a video on an earlier result left behind.
            _isRewardedAdsShowed = false;
            break;
        }
        case ShowHideEvent::AfterShow:
            // Releases the buttons that BeforeShow locked, under the same match condition; the
            // blinking below starts on every showing.
            if (ReachedFromMatch()) MakeButtonsUsableTopDown();
            StartBlinking();
            break;
        case ShowHideEvent::AfterHide:
            StopBlinking();
            // One sound at most was started, so the one that fits the result is stopped.
            if (AudioComponent* sound = (won ? winnerSound : defeatSound).Get()) sound->Stop();
            break;
        default: break;
    }
}

void EndBattleRoyaleUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ResultScreen::Load(r, ctx);
    ctx.Reference(r, "winnerSound", winnerSound);
    ctx.Reference(r, "defeatSound", defeatSound);
    ctx.Reference(r, "groupVictory", groupVictory);
    ctx.Reference(r, "groupDefeat", groupDefeat);
    ctx.Reference(r, "textRank", textRank);
    ctx.Reference(r, "textEarnedReward", textEarnedReward);
    ctx.Reference(r, "buttonDoubleReward", buttonDoubleReward);
}
