/*
 * Runs the frame cycle that the kinds of movement share. Update lets PreUpdate decide whether a
 * move is due, applies the command to the agent and then clears IsDirty. LateUpdate reads
 * MoveBlend, MoveSpeed and the agent's velocity to drive the animator, trails and heading, even on
 * frames without a command, so a kind must reset those values when it stops moving.
 */
#include "movement/movement_module.h"

#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "match/trace_creator.h"
#include "movement/trace_particles.h"

namespace {
// Slower than this the body keeps its heading instead of turning to a jittering velocity.
constexpr float kMinTurnSpeedSqr = 0.01f;
}  // namespace

void MovementModule::Start() { SetUp(); }

void MovementModule::SetUp() {
    if (engine::NavMeshAgent* a = agent.Get()) {
        a->Warp(a->transform().position());
        a->SetUpdateRotation(false);
    }
    // Dropping the old subscriptions first keeps a repeated SetUp from handling each clock event
    // twice.
    m_clockSubscriptions.Clear();
    m_clockSubscriptions += TimeUtility::OnStop().Subscribe([this] { StopAgent(true); });
    m_clockSubscriptions += TimeUtility::OnPlay().Subscribe([this] { StopAgent(false); });
}

void MovementModule::StopAgent(bool stopped) {
    engine::NavMeshAgent* a = agent.Get();
    // A clock event can arrive while the agent is disabled or this module is being destroyed.
    if (!a || !a->isActiveAndEnabled() || isDestroyPending()) return;
    a->SetIsStopped(stopped);
}

engine::Vector3 MovementModule::CurrentPosition() const {
    if (engine::NavMeshAgent* a = agent.Get()) return a->transform().position();
    return transform().position();
}

void MovementModule::Update() {
    if (StaticData::isLevelCompleted) return;
    PreUpdate();
    if (!IsDirty) return;
    if (MoveCommand* command = GetMoveCommand()) {
        if (engine::NavMeshAgent* a = agent.Get()) {
            const TraceCreator* tracer = traceCreator.Get();
            command->ApplyTo(*a, tracer ? tracer->multiplierSpeed : 1.0f);
        }
    }
    CheckPosition();
    IsDirty = false;
}

void MovementModule::LateUpdate() {
    if (StaticData::isLevelCompleted) return;
    if (engine::Animator* a = animator.Get()) {
        a->SetFloat("walk_blend", MoveBlend());
        a->SetFloat("walk_speed", MoveSpeed());
    }
    if (TraceCreator* tracer = traceCreator.Get()) {
        // With a stick-driven speed of magnitude times 2, trails would start at half deflection.
        tracer->Activate(MoveSpeed() >= 1.0f && !StaticData::isLevelCompleted);
        TraceParticles::RefreshFor(*tracer);
    }
    if (engine::NavMeshAgent* a = agent.Get()) {
        const engine::Vector3 velocity = a->velocity();
        // The limit is squared: 0.01 means a speed of 0.1. It also keeps normalize away from a
        // zero vector.
        if (glm::dot(velocity, velocity) > kMinTurnSpeedSqr)
            a->transform().SetRotation(engine::LookRotation(glm::normalize(velocity)));
    }
}

void MovementModule::LoadModule(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "traceCreator", traceCreator);
    ctx.Reference(r, "agent", agent);
    ctx.Reference(r, "animator", animator);
}
