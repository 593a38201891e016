/*
 * Runs the player's pig and its clone, two instances of one class told apart by isClone. A bite
 * goes through Consume, which lets the base class eat, records rewards and quests, and has
 * PlayBiteAnimation resize the body; a bite that reaches the Classic target starts the win
 * sequence when its animation ends. BeConsumed handles death, where a living clone takes the pig's
 * place before any losing screen is considered. StaticData::isLevelCompleted stops the per-frame
 * work once the match is decided, and bite and split share the scaling object's tween id, which
 * also holds off melting.
 */
#include "match/player_food.h"

#include "audio/agent_sound.h"
#include "config/config_battle_royale.h"
#include "config/config_levels.h"
#include "config/config_player.h"
#include "config/config_time_mode.h"
#include "config/static_data.h"
#include "core/application_pause_manager.h"
#include "core/persisted_keys.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "match/abstract_agent_holder.h"
#include "match/booster_controller.h"
#include "match/food_object.h"
#include "match/mass_rules.h"
#include "match/match_hooks.h"
#include "match/player_cloner.h"
#include "match/player_systems.h"
#include "match/the_cheat_food.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "progression/lives.h"
#include "progression/money_manager.h"
#include "progression/skin_achievement.h"
#include "services/vibration_manager.h"
#include "audio/game_sounds.h"
#include "audio/hit_sound.h"
#include "engine/physics/collider.h"
#include "ui/framework/ui_controller.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The returned reference does not keep the config alive. Callers here copy one number out of it
// within the same expression; keep to that, or hold the shared_ptr.
template <class T>
const T& Require(const std::shared_ptr<T>& config, const char* path) {
    if (!config) throw std::runtime_error(StaticData::Unavailable(path));
    return *config;
}

float DeltaScale() {
    auto player = StaticData::Player();
    // A factor of 0 makes ScaleFor return 1 for every mass, so without a config the body keeps its
    // base size.
    return player ? player->deltaScaleForExtraMass : 0.0f;
}

const char* BoosterName(BoosterTypeEnum type) {
    switch (type) {
        case BoosterTypeEnum::Acceleration:
            return "Acceleration";
        case BoosterTypeEnum::Shield:
            return "Shield";
        case BoosterTypeEnum::Decrease:
            return "Decrease";
    }
    return "?";
}

}  // namespace

// The base mass of the current mode: melting stops at it, and the body has scale 1 there. A
// missing config throws, since no default would suit those uses.
std::int32_t PlayerFood::InitialMass() {
    const GameMode mode = StaticData::CurrentGameMode();
    switch (mode) {
        case GameMode::BattleRoyale:
            return Require(StaticData::BattleRoyale(), "Data/ConfigBattleRoyale").initialMass;
        case GameMode::Classic:
            return Require(StaticData::Player(), "Data/ConfigPlayer").initialMass;
        case GameMode::TimeMode:
            return Require(StaticData::TimeMode(), "Data/ConfigTimeMode").initialMass;
    }
    throw std::out_of_range("game mode " + std::to_string(static_cast<int>(mode)) + " is out of range");
}

std::int32_t PlayerFood::PlayerMassHalfLife() {
    const GameMode mode = StaticData::CurrentGameMode();
    switch (mode) {
        case GameMode::BattleRoyale:
            return Require(StaticData::BattleRoyale(), "Data/ConfigBattleRoyale").playerMassHalfLife;
        case GameMode::Classic: {
            auto levels = StaticData::Levels();
            // Without level data the half-life is 0, which Melt takes as no melting, so Classic
            // goes on instead of throwing.
            return levels ? levels->CurrentInfo().playerMassHalfLife : 0;
        }
        case GameMode::TimeMode:
            return Require(StaticData::TimeMode(), "Data/ConfigTimeMode").playerMassHalfLife;
    }
    throw std::out_of_range("game mode " + std::to_string(static_cast<int>(mode)) + " is out of range");
}

