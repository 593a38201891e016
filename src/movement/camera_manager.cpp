/*
 * Places the game camera either at the fixed gameMode pose or in front of a target, looking back
 * at it. The first live instance to start serves static callers. Targeting also takes the player
 * camera out of follow mode, which the match view does not restore.
 */
#include "movement/camera_manager.h"

#include "engine/assets/prefab.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "movement/player_camera.h"

namespace {
engine::Ref<CameraManager> s_instance;
}

void CameraConfiguration::Read(engine::ConfigReader& r) {
    r.Field("position", position);
    r.Field("rotation", rotation);
}

CameraManager* CameraManager::Instance() { return s_instance.Get(); }

void CameraManager::Start() {
    // A later instance takes over only if it starts after the first is gone.
    if (!s_instance) s_instance = this;
}

void CameraManager::SetCameraPosition(engine::Transform* target) {
    engine::Camera* c = gameCamera.Get();
    if (!c) return;
    engine::Transform& tr = c->transform();
    if (!target) {
        tr.SetPositionAndRotation(gameMode.position, engine::EulerDegrees(gameMode.rotation));
        return;
    }
    if (PlayerCamera* player = PlayerCamera::Instance()) {
        player->SetIsFollowMode(false);
        if (engine::Camera* playerView = player->camera.Get()) playerView->orthographic = false;
    }
    const engine::Vector3 scale = target->localScale();
    // With distance 5 and scale.x 2 the camera stands 10 units ahead; only the height of
    // sceneMode.position is used.
    const engine::Vector3 position =
        target->position() + target->forward() * (distance * scale.x) + target->up() * (sceneMode.position.y * scale.y);
    const engine::Quaternion facing =
        engine::EulerDegrees(target->eulerAngles() + engine::Vector3(0.0f, -180.0f, 0.0f));
    // Multiplied on the right, so the sceneMode rotation acts in the turned camera's own axes.
    tr.SetPositionAndRotation(position, facing * engine::EulerDegrees(sceneMode.rotation));
}

void CameraManager::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "gameCamera", gameCamera);
    r.Field("gameMode", gameMode);
    r.Field("sceneMode", sceneMode);
    r.Field("distance", distance);
}
