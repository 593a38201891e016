/*
 * Runs the level-complete screen, where the pig grows into its next body. BeforeShow shows the
 * current body and, after a match, AdvanceLevel moves the level index on and resets the bar, icons
 * and buttons. AfterShow then plays a timeline that fills the bar, swaps the pig, fills the icon
 * and releases the buttons one by one. The level index moves before the timeline, but the pig's
 * own level only within it, which is why the old body can be seen first. AfterHide ends the
 * timeline and the sounds.
 */
#include "ui/screens/evolution_ui.h"

#include "services/analytics_manager.h"
#include "audio/audio_component.h"
#include "config/config_levels.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "match/food_spawner.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "services/rewarded_ads.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/menu_pig.h"
#include "ui/screens/pig_icons.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

using Common::UI::ShowHideEvent;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void SetIcon(const engine::Ref<engine::ui::Image>& image, std::int32_t stage) {
    if (engine::ui::Image* i = image.Get()) i->SetSprite(engine::ui::SpriteLibrary::Find(PigIcons::SpriteName(stage)));
}

engine::Tween Fill(const engine::Ref<engine::ui::Image>& image, float seconds, engine::Ease ease) {
    // Getter and setter both test the image, so a tween whose image is gone reads 0 and writes
    // nothing. The target is a full image, which is why AdvanceLevel empties the fills beforehand.
    return engine::Tween::To([image] { return image ? image->fillAmount : 0.0f; },
                             [image](float v) {
                                 if (image) image->fillAmount = v;
                             },
                             1.0f, seconds)
        .SetEase(ease);
}

std::int32_t PigLevel() {
    FoodSpawner* spawner = FoodSpawner::Instance();
    // Without a spawner the first stage is shown.
    return spawner ? spawner->PlayerPigLevel() : 0;
}

}  // namespace

void EvolutionUI::Start() {
    ResultScreen::Start();
    engine::Ref<EvolutionUI> self(this);
    Screens::OnClick(buttonCheckpoint, [self] { if (self) self->ButtonCheckpoint(); });
    Screens::OnClick(buttonShop, [self] { if (self) self->ButtonShop(); });
}

void EvolutionUI::ButtonShop() { UIController::Show(WindowType::MainAvatarSelect); }

void EvolutionUI::ButtonContinue() {
    ShowFullscreenAds(AdsController::AdsEvent::Win);
    PlayAgain();
}

void EvolutionUI::ButtonCheckpoint() {
    engine::Ref<EvolutionUI> self(this);
    RewardedAds::ShowRewardedVideo(nullptr, [self] {
        // The video can outlast the screen; in that case neither the checkpoint nor the buttons
        // are touched.
        EvolutionUI* screen = self.Get();
        if (!screen) return;
        screen->_isRewardedAdsShowed = true;
        AnalyticsManager::Log(AnalyticsManager::Event::RewardForSave);
        if (auto levels = StaticData::Levels()) levels->SaveCurrentLevelIndex();
        // Swapping the groups also makes KeepBlinking false, since it looks at the first group.
        // AdvanceLevel swaps them back for the next level.
        SetActive(screen->groupButtons1, false);
        SetActive(screen->groupButtons2, true);
        SetActive(screen->animCheckpointSaved, true);
        if (engine::GameObject* saved = screen->animCheckpointSaved.Get())
            engine::tween::DOPunchScale(saved->transform(), engine::Vector3(0.25f, 0.25f, 0.0f), 0.5f).SetUpdate(true);
    });
}

bool EvolutionUI::KeepBlinking() const {
    const engine::GameObject* group = groupButtons1.Get();
    // Asks for the state in the hierarchy, so a hidden parent ends the blinking too, as does a
    // missing group.
    return group && group->activeInHierarchy();
}

// Changes the flat image and the menu pig together so that both show the same stage.
void EvolutionUI::ShowPig(std::int32_t stage) {
    SetIcon(imagePig, stage);
    MenuPig::Show(stage, MenuPig::AppliedSkin(), Renderings::State::Dance);
}

void EvolutionUI::AdvanceLevel() {
    auto levels = StaticData::Levels();
    if (!levels) return;
    // Comes first because the icons, the achievement, the end-of-game test and the title below all
    // read the new index.
    levels->SetCurrentIndex(levels->CurrentIndex() + 1);
    DailyQuestManager::HandleQuestEvent(DailyQuestType::IncreaseLevel, 1, true);
    DailyQuestManager::HandleQuestEvent(DailyQuestType::WinClassicMode, 1, true);
    // Read back from the level data instead of reusing the sum. If it goes from 4 to 5, the
    // achievement is set to 6, the left icon shows stage 4, the right one stage 5, and the title
    // says level 6.
    const std::int32_t index = levels->CurrentIndex();
    AchievementManager::SetAchievementProgress(AchievementsName::anniversary, index + 1);
    const bool endGame = levels->IsEndGame();
    // At the end of the game there is no next stage to picture, so the icons stay as they are and
    // the progress group is hidden below.
    if (!endGame) {
        SetIcon(imageLeft, index - 1);
        SetIcon(imageRight, index);
        SetIcon(iconFill, index);
    }
    // Keeps the buttons locked until PlayEvolution releases them.
    SetButtonsUsable(false);
    SetActive(animCheckpointSaved, false);
    if (AudioComponent* sound = winnerSound.Get()) sound->Execute();
    // Emptied before the window appears; a bar left full by the last showing would have nothing to
    // fill.
    for (engine::ui::Image* fill : {barFill.Get(), iconFill.Get()})
        if (fill) fill->fillAmount = 0.0f;
    SetActive(groupProgress, !endGame);
    SetActive(groupButtons1, true);
    SetActive(groupButtons2, false);
    _isRewardedAdsShowed = false;
    SetTexts(Screens::LocalText("result_level_complete"), "");
    if (engine::ui::Text* text = textLevel.Get()) {
        std::string line;
        try {
            // The level pattern is localized text checked only at run time; a broken one falls
            // back to the plain number.
            line = fmt::format(fmt::runtime(Screens::LocalText("pre_gameplay_title")), index + 1);
        } catch (const fmt::format_error&) {
            line = std::to_string(index + 1);
        }
        text->SetText(line);
    }
}