void PlayerFood::Initialize() {
    FoodConsumer::Initialize();
    // A clone skips all this: the cloner has already given it its mass and size, and the
    // match-wide resets belong to the main pig alone.
    if (!isClone) {
        mass = nutrition = InitialMass();
        if (engine::Transform* scaling = scalingObject.Get()) scaling->SetLocalScale(engine::Vector3(1.0f));
        // Consume measures the time for the mass-in-time skin condition from here.
        startTime = engine::Time::time();
        const GameMode mode = StaticData::CurrentGameMode();
        if (mode == GameMode::BattleRoyale) {
            if (auto config = StaticData::BattleRoyale()) config->NoticeNewGame.Invoke();
            if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance()) {
                // The pause manager may call after the pig is gone, so the callback holds a
                // checked reference.
                engine::Ref<PlayerFood> self(this);
                m_resumeSubscription = pause->OnResume.Subscribe([self](float time) {
                    if (PlayerFood* player = self.Get()) player->OnResume(time);
                });
            }
        }
        if (MatchHooks::setDidPlayerUseTheResurrection) MatchHooks::setDidPlayerUseTheResurrection(false);
        IsConsumable = mode != GameMode::TimeMode;
    }
    if (AbstractAgentHolder* holder = playerAgent.Get()) holder->ActivateShield(false);
}

void PlayerFood::OnResume(float time) {
    if (StaticData::isLevelCompleted || StaticData::CurrentGameMode() != GameMode::BattleRoyale) return;
    if (engine::Time::timeScale() <= 0.0f) return;
    // The risk of losing grows with the time passed in: up to 10 gives no positive chance, 20
    // gives 0.5, and 30 or more loses without drawing a random number.
    const float chanceToLose = (time - 10.0f) / 20.0f;
    if (chanceToLose >= 1.0f || engine::Random::Value() < chanceToLose) BecomeBattleRoyaleWinner(false);
}

void PlayerFood::ManagedUpdate() {
    if (StaticData::isLevelCompleted) return;
    FoodConsumer::ManagedUpdate();
    // While a bite or split tween runs on the body, melting waits, because SetNewScale would
    // overwrite the scale the tween is animating. A pig without a scaling object has no such tween
    // and simply melts.
    if (ExtraMass() > 0 && !(scalingObject && engine::Tweens::IsTweening(engine::TweenId(scalingObject)))) {
        MassRules::Melt(mass, nutrition, chanceToLoseMass, InitialMass(), PlayerMassHalfLife(),
                        engine::Time::deltaTime());
        // Taken after melting, so the size matches the mass just left: a surplus of 50 with a
        // factor of 0.01 gives 1.5.
        SetNewScale(MassRules::ScaleFor(ExtraMass(), DeltaScale()));
    }
    // Only the main pig listens, so one key press is not answered twice while a clone is out.
    if (!isClone && engine::Input::GetKeyDown(engine::KeyCode::Space))
        if (TheCheatFood* cheat = TheCheatFood::Instance()) Consume(*cheat);
}

// The pig's mass plus that of a living clone, so splitting does not set back progress towards a
// target: 166 and 135 still count as 301.
std::int32_t PlayerFood::TotalMass() const {
    std::int32_t total = mass;
    PlayerCloner* cloner = PlayerSystems::Cloner();
    if (cloner && cloner->CloneExists())
        if (PlayerFood* clone = PlayerSystems::CloneFood()) total += clone->mass;
    return total;
}

