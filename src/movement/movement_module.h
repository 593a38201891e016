#pragma once
// The movement of every pig (the player's, the clone's, each bot's). Each frame the concrete kind
// says in PreUpdate whether a move is due (IsDirty) and then hands over a move command, which is
// applied to the path-finding agent. After all updates the module feeds the walk animation,
// switches the movement trails and turns the body along the agent's velocity. Nothing moves while
// no match is being played (StaticData::isLevelCompleted); the agent is stopped while the game
// clock is stopped.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "movement/move_command.h"

namespace engine {
class Animator;
class ConfigReader;
class NavMeshAgent;
class TemplateContext;
}  // namespace engine

class TraceCreator;

class MovementModule : public engine::Behaviour {
public:
    /// Trails of this pig; its multiplierSpeed scales the movement.
    engine::Ref<TraceCreator> traceCreator;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    /// A move command is due this frame.
    bool IsDirty = false;

    /// Walk animation blend, 0 to 1.
    virtual float MoveBlend() const { return m_baseMoveBlend; }
    virtual void SetMoveBlend(float value) { m_baseMoveBlend = value; }
    /// Walk animation pace (1 = normal).
    virtual float MoveSpeed() const { return m_baseMoveSpeed; }
    virtual void SetMoveSpeed(float value) { m_baseMoveSpeed = value; }
    virtual void PreUpdate() {}
    /// The command for this frame, owned by the module; nullptr when there is none after all.
    virtual MoveCommand* GetMoveCommand() = 0;
    /// Runs when the object starts: puts the agent on the mesh where it stands, takes turning
    /// over from the agent and follows the game clock's stop and play. Kinds extend it.
    virtual void SetUp();
    /// After a command was applied.
    virtual void CheckPosition() {}

    /// The agent's world position (the module's own when it has no agent).
    engine::Vector3 CurrentPosition() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    /// References "traceCreator", "agent", "animator".
    void LoadModule(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void StopAgent(bool stopped);

    float m_baseMoveBlend = 0.0f;
    float m_baseMoveSpeed = 0.0f;
    engine::SubscriptionBag m_clockSubscriptions;
};
