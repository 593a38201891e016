#pragma once
// The match camera. After all updates, in follow mode, it stands off the followed rig (the
// player's agent) along cameraOffset and pulls back and widens its view as the pig's mass grows;
// the mass it uses is smoothed, so a bite zooms out gradually. The win view swings the camera
// round to face the pig from the front. While following, the audio listener sits on the rig
// (sound is heard from the pig), otherwise on the camera.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class ConfigReader;
class TemplateContext;
class Transform;
}  // namespace engine

class PlayerCamera final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PlayerCamera";
    /// How far in front of the pig the win view aims the camera.
    static constexpr float WIN_VIEW_DISTANCE = 180.0f;
    static constexpr float WIN_FAR_CLIP = 700.0f;
    /// How far beyond the edge of the view walkers are still stepped every frame.
    static constexpr float FOCUS_MARGIN = 6.0f;

    engine::Ref<engine::Camera> camera;
    /// The followed point (the player's agent).
    engine::Ref<engine::Transform> rig;
    /// The smoothed mass that sets distance and zoom.
    float currentMass = 0.0f;
    /// Rate of the win view's approach, per second.
    float m_RotateSpeed = 2.0f;
    bool isWinCamera = false;

    /// The live one in the active scene, found on first use; nullptr when there is none.
    static PlayerCamera* Instance();

    bool IsFollowMode() const { return m_follow; }
    /// Also moves the audio listener: to the rig when following, to the camera otherwise.
    void SetIsFollowMode(bool follow);
    engine::Transform* CameraTr() const;
    engine::Quaternion CameraRotation() const;
    /// The win view on (the main camera then sees up to WIN_FAR_CLIP) or off.
    void ChangeCamera(bool winCamera);
    /// Undoes everything a match set on the camera: the win view and its far clip, and the zoom
    /// of the last pig's mass, so the next match opens on the gameplay view. The match clean-up
    /// calls it.
    void ResetView();
    /// True when the box is at least partly inside the camera's view; false without a camera.
    bool CanSeeBounds(const engine::Bounds& bounds) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// References "camera" and "rig"; "rotateSpeed".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void Follow();
    /// Tells the crowd what the view shows, so walkers out of sight are stepped less often.
    void FocusCrowd();
    void MoveListener(bool toRig);

    engine::Ref<engine::Transform> m_cameraTr;
    bool m_follow = false;
    /// The camera's far clip before the win view widened it.
    float m_gameplayFarClip = -1.0f;
};
