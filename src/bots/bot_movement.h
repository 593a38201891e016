#pragma once
// A bot's movement: path-finding targets with the speed settings of its current speeding. The
// controller hands over a new speed or a new target; the next frame turns them into one command
// for the agent, but only once the bot has been given both. A bot's speed boost is built into
// its command speed and applied once more by the agent (the square of the multiplier).
#include "bots/bot_programs.h"
#include "movement/movement_module.h"
#include "world/inav_mesh_twistable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BotMovement final : public MovementModule, public INavMeshTwistable {
public:
    static constexpr const char* kTypeName = "BotMovement";

    /// Whether the gameplay screen is shown now; bots stand still until it is. Empty: the window
    /// controller's most recent window is the gameplay screen.
    static inline std::function<bool()> isGameplayShown;

    /// Unset until first given; then whether it is new since the last command.
    std::optional<bool> dirtySpeed;
    std::optional<bool> dirtyTarget;
    /// The bot's one command record, made on first use.
    std::unique_ptr<PathMoveCommand> moveCommand;

    float MoveBlend() const override { return m_moveBlend; }
    void SetMoveBlend(float value) override { m_moveBlend = value; }
    float MoveSpeed() const override { return m_moveSpeed; }
    void SetMoveSpeed(float value) override { m_moveSpeed = value; }

    /// Speed = (rate * extraMass + params.speed) * the trail multiplier now, the rate being the
    /// mode's (params' own in Classic). Throws std::out_of_range for a mode outside the
    /// enumeration and std::runtime_error when the mode's configuration is missing.
    void ApplyNavigationSpeed(const BotSpeedingProgram::SpeedingParams& speedingParams, float animBlend,
                              float animSpeed, std::int32_t extraMass);
    void ApplyNavigationTarget(const engine::Vector3& target, bool isStrictTarget, PathMoveCallback pathMoveCallback);
    /// The command's target; zero before the first one.
    engine::Vector3 GetMoveTarget() const;

    void WarpByTwister(const engine::Vector3& position, const engine::Vector3& oldPosition) override;

    void PreUpdate() override;
    MoveCommand* GetMoveCommand() override;
    /// The common set-up; the agent is held until the gameplay screen is shown.
    void SetUp() override;

    /// The module's references ("traceCreator", "agent", "animator").
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    PathMoveCommand& Command();

    float m_moveBlend = 0.0f;
    float m_moveSpeed = 0.0f;
};
