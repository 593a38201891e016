#include "match/food_object.h"

#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "match/food_consumer.h"
#include "match/food_spawner.h"
#include "world/world_twister.h"

#include <algorithm>
#include <cmath>

void FoodObject::Initialize() {
    BaseFood::Initialize();
    if (engine::NavMeshAgent* agent = navAgent.Get()) agent->Warp(transform().position());
    if (WorldTwister* twister = WorldTwister::Instance())
        twister->RegisterTwister(transform(), navAgent ? static_cast<INavMeshTwistable*>(this) : nullptr);
}

void FoodObject::AddConsumer(FoodConsumer& consumer) {
    engine::Ref<FoodConsumer> ref(consumer);
    if (std::find(currentConsumers.begin(), currentConsumers.end(), ref) == currentConsumers.end())
        currentConsumers.push_back(ref);
}

void FoodObject::RemoveConsumer(FoodConsumer& consumer) {
    engine::Ref<FoodConsumer> ref(consumer);
    currentConsumers.erase(std::remove(currentConsumers.begin(), currentConsumers.end(), ref), currentConsumers.end());
}

void FoodObject::BeConsumed() {
    IsBeingConsumed = true;
    scene().Destroy(gameObject());
    if (FoodSpawner* spawner = FoodSpawner::Instance()) spawner->NoticeFoodObjectIsEaten(*this);
}

void FoodObject::WarpByTwister(const engine::Vector3& position, const engine::Vector3& oldPosition) {
    engine::NavMeshAgent* agent = navAgent.Get();
    if (!agent) return;
    const engine::Vector3 destination = agent->destination();
    // Not a plain Warp: at the wrapped field's edge the ground may not have arrived yet, and a
    // refused warp would leave the walker to be pulled back and carried over again every frame.
    if (agent->WarpNearest(position) && destination != engine::Vector3(0.0f))
        agent->SetDestination(destination + position - oldPosition);
}

void FoodObject::Start() {
    // A food's parts only dress it: nothing in the game reads their poses, so a run that draws
    // nothing does not pose them.
    if (engine::Animator* animator = GetComponent<engine::Animator>())
        animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    if ((isCoin || isBooster) && transform().childCount() > 0) rotatingTr = transform().GetChild(0);
    isNavigatingByWaypoins = navAgent && !navWaypoints.empty();
    // A walking food out of sight is stepped every few frames: nobody sees its stride, and its
    // place (for bites, bumps and the world's wrapping) stays within a few frames' walk.
    if (engine::NavMeshAgent* agent = navAgent.Get()) agent->SetLowDetailWhenFar(true);
}

void FoodObject::Update() {
    // Most foods neither walk nor spin: the base Update takes them off the per-frame list for good.
    if (!navAgent && !((isCoin || isBooster) && rotatingTr)) return Component::Update();
    if (engine::NavMeshAgent* agent = navAgent.Get(); agent && !isNavigatingByWaypoins) {
        navChangeTimer -= engine::Time::deltaTime();
        if (navChangeTimer <= 0.0f) {
            navChangeTimer = engine::Random::Range(NAV_CHANGE_PERIOD_MIN, NAV_CHANGE_PERIOD_MAX);
            engine::Vector2 circle = engine::Random::InsideUnitCircle();
            // The centre of the circle has no direction: any will do.
            if (glm::dot(circle, circle) < 1e-12f) circle = {1.0f, 0.0f};
            circle = glm::normalize(circle);
            agent->SetDestination(transform().position() + NAV_DISTANCE * engine::Vector3(circle.x, 0.0f, circle.y));
        }
    }
    if ((isCoin || isBooster) && rotatingTr) {
        // The spin only dresses it (the collider is on the root): while nothing is drawn the turn
        // is saved up and made at once on the first drawn frame.
        m_unspunSeconds += engine::Time::deltaTime();
        const engine::Renderer* renderer = scene().FindService<engine::Renderer>();
        if (!renderer || !renderer->drawsFrames()) {
            m_unspunSeconds = std::fmod(m_unspunSeconds, 360.0f / SPIN_SPEED);  // whole turns change nothing
            return;
        }
        engine::Transform& spin = *rotatingTr;
        const engine::Quaternion turn =
            glm::angleAxis(glm::radians(SPIN_SPEED * m_unspunSeconds), engine::Vector3(0.0f, 1.0f, 0.0f));
        m_unspunSeconds = 0.0f;
        spin.SetRotation(turn * spin.rotation());
    }
}

void FoodObject::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    LoadBaseFood(r, ctx);
    r.Field("spawnId", spawnId);
    r.Field("specialType", specialType);
    r.Field("isGarden", isGarden);
    r.Field("isCoin", isCoin);
    r.Field("isGift", isGift);
    r.Field("isBooster", isBooster);
    ctx.Reference(r, "navAgent", navAgent);
    r.Field("additionalParams", additionalParams);
}
