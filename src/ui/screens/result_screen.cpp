/*
 * Gives the result windows their common behaviour. Start wires the two buttons, one to the
 * subclass's MainAction and one to the way back to the menu. Subclasses call the protected helpers
 * to fill the texts, credit a score, enable the buttons in turn and run the blink. The enabling
 * sequence and the blink run in real time, so they carry on while game time is stopped.
 * _isRewardedAdsShowed links a watched video to the next attempt to show the leaving advert.
 */
#include "ui/screens/result_screen.h"

#include "services/isocial.h"
#include "services/social_controller.h"

#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "progression/money_manager.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

void ResultScreen::Start() {
    engine::Ref<ResultScreen> self(this);
    Screens::OnClick(buttonMain, [self] { if (self) self->MainAction(); });
    Screens::OnClick(buttonMenu, [self] { if (self) self->ButtonMenu(); });
}

void ResultScreen::ButtonMenu() {
    // Set before Show, so whatever the menu reads while it opens already sees the request.
    StaticData::needShowSkinPopup = true;
    UIController::Show(WindowType::MainMenu);
    if (menuShowsAdvert) ShowFullscreenAds(AdsController::AdsEvent::ToMenu);
}

bool ResultScreen::ReachedFromMatch() {
    return UIController::TestPreviouslyShownScreen(WindowType::Gameplay) ||
           UIController::TestPreviouslyShownScreen(WindowType::GameOverWin);
}

void ResultScreen::PlayAgain() {
    TimeUtility::Play();
    UIController::Show(WindowType::MainLevelLoading);
}

void ResultScreen::ShowFullscreenAds(AdsController::AdsEvent adsEvent) {
    // The flag works once: a watched video skips one advert and is then forgotten, so the next
    // leave shows one again. The skipping branch also sets game time running.
    if (!_isRewardedAdsShowed) {
        if (AdsController* ads = AdsController::Instance()) ads->ShowEvent(adsEvent);
        return;
    }
    _isRewardedAdsShowed = false;
    TimeUtility::Play();
}

void ResultScreen::SetButtonsUsable(bool usable) { Screens::SetInteractable(topDownButtons, usable); }

// This only switches buttons on, so call SetButtonsUsable(false) first if they must start
// disabled. With startDelay 0.5, buttons 0, 1 and 2 become usable at 0.5, 0.6 and 0.7 s. An empty
// reference keeps its slot in the timing and is skipped.
void ResultScreen::MakeButtonsUsableTopDown(float startDelay) {
    engine::Sequence sequence = engine::Sequence::Create(scene());
    for (std::size_t i = 0; i < topDownButtons.size(); ++i) {
        engine::Ref<engine::ui::Button> button = topDownButtons[i];
        sequence.InsertCallback(startDelay + static_cast<float>(i) * BUTTON_ANIM_PERIOD, [button] {
            if (button) button->interactable = true;
        });
    }
    sequence.SetUpdate(true).SetId(engine::TweenId(*this));
}

bool ResultScreen::KeepBlinking() const {
    const engine::Transform* button = blinkOnButton.Get();
    return button && button->gameObject().activeInHierarchy();
}

void ResultScreen::StartBlinking() {
    // A nonzero id means a blink is running, so repeated calls do not start a second one.
    if (!m_blinkRoutine && KeepBlinking()) m_blinkRoutine = StartRoutine(Blink());
}

void ResultScreen::StopBlinking() {
    StopRoutine(m_blinkRoutine);
    if (engine::Transform* button = blinkOnButton.Get()) {
        engine::Tweens::Kill(engine::TweenId(*button), true);
        button->SetLocalScale(engine::Vector3(1.0f));
    }
}

engine::Routine ResultScreen::Blink() {
    while (KeepBlinking()) {
        if (engine::Transform* button = blinkOnButton.Get()) {
            // The previous punch is ended before the next begins, so two tweens do not drive the
            // same scale together.
            engine::Tweens::Kill(engine::TweenId(*button), true);
            engine::tween::DOPunchScale(*button, engine::Vector3(0.12f, 0.12f, 0.0f), 0.5f, 6, 0.6f).SetUpdate(true);
        }
        co_await engine::WaitRealtime{engine::Random::Range(BLINK_DELAY_MIN, BLINK_DELAY_MAX)};
    }
    // Clearing the id makes IsBlinking false and lets StartBlinking begin anew after the loop has
    // ended by itself.
    m_blinkRoutine = 0;
}

void ResultScreen::SetTexts(const std::string& title, const std::string& details) {
    if (engine::ui::Text* text = textTitle.Get()) text->SetText(title);
    if (engine::ui::Text* text = textDetails.Get()) text->SetText(details);
}

void ResultScreen::ShowCoins() {
    if (engine::ui::Text* text = textCoins.Get())
        text->SetText(std::to_string(MoneyManager::Currency()) + " <sprite name=\"coin\">");
}

void ResultScreen::AddScore(std::int32_t score) {
    // Zero or negative scores change nothing. Otherwise the service receives a new total (1200
    // held and 80 won sends 1280), while the achievement and the quest receive just the 80.
    // Without a service those two still advance.
    if (score <= 0) return;
    // The rating lives on the game service: its leaderboard keeps the player's total.
    if (ISocial* social = SocialController::Social()) social->SetScore(social->Score() + score);
    AchievementManager::UpdateAchievementProgress(AchievementsName::swine_prince, score);
    DailyQuestManager::HandleQuestEvent(DailyQuestType::TakeScores, score, true);
}

void ResultScreen::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    Screens::ReadButtons(r, ctx, "topDownButtons", topDownButtons);
    ctx.Reference(r, "blinkOnButton", blinkOnButton);
    ctx.Reference(r, "textTitle", textTitle);
    ctx.Reference(r, "textDetails", textDetails);
    ctx.Reference(r, "textCoins", textCoins);
    ctx.Reference(r, "buttonMain", buttonMain);
    ctx.Reference(r, "buttonMenu", buttonMenu);
}
