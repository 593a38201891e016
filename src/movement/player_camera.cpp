#include "movement/player_camera.h"

#include "config/config_levels.h"
#include "config/config_player.h"
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "match/player_food.h"
#include "match/player_systems.h"

#include <algorithm>
#include <cmath>

namespace {

engine::Ref<PlayerCamera> s_instance;

bool CanTakeComponents(const engine::GameObject& object) { return !object.isDestroyPending(); }

}  // namespace

PlayerCamera* PlayerCamera::Instance() {
    if (PlayerCamera* cached = s_instance.Get(); cached && !cached->isDestroyPending()) return cached;
    engine::Scene* scene = engine::Scene::Active();
    s_instance = scene ? scene->FindObjectOfType<PlayerCamera>() : nullptr;
    return s_instance.Get();
}

void PlayerCamera::Awake() {
    if (engine::Camera* c = camera.Get()) m_cameraTr = c->transform();
}

engine::Transform* PlayerCamera::CameraTr() const {
    if (engine::Transform* cached = m_cameraTr.Get()) return cached;
    engine::Camera* c = camera.Get();
    return c ? &c->transform() : nullptr;
}

engine::Quaternion PlayerCamera::CameraRotation() const {
    engine::Transform* tr = CameraTr();
    return tr ? tr->rotation() : engine::kIdentityRotation;
}

void PlayerCamera::SetIsFollowMode(bool follow) {
    MoveListener(follow);
    m_follow = follow;
}

// Exactly one listener ends up where sound should be heard from. The rig may have been destroyed
// with the last match (and its listener with it), so the listener is added where it is missing
// rather than only moved.
void PlayerCamera::MoveListener(bool toRig) {
    engine::Camera* c = camera.Get();
    if (!c) return;
    engine::GameObject& cameraObject = c->gameObject();
    engine::Transform* r = rig.Get();
    engine::GameObject* rigObject = r ? &r->gameObject() : nullptr;
    auto removeListeners = [this](engine::GameObject& object) {
        for (engine::AudioListener* listener : object.GetComponents<engine::AudioListener>())
            scene().Destroy(*listener);
    };
    auto ensureListener = [](engine::GameObject& object) {
        if (CanTakeComponents(object) && !object.GetComponent<engine::AudioListener>())
            object.AddComponent<engine::AudioListener>();
    };
    if (toRig) {
        if (!rigObject || !CanTakeComponents(*rigObject)) return;  // keep hearing from the camera
        removeListeners(cameraObject);
        ensureListener(*rigObject);
    } else {
        if (rigObject) removeListeners(*rigObject);
        ensureListener(cameraObject);
    }
}

void PlayerCamera::ChangeCamera(bool winCamera) {
    isWinCamera = winCamera;
    if (!winCamera) return;
    engine::Camera* main = engine::Camera::main();
    if (!main) main = camera.Get();
    if (!main) return;
    if (m_gameplayFarClip < 0.0f) m_gameplayFarClip = main->farClipPlane;
    main->farClipPlane = WIN_FAR_CLIP;
}

void PlayerCamera::ResetView() {
    isWinCamera = false;
    currentMass = 0.0f;
    if (m_gameplayFarClip >= 0.0f) {
        engine::Camera* main = engine::Camera::main();
        if (!main) main = camera.Get();
        if (main) main->farClipPlane = m_gameplayFarClip;
        m_gameplayFarClip = -1.0f;
    }
}

bool PlayerCamera::CanSeeBounds(const engine::Bounds& bounds) const {
    const engine::Camera* c = camera.Get();
    return c && c->CanSee(bounds);
}

void PlayerCamera::LateUpdate() {
    if (m_follow) Follow();
    FocusCrowd();
}

void PlayerCamera::FocusCrowd() {
    engine::NavMeshWorld* world = scene().FindService<engine::NavMeshWorld>();
    if (!world) return;
    const engine::Camera* c = camera.Get();
    const engine::Transform* cameraTr = CameraTr();
    const engine::Transform* target = rig.Get();
    const engine::Vector3 forward = cameraTr ? cameraTr->forward() : engine::Vector3(0.0f);
    // Only a view looking down on the ground (the match view, followed or not) has a patch of
    // ground to call near; anything else steps every walker fully.
    if (!c || !c->orthographic || !cameraTr || !target || forward.y > -0.2f) {
        world->ClearFocus();
        return;
    }
    // The ground the view shows: around where the view's axis meets the pig's ground, the
    // orthographic size times the aspect sideways and the size over the sine of the pitch ahead
    // and behind, taken as a box along x and z whatever way the camera faces, with a margin
    // so a walker changes its step rate out of sight.
    const float sinPitch = -forward.y;
    const engine::Vector3 eye = cameraTr->position();
    const float along = (eye.y - target->position().y) / sinPitch;
    const engine::Vector3 center = eye + forward * along;
    const float wide = c->orthographicSize * c->aspect();
    const float deep = c->orthographicSize / sinPitch;
    const engine::Vector3 right = cameraTr->right();
    const engine::Vector3 flat(forward.x, 0.0f, forward.z);
    const engine::Vector3 ahead = glm::length(flat) > 1e-3f ? glm::normalize(flat) : engine::Vector3(0.0f, 0.0f, 1.0f);
    const engine::Vector2 half(std::fabs(right.x) * wide + std::fabs(ahead.x) * deep + FOCUS_MARGIN,
                               std::fabs(right.z) * wide + std::fabs(ahead.z) * deep + FOCUS_MARGIN);
    world->SetFocus(center, half);
}

void PlayerCamera::Follow() {
    engine::Transform* cameraTr = CameraTr();
    engine::Transform* target = rig.Get();
    const auto config = StaticData::Player();
    if (!cameraTr || !target || !config) return;

    const float dt = engine::Time::deltaTime();
    if (const PlayerFood* food = PlayerSystems::Food())
        currentMass = engine::Lerp(currentMass, static_cast<float>(food->mass), config->cameraDamping * dt);
    const float reach = config->cameraMinDistance + config->cameraDistancePerMass * currentMass;
    engine::Vector3 desired = target->position() + config->cameraOffset * reach;
    if (isWinCamera) {
        desired += target->forward() * WIN_VIEW_DISTANCE;
        cameraTr->SetPosition(glm::mix(cameraTr->position(), desired, engine::Clamp01(dt * m_RotateSpeed)));
    } else {
        cameraTr->SetPosition(desired);
    }
    cameraTr->LookAt(target->position());
    if (engine::Camera* c = camera.Get()) {
        const auto levels = StaticData::Levels();
        const float zoom = levels ? levels->CurrentInfo().cameraZoom : 1.0f;
        c->orthographicSize = config->cameraMinOrtSize * zoom + currentMass * config->cameraOrtSizePerMass;
    }
}

void PlayerCamera::OnDisable() {
    if (engine::NavMeshWorld* world = scene().FindService<engine::NavMeshWorld>()) world->ClearFocus();
    if (gameObject().isDestroyPending()) {
        m_follow = false;  // the scene or the match is being torn down: no listener juggling
        return;
    }
    SetIsFollowMode(false);
}

void PlayerCamera::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "camera", camera);
    ctx.Reference(r, "rig", rig);
    r.Field("rotateSpeed", m_RotateSpeed);
}
