/*
 * Runs the continue offer as a small state machine over continueTimer, tickTimer and m_lost.
 * CustomReactions resets the state before the popup shows and starts the clock once it is shown;
 * Update then counts down while tickTimer holds. The offer ends in Continue, reached through the
 * video's reward, or in LoseMatch, reached by the clock, by refusals or by the escape key. m_lost
 * keeps a late video callback from reviving a match already given up.
 */
#include "ui/screens/resurrection_ui.h"

#include "services/analytics_manager.h"
#include "audio/audio_component.h"
#include "bots/bot_food.h"
#include "config/config_levels.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "movement/player_movement.h"
#include "progression/achievement_manager.h"
#include "progression/lives.h"
#include "services/ads_controller.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <cmath>
#include <string>

using Common::UI::ShowHideEvent;

void ResurrectionUI::Start() {
    engine::Ref<ResurrectionUI> self(this);
    Screens::OnClick(buttonContinue, [self] { if (self) self->ContinueByAds(); });
    Screens::OnClick(buttonGiveUp, [self] { if (self) self->ContinueDenied(); });
}

void ResurrectionUI::ShowSeconds(std::int32_t seconds) {
    // The value is remembered even without a label, because CountdownStep compares against it to
    // rewrite the text only when the whole second changes.
    savedContinueTimerValue = seconds;
    if (engine::ui::Text* text = textTimer.Get()) text->SetText(std::to_string(seconds));
}

void ResurrectionUI::CountdownStep() {
    continueTimer -= engine::Time::unscaledDeltaTime();
    if (continueTimer > 0.0f) {
        // Rounding down shows 4.99 as 4 and anything under one second as 0, so the label reads 0
        // during the last second before the loss.
        const auto shown = static_cast<std::int32_t>(std::floor(continueTimer));
        if (shown != savedContinueTimerValue) ShowSeconds(shown);
        return;
    }
    LoseMatch();
}

void ResurrectionUI::Update() {
    if (tickTimer) CountdownStep();
}

void ResurrectionUI::ContinueDenied() {
    if (!tickTimer) return;
    // The label is not touched here unless the match is lost; the next CountdownStep refreshes it.
    // From 3.4 one refusal leaves 2.4, while from 0.6 it gives -0.4 and loses at once.
    continueTimer -= 1.0f;
    if (continueTimer < 0.0f) {
        ShowSeconds(0);
        LoseMatch();
    }
}

void ResurrectionUI::CloseByEscape() {
    // Unlike the refusal button, this does not need tickTimer, so it also works while the clock is
    // held.
    if (!UIController::TestNowShownPopup(*this) || m_lost) return;
    continueTimer = -1.0f;
    ShowSeconds(0);
    LoseMatch();
}

void ResurrectionUI::ContinueByAds() {
    if (!tickTimer) return;
    // The countdown waits while the video plays, and goes on if it brought nothing.
    tickTimer = false;
    // The callbacks may run after the popup is destroyed or the match is lost, so both test the
    // reference and m_lost before acting.
    engine::Ref<ResurrectionUI> self(this);
    RewardedAds::ShowRewardedVideo(
        [self](RewardedAds::Result) {
            if (ResurrectionUI* popup = self.Get(); popup && !popup->m_lost) popup->tickTimer = true;
        },
        [self] {
            if (ResurrectionUI* popup = self.Get(); popup && !popup->m_lost) popup->Continue();
        });
}

void ResurrectionUI::Continue() {
    AnalyticsManager::Log(AnalyticsManager::Event::RewardForWastedLife);
    // Stopped again here because the result callback may already have set the clock going before
    // the reward arrived.
    tickTimer = false;
    UIController::HidePopup();
    if (AudioComponent* sound = resurrectionSound.Get()) sound->Execute();
    // The pig runs its own protection: the popup is gone by the time it ends.
    if (PlayerFood* pig = PlayerSystems::Food()) pig->StartRoutine(Protect(engine::Ref<PlayerFood>(pig)));
    // The bot that caught the player pays for it.
    if (BotFood* killer = BotFood::PlayerKiller.Get()) killer->BeConsumed();
    // Cleared so that a later continue does not make the same bot pay again.
    BotFood::PlayerKiller = engine::Ref<BotFood>();
    AchievementManager::UpdateAchievementProgress(AchievementsName::piginity, 1);
    if (OnContinue) OnContinue();
}

engine::Routine ResurrectionUI::Protect(engine::Ref<PlayerFood> pig) {
    // This waits in game time, so a pause lengthens the wait in real time. The pig may be gone by
    // then, hence the test after it.
    co_await engine::WaitSeconds{PROTECTION_TIME};
    if (PlayerFood* food = pig.Get()) food->IsBeingConsumed = false;
}

void ResurrectionUI::LoseMatch() {
    // Several paths lead here; the guard makes one showing cost at most one life and one advert.
    if (m_lost) return;
    m_lost = true;
    tickTimer = false;
    if (Lives* lives = Lives::Instance()) lives->UseLife();
    if (auto levels = StaticData::Levels()) levels->ResetCurrentLevelIndex();
    if (AdsController* ads = AdsController::Instance()) ads->ShowEvent(AdsController::AdsEvent::Lose);
    // The offer is closed before the game-over screen opens, so HidePopup acts on this popup.
    UIController::HidePopup();
    UIController::Show(WindowType::GameOver);
}

void ResurrectionUI::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow:
            m_lost = false;
            if (PlayerMovement* movement = PlayerMovement::Find(false)) movement->SetIsControlled(false);
            continueTimer = CONTINUE_TIME;
            ShowSeconds(static_cast<std::int32_t>(CONTINUE_TIME));
            break;
        case ShowHideEvent::AfterShow:
            // The match can be given up between BeforeShow and AfterShow; starting the clock and
            // its sound then would revive a finished offer.
            if (m_lost) break;
            tickTimer = true;
            if (AudioComponent* sound = timerSound.Get()) sound->Execute();
            CountdownStep();
            break;
        case ShowHideEvent::BeforeHide:
            if (AudioComponent* sound = timerSound.Get()) sound->Stop();
            break;
        default: break;
    }
}

void ResurrectionUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    ctx.Reference(r, "buttonContinue", buttonContinue);
    ctx.Reference(r, "buttonGiveUp", buttonGiveUp);
    ctx.Reference(r, "textTimer", textTimer);
    ctx.Reference(r, "timerSound", timerSound);
    ctx.Reference(r, "resurrectionSound", resurrectionSound);
}
