/*
 * Runs a bot's body through a match: its starting mass, its melting, its bites and its removal.
 * Initialize sets mass by game mode and must come before the per-frame update, which melts extra
 * mass and rescales the body. Consume lets the base class take the food, then rescales from the
 * resulting mass and plays a punch tween. Melting and biting share that tween's id, so melting
 * waits while a bite is animating. Removal goes through BeConsumed, which a Classic bot also
 * reaches by growing to the level's mass limit.
 */
#include "bots/bot_food.h"

#include "audio/agent_sound.h"
#include "bots/bot_nickname.h"
#include "config/config_battle_royale.h"
#include "config/config_bots.h"
#include "config/config_levels.h"
#include "config/config_time_mode.h"
#include "config/static_data.h"
#include "core/application_pause_manager.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "match/abstract_agent_holder.h"
#include "match/booster_controller.h"
#include "match/food_object.h"
#include "match/food_spawner.h"
#include "match/mass_rules.h"
#include "match/player_food.h"

#include <stdexcept>
#include <string>

namespace {

// Throws when the config is absent. The result refers into the shared object, so something besides
// the argument must keep that object alive while the reference is used.
template <class T>
const T& Require(const std::shared_ptr<T>& config, const char* path) {
    if (!config) throw std::runtime_error(StaticData::Unavailable(path));
    return *config;
}

// Being noreturn, it lets the mass getters end without a return value after their switch.
[[noreturn]] void ModeOutOfRange(GameMode mode) {
    throw std::out_of_range("game mode " + std::to_string(static_cast<int>(mode)) + " is out of range");
}

ConfigLevels& Levels() {
    auto levels = StaticData::Levels();
    if (!levels) throw std::runtime_error(StaticData::Unavailable("Data/ConfigLevels"));
    return *levels;  // cached by StaticData until it is cleared
}

// Unlike Require, a missing config gives 0 here instead of an exception, so rescaling goes on
// without it.
float DeltaScale() {
    auto bots = StaticData::Bots();
    return bots ? bots->deltaScaleForExtraMass : 0.0f;
}

}  // namespace

// The base handed to Melt. In Classic it is the lowest starting mass, not the mass this bot drew.
std::int32_t BotFood::BaseMass() {
    const GameMode mode = StaticData::CurrentGameMode();
    switch (mode) {
        case GameMode::BattleRoyale:
            return Require(StaticData::BattleRoyale(), "Data/ConfigBattleRoyale").initialMass;
        case GameMode::Classic:
            return Require(StaticData::Bots(), "Data/ConfigBots").initialMassMin;
        case GameMode::TimeMode:
            return Require(StaticData::TimeMode(), "Data/ConfigTimeMode").initialMass;
    }
    ModeOutOfRange(mode);
}

std::int32_t BotFood::BotMassHalfLife() {
    const GameMode mode = StaticData::CurrentGameMode();
    switch (mode) {
        case GameMode::BattleRoyale:
            return Require(StaticData::BattleRoyale(), "Data/ConfigBattleRoyale").botMassHalfLife;
        case GameMode::Classic:
            return Levels().CurrentInfo().botMassHalfLife;
        case GameMode::TimeMode:
            return Require(StaticData::TimeMode(), "Data/ConfigTimeMode").botMassHalfLife;
    }
    ModeOutOfRange(mode);
}

void BotFood::Initialize() {
    FoodConsumer::Initialize();
    if (AgentSound* sound = Sound.Get()) sound->PlaceInWorld(0.4f);
    _botName = gameObject().GetComponent<BotNickname>();

    const GameMode mode = StaticData::CurrentGameMode();
    switch (mode) {
        case GameMode::TimeMode:
            mass = Require(StaticData::TimeMode(), "Data/ConfigTimeMode").initialMass;
            break;
        case GameMode::Classic: {
            const std::int32_t low = Require(StaticData::Bots(), "Data/ConfigBots").initialMassMin;
            // A level cap below the minimum is raised to it, so the range is never empty: minimum
            // 10 and cap 6 give Range(10, 11).
            const std::int32_t high = std::max(low, Levels().CurrentInfo().botMaxStartMass);
            mass = engine::Random::Range(low, high + 1);
            break;
        }
        case GameMode::BattleRoyale:
            mass = Require(StaticData::BattleRoyale(), "Data/ConfigBattleRoyale").initialMass;
            break;
        default:
            ModeOutOfRange(mode);
    }
    nutrition = mass;
    chanceToLoseMass = 0.0f;
    if (engine::Transform* scaling = scalingObject.Get()) scaling->SetLocalScale(engine::Vector3(1.0f));

    // The old subscription is dropped first, so a bot initialized again in another mode does not
    // keep gaining mass on resume.
    m_resumeSubscription = {};
    if (mode == GameMode::BattleRoyale) {
        if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance()) {
            engine::Ref<BotFood> self(this);
            m_resumeSubscription = pause->OnResume.Subscribe([self](float time) {
                if (BotFood* bot = self.Get()) bot->OnResume(time);
            });
        }
    }
    IsConsumable = mode != GameMode::TimeMode;
    if (AbstractAgentHolder* holder = playerAgent.Get()) holder->ActivateShield(false);
}

