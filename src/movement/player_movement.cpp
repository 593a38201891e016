/*
 * Turns pointer motion into a per-frame displacement for the player's agent and the clone's.
 * SetIsControlled opens or closes a touch. While it is open, PreUpdate marks each frame dirty and
 * brings a controllable clone into step, and GetMoveCommand advances the buffer, shapes the stick,
 * scales it by PlayerSpeedFactor and sets the animation values that LateUpdate reads. Each
 * instance keeps its own centre, buffer and command; the player reaches the clone through the
 * references cached by Find.
 */
#include "movement/player_movement.h"

#include "config/config_battle_royale.h"
#include "config/config_player.h"
#include "config/config_time_mode.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "match/player_cloner.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "match/trace_creator.h"

#include <stdexcept>
#include <string>

namespace {

engine::Ref<PlayerMovement> s_player;
engine::Ref<PlayerMovement> s_clone;

engine::Vector2 PointerPosition() { return engine::Input::mousePosition(); }

// Shortens a vector without turning it: (3, 4) with a limit of 1 has squared length 25 and becomes
// (0.6, 0.8). Shorter vectors, zero included, return before the division.
engine::Vector2 ClampLength(const engine::Vector2& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

engine::Vector2 NormalizedOrZero(const engine::Vector2& v) {
    const float sqr = glm::dot(v, v);
    // The threshold applies to the squared length, so anything up to 1e-6 long counts as zero and
    // is never divided by.
    return sqr > 1e-12f ? v / std::sqrt(sqr) : engine::Vector2(0.0f);
}

template <class Config>
std::shared_ptr<Config> Require(std::shared_ptr<Config> config, const char* path) {
    if (!config) throw std::runtime_error(std::string("configuration ") + path + " is not available");
    return config;
}

}  // namespace

float DeltaSpeedForExtraMass(GameMode mode, bool isClone) {
    if (!IsDefined(mode))
        throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'mode', value " +
                                std::to_string(static_cast<int>(mode)) + ")");
    // The clone's rate is the same in every mode, so it is chosen before the switch.
    if (isClone) return Require(StaticData::Player(), "Data/ConfigPlayer")->cloneDeltaSpeedForExtraMass;
    switch (mode) {
        case GameMode::TimeMode:
            return Require(StaticData::TimeMode(), "Data/ConfigTimeMode")->deltaSpeedForExtraMass;
        case GameMode::Classic:
            return Require(StaticData::Player(), "Data/ConfigPlayer")->deltaSpeedForExtraMass;
        case GameMode::BattleRoyale:
            return Require(StaticData::BattleRoyale(), "Data/ConfigBattleRoyale")->deltaSpeedForExtraMass;
    }
    return 0.0f;
}

float PlayerSpeedFactor(GameMode mode, bool isClone, std::int32_t extraMass) {
    const float rate = DeltaSpeedForExtraMass(mode, isClone);
    const auto player = Require(StaticData::Player(), "Data/ConfigPlayer");
    const float base = isClone ? player->cloneMovementSpeed : player->movementSpeed;
    // With a rate of 0.01, 50 extra mass and a base of 5 the result is 5.5. Nothing is clamped, so
    // with a positive rate a mass below the initial one gives less than the base.
    return rate * static_cast<float>(extraMass) + base;
}

void PlayerMovement::SetIsControlled(bool value) {
    ApplyControl(value);
    if (!isClone)
        if (PlayerMovement* clone = ControllableClone()) clone->ApplyControl(value);
}

void PlayerMovement::ApplyControl(bool value) {
    if (value) {
        controlOrigin = PointerPosition();
        controlBuffer.clear();
        // A buffer full of the starting point makes the average equal the centre, so the stick
        // starts at zero. If the finger then jumps 10 pixels and stays, the average moves 2 pixels
        // per frame and catches up after five.
        for (int i = 0; i < BUFFER_SIZE; ++i) controlBuffer.push_back(controlOrigin);
    } else {
        SetMoveBlend(0.0f);
        SetMoveSpeed(0.0f);
        controlBuffer.clear();
    }
    m_controlled = value;
}

engine::Vector2 PlayerMovement::ControlCurrent() const {
    engine::Vector2 sum(0.0f);
    for (const engine::Vector2& p : controlBuffer) sum += p;
    // The divisor is fixed, so the result is a true average only while the buffer is full; an
    // empty buffer gives (0, 0).
    return sum / static_cast<float>(BUFFER_SIZE);
}

PlayerMovement* PlayerMovement::ControllableClone() const {
    // The clone never has a clone of its own, so control passes one level down and no further.
    if (isClone) return nullptr;
    const PlayerCloner* cloner = PlayerSystems::Cloner();
    if (!cloner || !cloner->IsCloneControlable) return nullptr;
    PlayerMovement* clone = Find(true);
    return clone != this ? clone : nullptr;
}

void PlayerMovement::PreUpdate() {
    IsDirty = m_controlled;
    // Catches a clone that becomes controllable while the finger is already down or up.
    // ApplyControl would centre its joystick on the current pointer, so the player's centre is
    // copied afterwards to make both steer alike.
    if (PlayerMovement* clone = ControllableClone(); clone && clone->m_controlled != m_controlled) {
        clone->ApplyControl(m_controlled);
        clone->controlOrigin = controlOrigin;
    }
    if (!m_controlled) DebugVelocityValue = 0.0f;
}

