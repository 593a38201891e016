/*
 * LateUpdate tests the tracked pigs against the view frustum and, if none is inside, turns the
 * arrow toward the one with the smallest offset in the view plane. Track fills the list, and
 * LateUpdate prunes dead entries at its end. Without a view, or while IsOnDisplay is off, it hides
 * the arrow and leaves the list alone.
 */
#include "movement/arrow_hints.h"

#include "engine/assets/prefab.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace {

engine::Ref<ArrowHints> s_instance;

// Unsigned angle between two directions, signed by the turn about `axis`; degrees.
float SignedAngle(const engine::Vector3& from, const engine::Vector3& to, const engine::Vector3& axis) {
    const float lengths = glm::length(from) * glm::length(to);
    // A zero vector has no direction and would divide by zero below.
    if (lengths < 1e-12f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
    // From (0,1,0) to (1,0,0) about (0,0,1) the cross product is (0,0,-1), so the result is -90.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

}  // namespace

ArrowHints* ArrowHints::Instance() {
    if (ArrowHints* cached = s_instance.Get(); cached && !cached->isDestroyPending()) return cached;
    engine::Scene* scene = engine::Scene::Active();
    s_instance = scene ? scene->FindObjectOfType<ArrowHints>() : nullptr;
    return s_instance.Get();
}

void ArrowHints::Track(engine::Transform& pigTransform) {
    const engine::Ref<engine::Transform> ref(pigTransform);
    if (std::find(trackingSet.begin(), trackingSet.end(), ref) == trackingSet.end()) trackingSet.push_back(ref);
}

void ArrowHints::Clear() { trackingSet.clear(); }

engine::Camera* ArrowHints::ViewCamera() const {
    if (engine::Camera* c = testCamera.Get()) return c;
    return engine::Camera::main();
}

engine::Vector3 ArrowHints::CameraPlanarDistanceTo(const engine::Vector3& target) const {
    const engine::Camera* c = ViewCamera();
    if (!c) return target;
    const engine::Transform& tr = c->transform();
    const engine::Vector3 toTarget = target - tr.position();
    const engine::Vector3 forward = tr.forward();
    // Relies on a unit-length forward: an offset of (3,4,10) with forward (0,0,1) becomes (3,4,0),
    // and so does (3,4,-10) behind the camera.
    return toTarget - forward * glm::dot(toTarget, forward);
}

void ArrowHints::ShowArrow(bool show) {
    engine::Transform* a = arrow.Get();
    // Toggles only on a change, because this runs every frame.
    if (a && a->gameObject().activeSelf() != show) a->gameObject().SetActive(show);
}

void ArrowHints::LateUpdate() {
    engine::Camera* view = ViewCamera();
    if (!IsOnDisplay || !view) {
        ShowArrow(false);
        return;
    }
    const engine::FrustumPlanes planes = view->CalculateFrustumPlanes();
    engine::Transform* candidate = nullptr;
    float candidateSqr = 0.0f;
    bool anyVisible = false;
    for (const engine::Ref<engine::Transform>& ref : trackingSet) {
        engine::Transform* pig = ref.Get();
        if (!pig) {
            // Collected for later, since erasing here would invalidate the loop's iterators.
            trackingTrash.push_back(ref);
            continue;
        }
        const engine::Vector3 position = pig->position();
        if (engine::TestPlanesAABB(planes, engine::Bounds(position, engine::Vector3(1.0f)))) {
            anyVisible = true;  // one pig in view is hint enough
            // Dead entries after this pig wait for a later pass.
            break;
        }
        const engine::Vector3 planar = CameraPlanarDistanceTo(position);
        const float sqr = glm::dot(planar, planar);
        // Squared lengths order the same as lengths; a tie keeps the pig tracked earlier.
        if (!candidate || sqr < candidateSqr) {
            candidate = pig;
            candidateSqr = sqr;
        }
    }
    if (anyVisible || !candidate) {
        ShowArrow(false);
    } else {
        ShowArrow(true);
        const engine::Vector3 planar = CameraPlanarDistanceTo(candidate->position());
        const engine::Transform& cameraTr = view->transform();
        // Zero means straight up on the screen, so the unrotated arrow has to point up.
        const float angle = SignedAngle(cameraTr.up(), planar, cameraTr.forward());
        if (engine::Transform* a = arrow.Get()) a->SetLocalRotation(engine::EulerDegrees(0.0f, 0.0f, angle));
    }
    for (const engine::Ref<engine::Transform>& dead : trackingTrash) std::erase(trackingSet, dead);
    trackingTrash.clear();
}

void ArrowHints::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "testCamera", testCamera);
    ctx.Reference(r, "arrow", arrow);
    r.Field("isOnDisplay", IsOnDisplay);
}