void PlayerFood::Consume(BaseFood& food) {
    if (isClone) {
        // When the clone bites the pig the roles are swapped, so whichever mouth touches first,
        // the main pig is the one that remains.
        if (auto* pig = dynamic_cast<PlayerFood*>(&food); pig && !pig->isClone) {
            pig->Consume(*this);
            return;
        }
    }
    OnBite.Invoke(food);
    // Both masses are read before the base class eats, so the bite sound compares the two as they
    // met. The food itself is read again further down, so it has to outlive that call.
    const std::int32_t foodMass = food.mass;
    const std::int32_t eaterMass = mass;
    FoodConsumer::Consume(food);
    if (AgentSound* sound = Sound.Get()) sound->PlayBite(foodMass, eaterMass);

    if (auto* object = dynamic_cast<FoodObject*>(&food)) {
        if (object->isCoin) {
            MoneyManager::RegisterChange(1, false);
            if (AgentSound* sound = Sound.Get()) sound->Play(AgentSound::Sound::Coin);
        }
        // Cleared for each object, so that ordinary food eaten after a booster does not repeat the
        // booster's text.
        helperText.clear();
        if (object->isBooster) {
            if (BoosterController* controller = BoosterController::Instance();
                controller && controller->CurrentBoosters()) {
                const BoosterInfo& booster = controller->GetBooster();
                engine::Log::Error("Player eat BOOSTER = {}", BoosterName(booster.boosterType));
                StartBoosterEffect(booster);
                helperText = booster.keyName;
            } else {
                engine::Log::Warning("PlayerFood: a booster was eaten but no booster set is selected");
            }
            if (AgentSound* sound = Sound.Get()) sound->Play(AgentSound::Sound::Booster);
        }
        lastConsumedFood = ConsumeInfo{false, food.nutrition, helperText};
    } else if (food.IsBotFood()) {
        GameSounds::Play("pig_eaten");
        RegisterConsumedEnemy();
        const bool battleRoyale = StaticData::CurrentGameMode() == GameMode::BattleRoyale;
        auto royale = StaticData::BattleRoyale();
        if (battleRoyale && royale) royale->NoticePlayerKill.Invoke();
        // In battle royale the reported gain is the configured pigNutrition, not the bot's own
        // nutrition, which is used in the other modes or when the config is missing.
        lastConsumedFood = ConsumeInfo{true, battleRoyale && royale ? royale->pigNutrition : food.nutrition, {}};
    }

    const FoodType type = food.foodType;
    bool reachedTarget = false;
    // Only the main pig's bites are measured, but with the clone's mass included: for a limit of
    // 300, a pig of 166 with a clone of 135 reaches the target.
    if (!isClone) {
        const std::int32_t total = TotalMass();
        // Whole seconds, rounded down: 59.9 counts as 59.
        const auto seconds = static_cast<std::int32_t>(std::floor(engine::Time::time() - startTime));
        SkinAchievement::Trigger({SkinAchievement::Type::Gain_X_MassBy_Y_Sec, total, seconds});
        if (StaticData::CurrentGameMode() == GameMode::Classic)
            if (auto levels = StaticData::Levels()) reachedTarget = total >= levels->CurrentInfo().limitMass;
    }
    // Has to follow the base class's Consume, because the new size is worked out from the mass
    // after the meal.
    PlayBiteAnimation(reachedTarget);

    if (type == FoodType::Character) {
        DailyQuestManager::HandleQuestEvent(DailyQuestType::EatCharacter, 1, false);
        AchievementManager::UpdateAchievementProgress(AchievementsName::ogre, 1);
    } else if (type == FoodType::Player || type == FoodType::AIPlayer) {
        DailyQuestManager::HandleQuestEvent(DailyQuestType::EatPlayer, 1, false);
    }
    if (VibrationManager* haptics = VibrationManager::Instance()) haptics->TriggerMediumImpact();
}

void PlayerFood::PlayBiteAnimation(bool checkWin) {
    engine::Transform* scaling = scalingObject.Get();
    if (!scaling) {
        // With no body there is no animation to wait for, so the win is declared at once.
        // IsAlreadyWon keeps it from being declared twice.
        if (checkWin && !IsAlreadyWon) {
            IsAlreadyWon = StaticData::isLevelCompleted = true;
            ScaleWin();
        }
        return;
    }
    // An earlier bite or split under this id must end first, or two tweens would drive the same
    // scale.
    engine::Tweens::Kill(engine::TweenId(*scaling), true);
    const float newScale = MassRules::ScaleFor(ExtraMass(), DeltaScale());
    SetNewScale(newScale);
    engine::Sequence bite = engine::Sequence::Create(scaling->scene());
    // The punch is proportional to the size just set, so large and small pigs squash alike: at
    // scale 2 it is 0.4 in x and -1.0 in y.
    bite.Append(engine::tween::DOPunchScale(*scaling, newScale * engine::Vector3(0.2f, -0.5f, 0.0f), 0.5f, 10, 1.0f));
    // This id is what ManagedUpdate looks for, so melting pauses for the half second of the bite.
    bite.SetId(engine::TweenId(*scaling)).SetTarget(engine::Ref<engine::Object>(scaling));
    if (checkWin) {
        engine::Ref<PlayerFood> self(this);
        // The match goes on until the bite has played; only then is the level marked completed. A
        // later winning bite may get here first, hence the check of IsAlreadyWon.
        bite.OnComplete([self] {
            PlayerFood* player = self.Get();
            if (!player || player->IsAlreadyWon) return;
            player->IsAlreadyWon = true;
            StaticData::isLevelCompleted = true;
            player->ScaleWin();
        });
    }
}

