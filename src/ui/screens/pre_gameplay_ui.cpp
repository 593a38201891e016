/*
 * Prepares the wait before a match and leads from it into the Gameplay window. BeforeShow locks
 * the buttons and fills the texts for the current mode, AfterShow starts the countdown sequence
 * and the blink routine, and AfterHide stops that routine. The start buttons and the last step of
 * a timed countdown all end in showing Gameplay. StartCountdown runs in every mode, because the
 * same sequence also unlocks the buttons.
 */
#include "ui/screens/pre_gameplay_ui.h"

#include "audio/game_sounds.h"
#include "config/config_levels.h"
#include "config/static_data.h"
#include "core/game_mode.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

using Common::UI::ShowHideEvent;

namespace {
// These modes start from the countdown instead of the Classic buttons, so this one test picks both
// the visible group and whether digits run.
bool IsTimedMode(GameMode mode) { return mode == GameMode::BattleRoyale || mode == GameMode::TimeMode; }

// The table writes "Level {0}"; fmt counts its arguments the same way.
std::string LevelTitle(int levelNumber) {
    const std::string pattern = Screens::LocalText("pre_gameplay_title");
    try {
        // The pattern is known only at run time, hence fmt::runtime: "Level {0}" with 3 gives
        // "Level 3". A malformed pattern throws, and its raw text is shown instead.
        return fmt::format(fmt::runtime(pattern), levelNumber);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}
}  // namespace

void PreGameplayUI::Start() {
    engine::Ref<PreGameplayUI> self(this);
    Screens::OnClick(buttonStartNormal, [self] { if (self) self->ButtonStartNormal(); });
    Screens::OnClick(buttonStartBig, [self] { if (self) self->ButtonStartBig(); });
}

void PreGameplayUI::ButtonStartNormal() { UIController::Show(WindowType::Gameplay); }

void PreGameplayUI::ButtonStartBig() {
    // Everything waits for the reward callback, so asking for the video changes nothing by itself.
    // The mass is set before Gameplay shows; without a pig or level data it stays as it was and
    // the match still starts.
    RewardedAds::ShowForReward([] {
        if (PlayerFood* pig = PlayerSystems::Food())
            if (auto levels = StaticData::Levels()) pig->mass = levels->CurrentInfo().playerBigMass;
        UIController::Show(WindowType::Gameplay);
        AchievementManager::UpdateAchievementProgress(AchievementsName::privilege, 1);
    });
}

void PreGameplayUI::Escape() {
    ReconnectToEscape();
    UIController::Show(WindowType::Exit);
}

void PreGameplayUI::HandlePause(bool isPaused) {
    // Pausing holds the whole sequence, button unlocks included. The blink routine and a digit
    // fade already under way run apart from it.
    if (isPaused)
        _finalCountDownSeq.Pause();
    else
        _finalCountDownSeq.Play();
}

void PreGameplayUI::SetCountdownText(const std::string& text, bool fade) {
    engine::ui::Text* label = textCountdown.Get();
    if (!label) return;
    label->SetText(text);
    // The previous digit's fade ended at alpha 0, so the next text would be invisible without this
    // reset.
    label->color.a = 1.0f;
    if (!fade) return;
    engine::Ref<engine::ui::Text> ref(label);
    // The tween may outlast the label, so both accessors test the Ref on every step.
    engine::Tween::To([ref] { return ref ? ref->color.a : 0.0f; },
                      [ref](float a) {
                          if (ref) ref->color.a = a;
                      },
                      0.0f, digitFadeTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(engine::Ref<engine::Object>(label))
        .SetId(engine::TweenId(*this));
}

void PreGameplayUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    const GameMode mode = StaticData::CurrentGameMode();
    if (event == ShowHideEvent::BeforeShow) {
        // Buttons stay locked while the screen appears; StartCountdown unlocks them after
        // AfterShow.
        Screens::SetInteractable(topDownButtons, false);
        if (engine::GameObject* group = groupClassicMode.Get()) group->SetActive(!IsTimedMode(mode));
        if (engine::GameObject* group = groupBattleRoyaleMode.Get()) group->SetActive(IsTimedMode(mode));
        if (engine::ui::Text* title = textTitle.Get()) {
            const auto levels = StaticData::Levels();
            // The index counts from 0 and the title from 1: index 0 reads as level 1.
            if (mode == GameMode::Classic && levels)
                title->SetText(LevelTitle(levels->CurrentIndex() + 1));
            else
                title->SetText(Screens::LocalText(mode == GameMode::BattleRoyale ? "gamemode_br_title" : "gamemode_time_title"));
        }
        if (engine::ui::Text* hint = textHint.Get())
            hint->SetText(Screens::LocalText(mode == GameMode::BattleRoyale ? "pregameplay_hint_br"
                                             : mode == GameMode::TimeMode   ? "pregameplay_hint_time"
                                                                            : "pregameplay_hint"));
        // Clears the start word, which is shown without a fade and would otherwise remain from an
        // earlier countdown.
        SetCountdownText("", false);
        // The quest counts the mode as played when this screen is about to show, not when the
        // countdown ends.
        if (mode == GameMode::BattleRoyale) DailyQuestManager::HandleQuestEvent(DailyQuestType::PlayModeBattleRoyal, 1, false);
        if (mode == GameMode::TimeMode) DailyQuestManager::HandleQuestEvent(DailyQuestType::PlayTimeMode, 1, false);
    } else if (event == ShowHideEvent::AfterShow) {
        StartCountdown();
        blinkRoutine = StartRoutine(Blink());
    } else if (event == ShowHideEvent::AfterHide) {
        // Blink loops without an end of its own, so it has to be stopped here.
        StopRoutine(blinkRoutine);
    }
}

void PreGameplayUI::StartCountdown() {
    _finalCountDownSeq = engine::Sequence::Create(scene());
    for (std::size_t i = 0; i < topDownButtons.size(); ++i) {
        engine::Ref<engine::ui::Button> button = topDownButtons[i];
        // Button i unlocks at i * 0.1 s, so the third one at 0.2 s: the order of the list is the
        // order of unlocking.
        _finalCountDownSeq.InsertCallback(static_cast<float>(i) * BUTTON_ANIM_PERIOD, [button] {
            if (button) button->interactable = true;
        });
    }
    const GameMode mode = StaticData::CurrentGameMode();
    if (IsTimedMode(mode)) {
        engine::Ref<PreGameplayUI> self(this);
        const float d = digitFadeTime;
        const char* digits[] = {"3", "2", "1"};
        for (int i = 0; i < 3; ++i) {
            const std::string digit = digits[i];
            // With the default fade of 0.8 s the digits come at 0, 0.8 and 1.6 s, each one as the
            // fade before it ends.
            _finalCountDownSeq.InsertCallback(d * static_cast<float>(i), [self, digit] {
                if (self) self->SetCountdownText(digit, true);
                GameSounds::Play("countdown");
            });
        }
        // By default this falls at 2.4 s. The word does not fade, so it stays readable for
        // startShowTime.
        _finalCountDownSeq.InsertCallback(3.0f * d, [self] {
            if (self) self->SetCountdownText(Screens::LocalText("battleroyale_countdown_start"), false);
            GameSounds::Play("countdown_go");
        });
        // By default the match starts at 2.4 + 0.6 = 3.0 s. Gameplay is shown before the clock
        // starts, and the hook is tested because calling an empty std::function throws.
        _finalCountDownSeq.InsertCallback(3.0f * d + startShowTime, [mode] {
            UIController::Show(WindowType::Gameplay);
            if (mode == GameMode::TimeMode && startTimeModeClock) startTimeModeClock();
        });
    }
    _finalCountDownSeq.SetUpdate(true).SetId(engine::TweenId(*this));
}

engine::Routine PreGameplayUI::Blink() {
    while (true) {
        // While the button is inactive the loop only waits, so blinking resumes by itself once it
        // is active again.
        if (engine::Animator* animator = blinkOnButton.Get(); animator && animator->gameObject().activeInHierarchy())
            animator->Play("Loop");
        co_await engine::WaitRealtime{engine::Random::Range(BLINK_DELAY_MIN, BLINK_DELAY_MAX)};
    }
}

void PreGameplayUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    Screens::ReadButtons(r, ctx, "topDownButtons", topDownButtons);
    ctx.Reference(r, "buttonStartNormal", buttonStartNormal);
    ctx.Reference(r, "buttonStartBig", buttonStartBig);
    ctx.Reference(r, "blinkOnButton", blinkOnButton);
    ctx.Reference(r, "groupClassicMode", groupClassicMode);
    ctx.Reference(r, "groupBattleRoyaleMode", groupBattleRoyaleMode);
    ctx.Reference(r, "textTitle", textTitle);
    ctx.Reference(r, "textHint", textHint);
    ctx.Reference(r, "textCountdown", textCountdown);
    r.Field("digitFadeTime", digitFadeTime);
    r.Field("startShowTime", startShowTime);
}
