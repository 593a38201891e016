#pragma once
// The parts of a pig's visible body (player, clone, bots), so the match loader and the eaters
// can wire them together without searching the tree.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class Collider;
class ConfigReader;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
class TemplateContext;
class Transform;
}  // namespace engine

class BodyView;
class TraceCreator;

class AbstractAgentHolder : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AbstractAgentHolder";

    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Collider> obstacleCollider;
    engine::Ref<engine::Collider> physCollider;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<BodyView> view;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> crown;
    engine::Ref<engine::Transform> shieldTransform;
    engine::Ref<engine::ParticleSystem> effects;
    engine::Ref<TraceCreator> tracer;

    /// Shows or hides the shield visual when there is one.
    void ActivateShield(bool activate);

    /// Every field is an optional reference of the same name.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