void PlayerFood::CheckFood(FoodObject* food) {
    // Bumping into what is too big to swallow (or what is marked to thud) is heard.
    const engine::Collider* touched = food ? food->foodCollider.Get() : nullptr;
    if (food && (!Fits(*food) || (touched && HitSound::Carries(*touched))))
        if (AgentSound* sound = Sound.Get()) sound->Play(AgentSound::Sound::Hit);
    // Counted on touch, whether or not the wagon fits the mouth.
    if (food && food->additionalParams == "ice_cream_wagon")
        AchievementManager::UpdateAchievementProgress(AchievementsName::sweettooth, 1);
}

std::string PlayerFood::GetConsumerName() const { return ConfigPlayer::SavedNickname(); }

void PlayerFood::RegisterConsumedEnemy() {
    // The stored total is read once, on the first kill; after that the kept copy is raised and
    // written back each time, and the skin condition gets the running total.
    if (!m_everConsumedEnemies) m_everConsumedEnemies = PersistedKeys::Consumed_Enemies.Get();
    *m_everConsumedEnemies += 1;
    PersistedKeys::Consumed_Enemies.Set(*m_everConsumedEnemies);
    SkinAchievement::Trigger({SkinAchievement::Type::EatTotal_X, *m_everConsumedEnemies, 0});
}

// Both outcomes mark the level completed first, which stops melting and eating in ManagedUpdate. A
// win then plays the camera and growth sequence, while a loss opens its window straight away.
void PlayerFood::BecomeBattleRoyaleWinner(bool flag) {
    StaticData::isLevelCompleted = true;
    if (auto royale = StaticData::BattleRoyale()) royale->SetIsPlayerWinner(flag);
    if (flag)
        ScaleWin();
    else
        UIController::Show(WindowType::EndBattleRoyale);
}

void PlayerFood::ScaleWin() {
    // Stopping an earlier run first keeps two sequences from each enlarging the body and opening
    // the win screen.
    StopRoutine(m_winRoutine);
    m_winRoutine = StartRoutine(ScaleWinRoutine());
}

// Each path here has already set isLevelCompleted, so ManagedUpdate no longer resets the scale
// while the body grows to 1.5 times its size, for instance from 2 to 3.
engine::Routine PlayerFood::ScaleWinRoutine() {
    if (MatchHooks::changePlayerCamera) MatchHooks::changePlayerCamera(true);
    co_await engine::WaitRealtime{0.1f};
    co_await engine::NextFrame{};
    if (engine::Transform* scaling = scalingObject.Get())
        engine::tween::DOScale(*scaling, scaling->localScale() * 1.5f, 1.0f);
    // Slightly longer than the one-second growth, so that it has finished before the win is
    // announced.
    co_await engine::WaitSeconds{1.1f};
    PlayWinAnimation();
}

void PlayerFood::PlayWinAnimation() {
    // Listeners get one second for their own celebration before the screen opens; with none it
    // opens at once. A MatchSession that has started play counts as a listener.
    if (OnConditionDoneWin.subscriberCount() > 0) {
        OnConditionDoneWin.Invoke();
        StartRoutine(PlayWinAnimationRoutine());
    } else {
        OpenScreenWin();
    }
}

engine::Routine PlayerFood::PlayWinAnimationRoutine() {
    co_await engine::WaitSeconds{1.0f};
    OpenScreenWin();
}

void PlayerFood::OpenScreenWin() { UIController::Show(WindowType::GameOverWin); }

void PlayerFood::OnIgnoreScaleEnded(const engine::Vector3& savedScale) {
    // With surplus mass, ManagedUpdate works the scale out again from the mass, so the saved one
    // is needed only at or below the base. The scale is uniform, so x stands for all three axes.
    if (ExtraMass() <= 0) SetNewScale(savedScale.x);
}

