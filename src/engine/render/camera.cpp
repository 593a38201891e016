/*
 * Turns a camera's settings and transform into view and projection matrices, and builds on them
 * the conversions between world and screen and the visibility tests. The matrices are worked out
 * afresh on each call from the current transform, fields and screen size, so a change needs no
 * refresh. Enabling a camera registers it with the scene's Renderer, and disabling removes it.
 */
#include "engine/render/camera.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <limits>

#include <cmath>

namespace engine {

void Camera::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("orthographic", orthographic);
    r.Field("fieldOfView", fieldOfView);
    r.Field("orthographicSize", orthographicSize);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("depth", depth);
    r.Field("drawOverUi", drawOverUi);
    r.Field("backgroundColor", backgroundColor);
    if (r.Has("rect")) {
        std::vector<float> v;
        r.Field("rect", v);
        if (v.size() != 4) r.Fail(r.FieldPath("rect"), "expected [x, y, width, height]");
        rect = {v[0], v[1], v[2], v[3]};
    }
    if (r.Has("clearFlags")) {
        std::string flags;
        r.Field("clearFlags", flags);
        if (flags == "SolidColor")
            clearFlags = CameraClearFlags::SolidColor;
        else if (flags == "Skybox")
            clearFlags = CameraClearFlags::Skybox;
        else if (flags == "Nothing")
            clearFlags = CameraClearFlags::Nothing;
        else
            r.Fail(r.FieldPath("clearFlags"),
                   "expected SolidColor, Skybox or Nothing");
    }
    if (r.Has("cullingMask")) {
        std::int64_t mask = 0;
        r.Field("cullingMask", mask);
        // Read as 64 bits so that 4294967295 fits; that value and -1 both set all 32 bits.
        cullingMask = static_cast<std::uint32_t>(mask);
    }
}

void Camera::OnEnable() { scene().Service<Renderer>().AddCamera(*this); }
void Camera::OnDisable() {
    if (Renderer* renderer = scene().FindService<Renderer>()) renderer->RemoveCamera(*this);
}

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    Renderer* renderer = scene->FindService<Renderer>();
    return renderer ? renderer->mainCamera() : nullptr;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // At least one pixel each way, so that aspect and ScreenPointToRay have no zero size to divide
    // by.
    return {rect.x * w, rect.y * h, std::max(rect.width * w, 1.0f), std::max(rect.height * h, 1.0f)};
}

float Camera::aspect() const {
    const Rect px = pixelRect();
    return px.width / px.height;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The game's frame is left-handed (+z forward); GL's view space looks down -z. Mirroring z
    // turns one into the other.
    const Transform& t = transform();
    // Built from position and rotation alone, so scaling the camera's object does not stretch the
    // view.
    const Matrix4x4 rigid = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    // Perspective needs a near plane above zero, and both projections divide by the distance
    // between the planes, so far is kept beyond near.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), a, n, f);
}

FrustumPlanes Camera::CalculateFrustumPlanes() const { return ExtractFrustumPlanes(viewProjectionMatrix()); }

bool Camera::CanSee(const Bounds& bounds) const { return TestPlanesAABB(CalculateFrustumPlanes(), bounds); }

// x and y run from 0 to 1 across the camera's rect, and z is the depth along the view axis: a
// point 5 units ahead has a view.z of -5 and gives 5. Behind the camera z is negative and, in
// perspective, x and y come out mirrored.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect px = pixelRect();
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // Distance along the view axis, not along the ray.
    const Vector3 forward = transform().forward();
    const float along = glm::dot(ray.direction, forward);
    const Vector3 nearPoint = ray.origin;
    const float nearDepth = glm::dot(nearPoint - transform().position(), forward);
    // The ray starts on the near plane, so that depth is taken off first. With screen.z at 10, the
    // near plane at 0.3 and along at 0.8, the point lies 9.7 / 0.8 = 12.125 units down the ray.
    return nearPoint + ray.direction * ((screen.z - nearDepth) / (along > 1e-6f ? along : 1e-6f));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Rect px = pixelRect();
    const float ndcX = (screen.x - px.x) / px.width * 2.0f - 1.0f;
    const float ndcY = (screen.y - px.y) / px.height * 2.0f - 1.0f;
    const Matrix4x4 inverse = glm::inverse(viewProjectionMatrix());
    // The pixel's points on the near (-1) and far (1) planes; dividing by w turns them into world
    // positions.
    Vector4 a = inverse * Vector4(ndcX, ndcY, -1.0f, 1.0f);
    Vector4 b = inverse * Vector4(ndcX, ndcY, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    return {Vector3(a), glm::normalize(Vector3(b) - Vector3(a))};
}

FrustumPlanes ExtractFrustumPlanes(const Matrix4x4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x <= w, and likewise for y and z. Each sum or difference is
    // thus a plane with its normal pointing inwards: left, right, bottom, top, near, far.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(raw[i]);
        const float len = glm::length(n);
        planes[static_cast<std::size_t>(i)] = {n / len, raw[i].w / len};
    }
    return planes;
}

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // How far the box extends along the normal: half-sizes of 1 and a normal of (0.6, 0.8, 0)
        // give 1.4, so a centre at -1.5 is wholly outside. A box beyond a frustum corner can still
        // pass every plane, so true means only that it may be visible.
        const float reach = glm::dot(glm::abs(p.normal), bounds.extents);
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 center = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 extents{0.0f};
    // Absolute values add up the largest reach on each axis: half-sizes of 1 turned 45 degrees
    // about z become 1.414 on x and y.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) extents[i] += std::abs(m[j][i]) * local.extents[j];
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

Rect ScreenRectOfBounds(const Camera& camera, const Bounds& bounds) {
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const Vector3 screen = camera.WorldToScreenPoint(bounds.center + sign * bounds.extents);
        // Corners level with or behind the camera are left out, as their projected positions would
        // distort the rectangle.
        if (screen.z <= 0.0f) continue;
        lo = glm::min(lo, Vector2(screen));
        hi = glm::max(hi, Vector2(screen));
        any = true;
    }
    if (!any) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
