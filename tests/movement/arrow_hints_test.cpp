#include "movement/arrow_hints.h"
#include "engine/render/camera.h"
#include "movement/movement_test_support.h"

using namespace movement_test;
using engine::Vector3;

namespace {

// A camera straight down over the origin (screen up = world +z, screen right = +x) showing
// 10 units up and down; the arrow is a screen object of its own.
class ArrowHintsTest : public MovementFixture {
protected:
    ArrowHintsTest() {
        engine::GameObject& cameraObject = scene.CreateGameObject("Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        cameraObject.transform().SetPositionAndRotation({0, 100, 0}, engine::EulerDegrees(90, 0, 0));
        engine::GameObject& arrowObject = scene.CreateGameObject("Arrow");
        engine::GameObject& hintsObject = scene.CreateGameObject("ArrowHints");
        hints = &hintsObject.AddComponent<ArrowHints>();
        hints->testCamera = camera;
        hints->arrow = arrowObject.transform();
        hints->IsOnDisplay = true;
    }
    engine::Transform& Bot(const Vector3& at) {
        engine::GameObject& go = scene.CreateGameObject("Bot");
        go.transform().SetPosition(at);
        hints->Track(go.transform());
        return go.transform();
    }
    bool ArrowShown() const { return hints->arrow->gameObject().activeSelf(); }
    float ArrowAngle() const { return hints->arrow->localEulerAngles().z; }

    engine::Camera* camera = nullptr;
    ArrowHints* hints = nullptr;
};

TEST_F(ArrowHintsTest, OneBotInViewHidesTheArrow) {
    Bot({80, 0, 0});
    Bot({3, 0, 2});
    Bot({-90, 0, 40});
    Step();
    EXPECT_FALSE(ArrowShown());
}

TEST_F(ArrowHintsTest, TheArrowPointsToTheBotNearestInTheViewPlane) {
    struct Case {
        Vector3 bot;
        float angle;  // about the view direction, counter-clockwise from screen up
    };
    const Case cases[] = {
        {{0, 0, 50}, 0.0f}, {{50, 0, 0}, -90.0f}, {{-50, 0, 0}, 90.0f}, {{30, 0, -30}, -135.0f}, {{-20, 0, 20}, 45.0f},
    };
    for (const Case& c : cases) {
        hints->Clear();
        Bot(c.bot);
        Step();
        ASSERT_TRUE(ArrowShown());
        EXPECT_NEAR(engine::DeltaAngle(ArrowAngle(), c.angle), 0.0f, 1e-3f) << c.bot.x << "," << c.bot.z;
    }

    // Nearer in the world (raised toward the camera) but further across the screen loses.
    hints->Clear();
    Bot({0, 95, 55});  // 55 from the camera, 55 across the screen
    Bot({50, 0, 0});   // 112 from the camera, 50 across the screen
    Step();
    ASSERT_TRUE(ArrowShown());
    EXPECT_NEAR(engine::DeltaAngle(ArrowAngle(), -90.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hints->CameraPlanarDistanceTo({0, 95, 55}) - Vector3(0, 0, 55)), 0.0f, 1e-4f);
}

TEST_F(ArrowHintsTest, NotOnDisplayNeverShowsTheArrow) {
    Bot({50, 0, 0});
    Step();
    ASSERT_TRUE(ArrowShown());
    hints->IsOnDisplay = false;  // time mode
    Step(3);
    EXPECT_FALSE(ArrowShown());
}

TEST_F(ArrowHintsTest, DestroyedBotsLeaveTheSetAfterAPass) {
    engine::Transform& gone = Bot({50, 0, 0});
    Bot({-60, 0, 0});
    hints->Track(gone);
    EXPECT_EQ(hints->trackingSet.size(), 2u) << "tracked once";
    scene.DestroyImmediate(gone.gameObject());
    Step();
    EXPECT_EQ(hints->trackingSet.size(), 1u);
    EXPECT_TRUE(ArrowShown());
    EXPECT_NEAR(engine::DeltaAngle(ArrowAngle(), 90.0f), 0.0f, 1e-3f);

    hints->Clear();
    Step();
    EXPECT_TRUE(hints->trackingSet.empty());
    EXPECT_FALSE(ArrowShown());
}

TEST_F(ArrowHintsTest, InstanceFindsTheLiveComponent) { EXPECT_EQ(ArrowHints::Instance(), hints); }

}  // namespace