void EvolutionUI::PlayEvolution() {
    auto levels = StaticData::Levels();
    // Missing level data is treated like the end of the game, so the other branch can use levels
    // without a test.
    const bool endGame = !levels || levels->IsEndGame();
    if (endGame) {
        // There is no timeline in this case, so the buttons have to be released directly.
        MakeButtonsUsableTopDown();
    } else {
        if (AudioComponent* sound = barSound.Get()) sound->Execute();
        engine::Ref<EvolutionUI> self(this);
        // Taken by value for the callback, which then shows the stage AdvanceLevel chose, whatever
        // the index is by then.
        const std::int32_t index = levels->CurrentIndex();
        // The first argument of each insert is a time from the start of the sequence, so the order
        // of the calls below is not the order of play.
        engine::Sequence sequence = engine::Sequence::Create(scene());
        sequence.Insert(0.0f, Fill(barFill, BAR_FILL_TIME, engine::Ease::OutQuad));
        sequence.InsertCallback(BUTTONS_AFTER_EVOLUTION, [self] {
            if (self)
                if (AudioComponent* sound = self->barSound.Get()) sound->Stop();
        });
        // The moment of evolution: the pig takes its next body.
        sequence.InsertCallback(BAR_FILL_TIME, [self, index] {
            EvolutionUI* screen = self.Get();
            if (!screen) return;
            // Until now the old body was on view, because BeforeShow took its stage from the
            // player's pig level, which is raised just below.
            screen->ShowPig(index);
            if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->SetPlayerPigLevel(spawner->PlayerPigLevel() + 1);
            AchievementManager::UpdateAchievementProgress(AchievementsName::mutant, 1);
            if (engine::ui::Image* pig = screen->imagePig.Get())
                engine::tween::DOPunchScale(pig->transform(), engine::Vector3(0.3f, 0.3f, 0.0f), 0.6f).SetUpdate(true);
        });
        // Starts the icon at the moment the bar is full and the body changes.
        sequence.Insert(BAR_FILL_TIME, Fill(iconFill, ICON_FILL_TIME, engine::Ease::Linear));
        for (std::size_t i = 0; i < topDownButtons.size(); ++i) {
            engine::Ref<engine::ui::Button> button = topDownButtons[i];
            // The buttons follow one another from the top: button 0 at BUTTONS_AFTER_EVOLUTION,
            // button 2 two BUTTON_ANIM_PERIODs later. The reference is captured by value, since
            // the callback runs after the loop has ended.
            sequence.InsertCallback(BUTTONS_AFTER_EVOLUTION + static_cast<float>(i) * BUTTON_ANIM_PERIOD, [button] {
                if (button) button->interactable = true;
            });
        }
        // The id lets AfterHide find this sequence again.
        sequence.SetUpdate(true).SetId(engine::TweenId(*this));
    }
    // Outside the branch above, so the effects also play at the end of the game.
    if (effects) {
        SetActive(effects, true);
        if (AudioComponent* sound = effectSound.Get()) sound->Execute();
    }
}

void EvolutionUI::CustomReactions(ShowHideEvent event) {
    ResultScreen::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow:
            ShowPig(PigLevel());
            ShowCoins();
            // Tied to a match, as any other return to this window would advance the level once
            // more.
            if (ReachedFromMatch()) AdvanceLevel();
            break;
        case ShowHideEvent::AfterShow:
            // Uses the same condition as BeforeShow, because the timeline needs the state
            // AdvanceLevel prepared.
            if (ReachedFromMatch()) PlayEvolution();
            StartBlinking();
            break;
        case ShowHideEvent::AfterHide:
            StopBlinking();
            // Reaches what is left of the timeline through its id, so it does not run on into the
            // next showing.
            engine::Tweens::Kill(engine::TweenId(*this), true);
            // The window can be left before the sounds have ended, the bar's included, whose own
            // stop is a step of the timeline.
            for (AudioComponent* sound : {winnerSound.Get(), effectSound.Get(), barSound.Get()})
                if (sound) sound->Stop();
            SetActive(effects, false);
            break;
        default: break;
    }
}

void EvolutionUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ResultScreen::Load(r, ctx);
    ctx.Reference(r, "barFill", barFill);
    ctx.Reference(r, "iconFill", iconFill);
    ctx.Reference(r, "imageLeft", imageLeft);
    ctx.Reference(r, "imageRight", imageRight);
    ctx.Reference(r, "imagePig", imagePig);
    ctx.Reference(r, "groupProgress", groupProgress);
    ctx.Reference(r, "groupButtons1", groupButtons1);
    ctx.Reference(r, "groupButtons2", groupButtons2);
    ctx.Reference(r, "animCheckpointSaved", animCheckpointSaved);
    ctx.Reference(r, "barSound", barSound);
    ctx.Reference(r, "winnerSound", winnerSound);
    ctx.Reference(r, "effectSound", effectSound);
    ctx.Reference(r, "effects", effects);
    ctx.Reference(r, "buttonCheckpoint", buttonCheckpoint);
    ctx.Reference(r, "buttonShop", buttonShop);
    ctx.Reference(r, "textLevel", textLevel);
}
