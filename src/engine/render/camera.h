#pragma once
// A camera renders the scene from its transform, looking along its forward (+z). Perspective
// cameras use a vertical field of view; orthographic ones show orthographicSize world units from
// the centre to the top edge. Screen points are pixels with the origin at the bottom-left, like
// Input. Cameras draw in order of depth; the UI overlay goes on top of the last, and cameras marked
// drawOverUi draw after the overlay (the menus' 3D previews sit on top of the menu backdrop).
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <array>

namespace engine {

class ConfigReader;
class TemplateContext;

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A plane with unit normal pointing into the frustum: a point p is inside when dot(normal, p) + distance >= 0.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};
/// Left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

enum class CameraClearFlags { SolidColor, Skybox, Nothing };

class Camera final : public Behaviour {
public:
    static constexpr const char* kTypeName = "Camera";

    bool orthographic = false;
    /// Vertical, degrees.
    float fieldOfView = 60.0f;
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Normalized viewport (0..1 of the screen).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    /// Drawn after the UI overlay (in depth order among such cameras); with clearFlags Nothing
    /// only depth is cleared, so the UI shows around what it draws.
    bool drawOverUi = false;
    /// Skybox clears to the scene's sky colour; SolidColor to backgroundColor.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::FromHex(0x314D79);
    /// Layers drawn (bit per layer).
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    void Load(const ConfigReader& r, TemplateContext& ctx);

    /// The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* main();

    /// The viewport in pixels for the current Screen size.
    Rect pixelRect() const;
    float aspect() const;
    /// World to view space (right-handed, looking down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    FrustumPlanes CalculateFrustumPlanes() const;
    /// True when the box is at least partly inside the frustum.
    bool CanSee(const Bounds& bounds) const;

    /// x, y in pixels, z the distance in front of the camera in world units (negative: behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Inverse of WorldToScreenPoint for a point at distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// From the near plane through a pixel, into the scene.
    Ray ScreenPointToRay(const Vector2& screen) const;
    /// Viewport coordinates: 0..1 across the camera's rect.
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

/// Gribb-Hartmann planes of a view-projection matrix (GL clip depth -1..1), normalized.
FrustumPlanes ExtractFrustumPlanes(const Matrix4x4& viewProjection);
/// True when the box is not wholly outside any plane (conservative: may say yes near corners).
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
/// The world box around a local box transformed by a matrix.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local);
/// The pixel rectangle (origin bottom-left) around a world box as the camera sees it; corners
/// behind the camera are left out, and a box wholly behind it gives an empty rectangle.
Rect ScreenRectOfBounds(const Camera& camera, const Bounds& bounds);

}  // namespace engine
