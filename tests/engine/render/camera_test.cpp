/*
 * Checks a camera's culling and screen mappings against geometry worked out by hand. The shared
 * fixture gives each test a fresh scene with one camera at the origin, looking along +z on a 400
 * by 800 screen, and the tests switch it between perspective and orthographic. Boxes go through
 * CanSee, points go to the screen and back, and a last test without a camera covers the bounds of
 * a rotated box.
 */
#include "engine/render/camera.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeActive();
        Screen::SetSize(400, 800);
        GameObject& go = scene.CreateGameObject("Cam");
        camera = &go.AddComponent<Camera>();
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 100.0f;
        camera->fieldOfView = 60.0f;
    }
    Scene scene;
    Camera* camera = nullptr;
};

struct BoxCase {
    const char* what;
    bool orthographic;
    Vector3 center;
    Vector3 size;
    bool visible;
};

}  // namespace

class FrustumTest : public CameraTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FrustumTest, BoxInsideOutsideOrPartly) {
    const BoxCase c = GetParam();
    camera->orthographic = c.orthographic;
    camera->orthographicSize = 5.0f;  // 10 high, 5 wide at this aspect
    EXPECT_EQ(camera->CanSee(Bounds(c.center, c.size)), c.visible) << c.what;
}

// Bounds takes a full size, so half of it lies on either side of the centre. The orthographic view
// reaches 2.5 to the side: centre 2.8 with size 1 spans 2.3 to 3.3 and is seen, while 3.1 spans
// 2.6 to 3.6 and is not. The big box has its corners outside the view, so testing corners alone
// would miss it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(BoxCase{"ahead", false, {0, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"behind", false, {0, 0, -10}, {1, 1, 1}, false},
                      BoxCase{"far beyond the far plane", false, {0, 0, 200}, {1, 1, 1}, false},
                      BoxCase{"straddling the far plane", false, {0, 0, 100}, {4, 4, 4}, true},
                      BoxCase{"closer than the near plane", false, {0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false},
                      BoxCase{"off to the right", false, {30, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"partly over the right edge", false, {3.3f, 0, 10}, {2, 2, 2}, true},
                      BoxCase{"big box around the camera", false, {0, 0, 0}, {50, 50, 50}, true},
                      BoxCase{"ortho inside", true, {2, 4, 50}, {0.5f, 0.5f, 0.5f}, true},
                      BoxCase{"ortho above the top", true, {0, 6, 50}, {1, 1, 1}, false},
                      BoxCase{"ortho partly over the side", true, {2.8f, 0, 50}, {1, 1, 1}, true},
                      BoxCase{"ortho just beyond the side", true, {3.1f, 0, 50}, {1, 1, 1}, false}));

TEST_F(CameraTest, WorldToScreenPutsTheViewCentreInTheMiddleAndKeepsLeftHandedAxes) {
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
        EXPECT_NEAR(centre.x, 200.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 400.0f, 1e-3f);
        // Screen z is the distance along the view axis, not a 0 to 1 depth; ScreenToWorldPoint
        // needs it to undo the mapping.
        EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
        // +x is to the right of the screen and +y up, with the camera looking along +z.
        EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, 200.0f);
        EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}).y, 400.0f);
        EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeight) {
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 10}).y, 800.0f, 1e-3f);
    // The width is half the height here, so a half height of 5 puts the right edge, pixel 400, at
    // x = 2.5.
    EXPECT_NEAR(camera->WorldToScreenPoint({2.5f, 0, 10}).x, 400.0f, 1e-3f);
}

TEST_F(CameraTest, ScreenPointToRayAndScreenToWorldInvertWorldToScreen) {
    camera->transform().SetPositionAndRotation({3, 12, -8}, EulerDegrees(50, 20, 0));
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        const Vector3 world{4.0f, 0.5f, 2.0f};
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const Vector3 toPoint = world - ray.origin;
        // The cross product of two unit vectors is as long as the sine of their angle, so zero
        // also fits a ray pointing the opposite way. The dot product below rules that out.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(toPoint))), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f) << (ortho ? "ortho" : "perspective");
    }
}

TEST(TransformBoundsTest, RotatedBoxGrowsItsAxisAlignedBox) {
    const Matrix4x4 m = glm::mat4_cast(EulerDegrees(0, 45, 0));
    const Bounds b = TransformBounds(m, Bounds(Vec3::zero, Vec3::one));
    // Half extents of 0.5 turned by 45 degrees reach 0.5 * cos 45 + 0.5 * sin 45 = 0.7071 along x,
    // while y is the axis of rotation and keeps 0.5.
    EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
}