void PlayerFood::BeConsumed() {
    IsBeingConsumed = true;
    GameSounds::Play("player_eaten");
    const GameMode mode = StaticData::CurrentGameMode();
    if (isClone) {
        if (mode == GameMode::TimeMode) return;
        // The cloner forgets the clone before its objects go, so TotalMass and the controls stop
        // counting on it. Body and actor are separate objects, so each is destroyed.
        if (PlayerCloner* cloner = PlayerSystems::Cloner()) cloner->SetCloneExists(false);
        if (engine::Transform* body = scalingObject.Get()) scene().Destroy(body->gameObject());
        scene().Destroy(gameObject());
        if (MatchHooks::clearPlayerKiller) MatchHooks::clearPlayerKiller();
        return;
    }

    if (engine::Transform* scaling = scalingObject.Get()) engine::Tweens::Kill(engine::TweenId(*scaling), true);

    PlayerCloner* cloner = PlayerSystems::Cloner();
    PlayerFood* clone = cloner && cloner->CloneExists() ? PlayerSystems::CloneFood() : nullptr;
    if (clone) {
        // The pig lives on as its clone: a pig of 166 eaten while its clone has 135 continues with
        // 135 at the clone's position. Mass and position are read before the clone's own
        // BeConsumed destroys it.
        mass = clone->mass;
        nutrition = clone->nutrition;
        engine::Transform* scaling = scalingObject.Get();
        engine::Transform* cloneBody = clone->scalingObject.Get();
        if (scaling && cloneBody) scaling->SetPosition(cloneBody->position());
        clone->BeConsumed();
        if (MatchHooks::clearPlayerKiller) MatchHooks::clearPlayerKiller();
        // Cleared because the pig survived; MatchSession::End would otherwise report it as eaten.
        IsBeingConsumed = false;
        return;
    }
    // Battle royale offers no resurrection: the first death without a clone loses the match.
    if (mode == GameMode::BattleRoyale) {
        BecomeBattleRoyaleWinner(false);
        return;
    }
    // True from the second death on. The first one offers a way back through the window below and
    // sets the flag; this one costs a life and resets the level index.
    if (usedLastChance) {
        if (MatchHooks::clearPlayerKiller) MatchHooks::clearPlayerKiller();
        if (MatchHooks::setDidPlayerUseTheResurrection) MatchHooks::setDidPlayerUseTheResurrection(true);
        if (Lives* lives = Lives::Instance()) lives->UseLife();
        if (auto levels = StaticData::Levels()) levels->ResetCurrentLevelIndex();
        UIController::Show(WindowType::GameOver);
        return;
    }
    if (mode == GameMode::Classic && !UIController::HasShownTutorialDeath())
        UIController::Show(WindowType::Tutorial_3_1);
    else
        UIController::Show(WindowType::Resurrection);
    usedLastChance = true;
}

void PlayerFood::GiveMassForClone(std::function<void(std::int32_t)> ShootNewClone) {
    const std::int32_t floorMass = Require(StaticData::Player(), "Data/ConfigPlayer").initialMass;
    // The share is cut to whole units and raised to the floor. With a floor of 100, a mass of 301
    // gives 135 and keeps 166, while 201 would give 90, so it gives 100 and keeps 101. Above twice
    // the floor nothing is lost in the split.
    const std::int32_t given = std::max(floorMass, static_cast<std::int32_t>(static_cast<float>(mass) * 0.45f));
    mass = nutrition = std::max(floorMass, mass - given);

    engine::Transform* scaling = scalingObject.Get();
    if (!scaling) {
        // With no body to animate, the clone is made within this call instead of later.
        if (ShootNewClone) ShootNewClone(given);
        return;
    }
    engine::Tweens::Kill(engine::TweenId(*scaling), true);
    // Worked out from the reduced mass but applied only in the last step: with a base of 100, 166
    // left and a factor of 0.01, the body ends at 1.66.
    const float finalScale = MassRules::ScaleFor(mass - InitialMass(), DeltaScale());
    const float z = scaling->localScale().z;
    engine::Sequence split = engine::Sequence::Create(scaling->scene());
    split.Append(engine::tween::DOScaleZ(*scaling, z * 0.5f, 0.1f).SetEase(engine::Ease::OutQuad));
    split.Append(engine::tween::DOScaleZ(*scaling, z, 0.05f).SetEase(engine::Ease::Linear));
    // Runs about 0.15 seconds in, after the squeeze to half length and back. The body has its old
    // length again by then, and ShootNewClone uses that length to place the clone.
    split.AppendCallback([ShootNewClone, given] {
        if (ShootNewClone) ShootNewClone(given);
    });
    split.Append(engine::tween::DOScale(*scaling, finalScale, 0.5f).SetEase(engine::Ease::OutElastic));
    // The shared id keeps melting from resizing the body during the split, and lets a bite end it.
    split.SetId(engine::TweenId(*scaling)).SetTarget(engine::Ref<engine::Object>(scaling));
}

void PlayerFood::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    LoadConsumer(r, ctx);
    r.Field("isClone", isClone);
}
