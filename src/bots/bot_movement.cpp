/*
 * Collects a bot's speed and target into one reused path command and tells the movement module
 * when that command is worth sending. ApplyNavigationSpeed and ApplyNavigationTarget each write
 * their half and raise their own flag, PreUpdate combines the flags into IsDirty, and
 * GetMoveCommand lowers them while handing the command out. A twister warp shifts the stored
 * target too, so the path continues from the new place.
 */
#include "bots/bot_movement.h"

#include "config/config_battle_royale.h"
#include "config/config_time_mode.h"
#include "config/static_data.h"
#include "engine/nav/nav_mesh_agent.h"
#include "match/trace_creator.h"
#include "ui/framework/ui_controller.h"

#include <stdexcept>
#include <string>

namespace {

// The switch has no default, so a mode value outside the enumeration falls through to the throw at
// the end.
float ModeSpeedRate(const BotSpeedingProgram::SpeedingParams& params) {
    const GameMode mode = StaticData::CurrentGameMode();
    switch (mode) {
        case GameMode::TimeMode: {
            auto config = StaticData::TimeMode();
            if (!config) throw std::runtime_error(StaticData::Unavailable("Data/ConfigTimeMode"));
            return config->deltaSpeedForExtraMass;
        }
        case GameMode::Classic:
            return params.deltaSpeedForExtraMass;
        case GameMode::BattleRoyale: {
            auto config = StaticData::BattleRoyale();
            if (!config) throw std::runtime_error(StaticData::Unavailable("Data/ConfigBattleRoyale"));
            return config->deltaSpeedForExtraMass;
        }
    }
    throw std::out_of_range("game mode " + std::to_string(static_cast<int>(mode)) + " is out of range");
}

// Asks three sources in order: the replaceable hook, the live window controller, then the last
// entry of the shown history. An empty history counts as not shown.
bool GameplayShownNow() {
    if (BotMovement::isGameplayShown) return BotMovement::isGameplayShown();
    if (UIController::Instance()) return UIController::TestNowShownScreen(WindowType::Gameplay);
    // A scene without windows (tests of the match alone): the last window asked for.
    const auto& shown = UIController::ShownHistory();
    return !shown.empty() && shown.back() == WindowType::Gameplay;
}

}  // namespace

PathMoveCommand& BotMovement::Command() {
    if (!moveCommand) moveCommand = std::make_unique<PathMoveCommand>();
    return *moveCommand;
}

// With rate -0.01, extra mass 100, base speed 5 and trail multiplier 2, the speed is (-1 + 5) * 2
// = 8. Without a trace creator the multiplier is 1.
void BotMovement::ApplyNavigationSpeed(const BotSpeedingProgram::SpeedingParams& speedingParams, float animBlend,
                                       float animSpeed, std::int32_t extraMass) {
    PathMoveCommand& command = Command();
    const float rate = ModeSpeedRate(speedingParams);
    const TraceCreator* tracer = traceCreator.Get();
    const float multiplier = tracer ? tracer->multiplierSpeed : 1.0f;
    command.acceleration = speedingParams.acceleration;
    command.speed = (rate * static_cast<float>(extraMass) + speedingParams.speed) * multiplier;
    command.angularSpeed = speedingParams.angularSpeed;
    SetMoveBlend(animBlend);
    SetMoveSpeed(animSpeed);
    dirtySpeed = true;
}

void BotMovement::ApplyNavigationTarget(const engine::Vector3& target, bool isStrictTarget,
                                        PathMoveCallback pathMoveCallback) {
    PathMoveCommand& command = Command();
    command.target = target;
    command.isStrictTarget = isStrictTarget;
    command.DebugCallback = std::move(pathMoveCallback);
    dirtyTarget = true;
}

engine::Vector3 BotMovement::GetMoveTarget() const { return moveCommand ? moveCommand->target : engine::Vector3(0.0f); }

void BotMovement::WarpByTwister(const engine::Vector3& position, const engine::Vector3& oldPosition) {
    // As for walking foods: the nearest ground when the wrapped field's edge has none yet.
    if (engine::NavMeshAgent* a = agent.Get()) a->WarpNearest(position);
    if (moveCommand) {
        // The target moves by the same offset as the bot, keeping its direction and distance: a
        // warp from x = 40 to x = -40 turns a target at 45 into -35.
        moveCommand->target += position - oldPosition;
        dirtyTarget = true;
    }
}

void BotMovement::PreUpdate() {
    // An empty optional means that half was never set, so a speed alone leaves IsDirty false. Once
    // both hold a value, one change is enough.
    IsDirty = dirtySpeed.has_value() && dirtyTarget.has_value() && (*dirtySpeed || *dirtyTarget);
}

// Lowering the flags also gives both optionals a value, so call this only after PreUpdate has set
// IsDirty. The command stays owned here.
MoveCommand* BotMovement::GetMoveCommand() {
    dirtySpeed = false;
    dirtyTarget = false;
    return moveCommand.get();
}

void BotMovement::SetUp() {
    MovementModule::SetUp();
    if (GameplayShownNow()) return;
    if (engine::NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
}

void BotMovement::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) { LoadModule(r, ctx); }