void BotFood::OnResume(float time) {
    // No mass is granted if time is still frozen when the resume arrives.
    if (engine::Time::timeScale() <= 0.0f) return;
    // Rivals keep eating while the player is away: one draw for every started second after the first.
    while (time > 1.0f) {
        mass += engine::Random::Range(2, 11);
        // With time 3.5 the loop draws at 3.5, 2.5 and 1.5, then stops at 0.5; exactly 1.0 draws
        // nothing.
        time -= 1.0f;
    }
}

void BotFood::ManagedUpdate() {
    FoodConsumer::ManagedUpdate();
    // The base update may already have had the bot removed, so this is checked after it.
    if (isDestroyPending() || IsBeingConsumed) return;
    // A bot without a scaling object still melts; with one, melting pauses while its tween runs,
    // since a new scale would fight the punch.
    if (ExtraMass() > 0 && !(scalingObject && engine::Tweens::IsTweening(engine::TweenId(scalingObject)))) {
        MassRules::Melt(mass, nutrition, chanceToLoseMass, BaseMass(), BotMassHalfLife(), engine::Time::deltaTime());
        SetNewScale(MassRules::ScaleFor(ExtraMass(), DeltaScale()));
    }
}

void BotFood::SetNewScale(float newScale) {
    FoodConsumer::SetNewScale(newScale);
    OnScaleChanged.Invoke(newScale);
}

void BotFood::OnIgnoreScaleEnded(const engine::Vector3& /*savedScale*/) {
    // The saved scale is ignored because mass may have changed meanwhile; the current mass
    // decides.
    SetNewScale(MassRules::ScaleFor(ExtraMass(), DeltaScale()));
}

void BotFood::Consume(BaseFood& food) {
    if (dynamic_cast<PlayerFood*>(&food)) PlayerKiller = this;
    lastBiteWasPig = dynamic_cast<FoodConsumer*>(&food) != nullptr;
    // Read before the base step: an eaten food object's components go with its object.
    auto* object = dynamic_cast<FoodObject*>(&food);
    const bool isCoin = object && object->isCoin;
    const bool isBooster = object && object->isBooster;

    // Both masses are taken before the base step, so the bite sound compares eater and food as
    // they were before the bite.
    const std::int32_t foodMass = food.mass;
    const std::int32_t eaterMass = mass;
    FoodConsumer::Consume(food);
    AgentSound* sound = Sound.Get();
    if (sound) sound->PlayBite(foodMass, eaterMass);

    if (isCoin && sound) sound->Play(AgentSound::Sound::Coin);
    if (isBooster) {
        BoosterController* controller = BoosterController::Instance();
        if (controller && controller->CurrentBoosters()) StartBoosterEffect(controller->GetBooster());
        if (sound) sound->Play(AgentSound::Sound::Booster);
    }

    bool reachedLimit = false;
    // Only Classic has the limit, and if the levels config is missing the bot simply never reaches
    // it here.
    if (StaticData::CurrentGameMode() == GameMode::Classic)
        if (auto levels = StaticData::Levels()) reachedLimit = mass >= levels->CurrentInfo().limitMass;

    const float newScale = MassRules::ScaleFor(ExtraMass(), DeltaScale());
    if (engine::Transform* scaling = scalingObject.Get()) {
        // The previous punch must end before the new scale is set, or it could write over it.
        engine::Tweens::Kill(engine::TweenId(*scaling), true);
        SetNewScale(newScale);
        engine::Sequence bite = engine::Sequence::Create(scaling->scene());
        // The punch is proportional to the body: at scale 2 it is 0.4 wide and -0.2 high.
        bite.Append(
            engine::tween::DOPunchScale(*scaling, newScale * engine::Vector3(0.2f, -0.1f, 0.0f), 0.5f, 10, 1.0f));
        bite.SetId(engine::TweenId(*scaling)).SetTarget(engine::Ref<engine::Object>(scaling));
        if (reachedLimit) {
            // The callback holds a Ref and checks it, as the bot may be gone before the
            // half-second punch ends.
            engine::Ref<BotFood> self(this);
            bite.OnComplete([self] {
                if (BotFood* bot = self.Get()) bot->BeConsumed();
            });
        }
    } else {
        SetNewScale(newScale);
        // With no body to animate there is no tween to wait for, so the bot leaves at once.
        if (reachedLimit) BeConsumed();
    }
    if (OnConsume) OnConsume();
}

void BotFood::BeConsumed() {
    // A bot can be bitten and reach its target in the same frame: leave only once.
    if (IsBeingConsumed) return;
    IsBeingConsumed = true;
    if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->NoticeBotIsEaten(*this);
    // The body may be a separate object, which is then destroyed on its own; if it is the bot's
    // own object, the last line covers it.
    if (engine::Transform* body = scalingObject.Get())
        if (&body->gameObject() != &gameObject()) scene().Destroy(body->gameObject());
    scene().Destroy(gameObject());
}

std::string BotFood::GetConsumerName() const {
    const BotNickname* nickname = _botName.Get();
    // Without a nickname component the name is empty.
    return nickname ? nickname->NickName : std::string();
}

void BotFood::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) { LoadConsumer(r, ctx); }