MoveCommand* PlayerMovement::GetMoveCommand() {
    const auto config = StaticData::Player();
    float factor = 0.0f;
    try {
        if (!config) throw std::runtime_error("configuration Data/ConfigPlayer is not available");
        // Written as a negated comparison so that NaN is rejected too; the value is a divisor
        // below.
        if (!(config->joystickSize > 0.0f)) throw std::runtime_error("Data/ConfigPlayer: joystickSize must be above 0");
        // Without its eater (menus, a pig being replaced) the pig moves at the base speed.
        const PlayerFood* food = isClone ? PlayerSystems::CloneFood() : PlayerSystems::Food();
        // An initial mass of 10 and a current mass of 35 give 25 extra.
        const std::int32_t extraMass = food ? food->mass - PlayerFood::InitialMass() : 0;
        factor = PlayerSpeedFactor(StaticData::CurrentGameMode(), isClone, extraMass);
    } catch (const std::exception& e) {
        // The flag is never cleared, so a lasting failure logs once per instance instead of every
        // frame.
        if (!m_reportedFailure) engine::Log::Error("PlayerMovement on '{}' cannot move: {}", name(), e.what());
        m_reportedFailure = true;
        return nullptr;
    }

    if (!controlBuffer.empty()) controlBuffer.pop_front();
    controlBuffer.push_back(PointerPosition());
    while (controlBuffer.size() > static_cast<std::size_t>(BUFFER_SIZE)) controlBuffer.pop_front();

    // With one unit per pixel, a joystickSize of 50 and an average 60 pixels right of the centre,
    // raw is 1.2, the stick is clamped to 1 and the centre creeps by 0.2 pixels.
    const engine::Vector2 raw = (ControlCurrent() - controlOrigin) * PixelTranslateVector / config->joystickSize;
    engine::Vector2 stick = ClampLength(raw, 1.0f);
    // Instant mode drops the analogue range: a deflection of 0.1 moves as fast as a full one,
    // while a centred stick stays at zero.
    if (config->isInstant) stick = NormalizedOrZero(stick);
    // The centre creeps after a far finger by the excess in joystick radii, taken as pixels: a
    // slow drift toward the finger, not a jump.
    if (glm::dot(raw, raw) > 1.0f) controlOrigin += raw - stick;
    const float magnitude = glm::length(stick);

    const TraceCreator* tracer = traceCreator.Get();
    const engine::Vector2 velocity = stick * factor * (tracer ? tracer->multiplierSpeed : 1.0f);

    if (config->isInstant) {
        SetMoveBlend(1.0f);
        SetMoveSpeed(config->fullAnimationSpeed);
    } else {
        // With fullAnimationBlend at 0.5, a magnitude of 0.25 gives a blend of 0.5, and anything
        // from 0.5 up gives 1. A setting of zero skips the division and means full blend for any
        // deflection.
        const float blend = config->fullAnimationBlend > 0.0f ? magnitude / config->fullAnimationBlend : 1.0f;
        SetMoveBlend(magnitude > 0.0f ? std::min(1.0f, blend) : 0.0f);
        SetMoveSpeed(magnitude * config->fullAnimationSpeed);
    }
    DebugControlValue = magnitude;
    DebugVelocityValue = glm::length(velocity);

    // Screen y becomes world z. A speed of 5 over a 0.02 s frame gives 5 * 40 * 0.02 = 4 units.
    // The command is a member reused by every call, so the returned pointer shows only the latest
    // step.
    m_command.offset = engine::Vector3(velocity.x, 0.0f, velocity.y) * (OFFSET_SCALE * engine::Time::deltaTime());
    return &m_command;
}

PlayerMovement* PlayerMovement::Find(bool clone) {
    engine::Ref<PlayerMovement>& cached = clone ? s_clone : s_player;
    // The cached entry is checked again on each call, since it may be gone, awaiting destruction
    // or have changed its role: AddCloneMovement sets isClone only after the component has been
    // added.
    if (PlayerMovement* found = cached.Get(); found && found->isClone == clone && !found->isDestroyPending())
        return found;
    cached.Reset();
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    for (PlayerMovement* movement : scene->LiveObjectsOfType<PlayerMovement>()) {
        if (movement->isClone != clone) continue;
        cached = movement;
        return movement;
    }
    return nullptr;
}

PlayerMovement& PlayerMovement::AddCloneMovement(engine::GameObject& cloneObject, engine::NavMeshAgent* cloneAgent,
                                                 engine::Animator* cloneAnimator) {
    auto& movement = cloneObject.AddComponent<PlayerMovement>();
    movement.isClone = true;
    movement.agent = cloneAgent;
    movement.animator = cloneAnimator;
    if (cloneAgent) movement.traceCreator = cloneAgent->gameObject().GetComponentInChildren<TraceCreator>(true);
    return movement;
}

void PlayerMovement::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("isClone", isClone);
    LoadModule(r, ctx);
}
