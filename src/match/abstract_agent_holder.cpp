/*
 * Fills the holder's references from a template and switches the shield visual through one of
 * them. Load has to run first, since the references start out empty.
 */
#include "match/abstract_agent_holder.h"

#include "engine/assets/prefab.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "match/trace_creator.h"
#include "progression/body_view.h"

// Acts on the object that owns the transform; with an empty reference the call does nothing, so
// callers need not check for a shield.
void AbstractAgentHolder::ActivateShield(bool activate) {
    if (engine::Transform* shield = shieldTransform.Get()) shield->gameObject().SetActive(activate);
}

void AbstractAgentHolder::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "navMeshAgent", navMeshAgent);
    ctx.Reference(r, "obstacleCollider", obstacleCollider);
    ctx.Reference(r, "physCollider", physCollider);
    ctx.Reference(r, "body", body);
    ctx.Reference(r, "view", view);
    ctx.Reference(r, "animator", animator);
    ctx.Reference(r, "crown", crown);
    ctx.Reference(r, "shieldTransform", shieldTransform);
    ctx.Reference(r, "effects", effects);
    ctx.Reference(r, "tracer", tracer);
}
