/*
 * Runs a PlayerCamera in a scene with one pig and checks where the camera goes, how wide it sees
 * and which object carries the audio listener. The fixture hands the camera and the pig's
 * transform to the component; tests then switch follow mode, advance frames with Step and compare
 * with formulas worked out here. A smoothed mass moves toward the pig's mass by damping times
 * frame time, and both offset and orthographic size grow linearly with it. Tests that need a
 * settled view raise the damping so that one frame is enough.
 */
#include "movement/player_camera.h"
#include "config/config_levels.h"
#include "engine/platform/files.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "movement/camera_manager.h"
#include "movement/movement_test_support.h"

using namespace movement_test;
using engine::Vector3;

namespace {

class PlayerCameraTest : public MovementFixture {
protected:
    // The pig starts at mass 0, equal to the initial currentMass, so nothing is smoothed until a
    // test sets food->mass.
    PlayerCameraTest() {
        pig = MakePig({20, 0, 20}, false, 0);
        engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographic = true;
        // The reset test expects exactly this value back after the win view has replaced it.
        camera->farClipPlane = 300.0f;
        cameraObject.AddComponent<engine::AudioListener>();
        cameraObject.transform().SetPosition({1, 2, 3});
        engine::GameObject& holder = scene.CreateGameObject("PlayerCamera");
        playerCamera = &holder.AddComponent<PlayerCamera>();
        playerCamera->camera = camera;
        playerCamera->rig = pig.body->transform();
    }
    // The offset of the camera from the rig for a smoothed mass.
    static Vector3 Offset(float mass) { return Vector3(0.0f, 1.0f, -0.75f) * (30.0f + 0.04f * mass); }
    engine::Transform& cameraTr() { return camera->transform(); }

    Pig pig;
    engine::Camera* camera = nullptr;
    PlayerCamera* playerCamera = nullptr;
};

TEST_F(PlayerCameraTest, DistanceAndZoomFollowAMassJumpAtTheDampingRate) {
    playerCamera->SetIsFollowMode(true);
    pig.food->mass = 600;
    float expected = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // At 1/60 s a frame closes 1/30 of the gap: 20 after the first frame, about 39.3 after the
        // second, about 383 after thirty.
        expected += (600.0f - expected) * (2.0f * kStep);
        ASSERT_NEAR(playerCamera->currentMass, expected, 1e-2f) << frame;
    }
    EXPECT_LT(playerCamera->currentMass, 600.0f * 0.7f) << "gradual, not at once";
    // With a smoothed mass near 383 the size is about 16.7, not the 20 that the full 600 would
    // give.
    EXPECT_NEAR(camera->orthographicSize, 11.0f + expected * 0.015f, 1e-3f);
    const Vector3 rig = pig.body->transform().position();
    EXPECT_NEAR(glm::length(cameraTr().position() - (rig + Offset(expected))), 0.0f, 1e-2f);
    // A dot product of 1 means the camera looks straight at the pig, wherever the offset has put
    // it.
    EXPECT_NEAR(glm::dot(cameraTr().forward(), glm::normalize(rig - cameraTr().position())), 1.0f, 1e-4f);
}

TEST_F(PlayerCameraTest, ADampingOfOneFrameOrMoreFollowsTheMassAtOnce) {
    StaticData::Player()->cameraDamping = 60.0f;  // times 1/60 s is exactly 1
    playerCamera->SetIsFollowMode(true);
    pig.food->mass = 250;
    Step();
    EXPECT_FLOAT_EQ(playerCamera->currentMass, 250.0f);
    StaticData::Player()->cameraDamping = 500.0f;  // clamped, never overshoots
    pig.food->mass = 100;
    // Without the clamp the fraction would be 500/60, about 8.3, and the mass would go from 250 to
    // about -1000 instead of 100.
    Step();
    EXPECT_FLOAT_EQ(playerCamera->currentMass, 100.0f);
    EXPECT_NEAR(camera->orthographicSize, 11.0f + 100.0f * 0.015f, 1e-4f);
}

TEST_F(PlayerCameraTest, OutsideFollowModeTheCameraDoesNotMove) {
    pig.food->mass = 300;
    Step(10);
    EXPECT_EQ(cameraTr().position(), Vector3(1, 2, 3));
    // The smoothing stands still too, so follow mode starts from 0 whatever the pig weighed
    // before.
    EXPECT_EQ(playerCamera->currentMass, 0.0f);
    playerCamera->SetIsFollowMode(true);
    Step();
    playerCamera->SetIsFollowMode(false);
    const Vector3 held = cameraTr().position();
    // Moving the pig away makes any leftover following show up as a change of camera position.
    pig.agent->Warp({5, 0, 5});
    Step(10);
    EXPECT_EQ(cameraTr().position(), held);
}

TEST_F(PlayerCameraTest, TheWinViewEasesToAPointInFrontOfThePig) {
    StaticData::Player()->cameraDamping = 60.0f;
    pig.food->mass = 100;
    playerCamera->SetIsFollowMode(true);
    // One frame at damping 60 settles the gameplay view, so start is the exact offset for mass
    // 100.
    Step();
    const Vector3 start = cameraTr().position();
    playerCamera->ChangeCamera(true);
    EXPECT_EQ(camera->farClipPlane, PlayerCamera::WIN_FAR_CLIP);
    Step();
    const Vector3 rig = pig.body->transform().position();
    const Vector3 desired = rig + Offset(100) + pig.body->transform().forward() * 180.0f;
    // The win view eases at its own rate of 2 per second, unaffected by the damping of 60 set
    // above. The target lies 180 units away, so the first frame covers about 6.
    const Vector3 expected = start + (desired - start) * (kStep * 2.0f);
    EXPECT_NEAR(glm::length(cameraTr().position() - expected), 0.0f, 1e-3f) << "eased, not snapped";
    // Each frame leaves 29/30 of the distance, so after 600 frames the remainder is far below the
    // tolerance.
    Step(600);
    EXPECT_NEAR(glm::length(cameraTr().position() - desired), 0.0f, 0.05f);
    EXPECT_NEAR(glm::dot(cameraTr().forward(), glm::normalize(rig - cameraTr().position())), 1.0f, 1e-4f);
}

TEST_F(PlayerCameraTest, ALevelsCameraZoomWidensOnlyTheSmallestView) {
    StaticData::Player()->cameraDamping = 60.0f;
    engine::Files::WriteAtomic(dir / "res" / "Data" / "ConfigLevels.json",
                               R"({"infos": [{"limitMass": 100, "cameraZoom": 2.0}], "infiniteModeInfo": {"limitMass": 100}})");
    auto levels = StaticData::Levels();
    ASSERT_TRUE(levels);
    levels->SetCurrentIndex(0);
    pig.food->mass = 100;
    playerCamera->SetIsFollowMode(true);
    Step();
    // The zoom multiplies only the base size: 22 + 1.5 = 23.5. Applied to the whole size it would
    // give 25.
    EXPECT_NEAR(camera->orthographicSize, 11.0f * 2.0f + 100.0f * 0.015f, 1e-4f);
}

TEST_F(PlayerCameraTest, ResettingTheViewUndoesTheWinViewAndTheZoom) {
    StaticData::Player()->cameraDamping = 60.0f;
    pig.food->mass = 300;
    playerCamera->SetIsFollowMode(true);
    Step();
    playerCamera->ChangeCamera(true);
    Step(30);
    ASSERT_EQ(camera->farClipPlane, PlayerCamera::WIN_FAR_CLIP);
    playerCamera->ResetView();
    // These three are read before another frame runs, so ResetView itself has to restore them.
    EXPECT_FALSE(playerCamera->isWinCamera);
    EXPECT_EQ(camera->farClipPlane, 300.0f) << "the far clip from before the win";
    EXPECT_EQ(playerCamera->currentMass, 0.0f) << "the next pig's zoom starts afresh";
    // Follow mode is still on, and the smoothed mass goes from 0 to 300 in this one frame. The
    // position is set directly, without the easing of the win view.
    Step();
    const Vector3 rig = pig.body->transform().position();
    EXPECT_NEAR(glm::length(cameraTr().position() - (rig + Offset(300))), 0.0f, 1e-3f) << "the gameplay view, at once";
}

TEST_F(PlayerCameraTest, CanSeeBoundsIsTrueForABoxThatOnlyPartlyOverlapsTheView) {
    cameraTr().SetPositionAndRotation({0, 50, 0}, engine::EulerDegrees(90, 0, 0));  // straight down
    camera->orthographicSize = 10.0f;
    struct Case {
        Vector3 center;
        Vector3 size;
        bool visible;
    };
    // The orthographic size is half the view's height, so the half width follows from the aspect
    // ratio.
    const float halfWidth = 10.0f * camera->aspect();
    // Overlap decides, not the centre. A unit box at z 10.4 begins at 9.9, inside the edge at 10,
    // while one at 11 begins at 10.5. The long box is centred at 30 but reaches down to 7.5.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, true},
        {{0, 0, 10.4f}, {1, 1, 1}, true},             // straddles the top edge
        {{halfWidth + 0.4f, 0, 0}, {1, 1, 1}, true},  // straddles the right edge
        {{0, 0, 11.0f}, {1, 1, 1}, false},
        {{halfWidth + 2.0f, 0, 0}, {1, 1, 1}, false},
        {{0, 0, 30.0f}, {4, 4, 45}, true},  // long box reaching in
        {{0, 60, 0}, {1, 1, 1}, false},     // behind the camera
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerCamera->CanSeeBounds(engine::Bounds(c.center, c.size)), c.visible)
            << c.center.x << "," << c.center.y << "," << c.center.z;
    // Without a camera nothing counts as visible, and the call must not fail.
    playerCamera->camera = nullptr;
    EXPECT_FALSE(playerCamera->CanSeeBounds(engine::Bounds({0, 0, 0}, {1, 1, 1})));
}

TEST_F(PlayerCameraTest, TheListenerSitsOnThePigWhileFollowing) {
    auto listeners = [](engine::GameObject& go) { return go.GetComponents<engine::AudioListener>().size(); };
    engine::GameObject& cameraObject = camera->gameObject();
    playerCamera->SetIsFollowMode(true);
    Step();
    EXPECT_EQ(listeners(cameraObject), 0u);
    EXPECT_EQ(listeners(*pig.body), 1u);
    // Asking for the mode already active must not add a second listener; the doubled switch-off
    // below checks the same for the way back.
    playerCamera->SetIsFollowMode(true);
    Step();
    EXPECT_EQ(listeners(*pig.body), 1u) << "never two";

    playerCamera->SetIsFollowMode(false);
    playerCamera->SetIsFollowMode(false);
    Step();
    EXPECT_EQ(listeners(cameraObject), 1u);
    EXPECT_EQ(listeners(*pig.body), 0u);

    // A match ends while following: the pig and its listener go. The next pig gets one anew.
    playerCamera->SetIsFollowMode(true);
    Step();
    scene.Destroy(*pig.body);
    Step();
    Pig next = MakePig({10, 0, 10});
    // The listener goes to the object that rig belongs to, so rig must point at the new pig before
    // follow mode is requested.
    playerCamera->rig = next.body->transform();
    playerCamera->SetIsFollowMode(true);
    Step();
    EXPECT_EQ(listeners(*next.body), 1u);
    EXPECT_EQ(listeners(cameraObject), 0u);
}

TEST_F(PlayerCameraTest, DisablingEndsFollowModeAndReturnsTheListener) {
    playerCamera->SetIsFollowMode(true);
    Step();
    playerCamera->SetEnabled(false);
    Step();
    EXPECT_FALSE(playerCamera->IsFollowMode());
    EXPECT_EQ(camera->gameObject().GetComponents<engine::AudioListener>().size(), 1u);
    EXPECT_EQ(pig.body->GetComponent<engine::AudioListener>(), nullptr);
    // Disabling gives up the follow mode but not the instance, which can still be found.
    EXPECT_EQ(PlayerCamera::Instance(), playerCamera);
}

TEST_F(PlayerCameraTest, CameraManagerPlacesTheGameCamera) {
    engine::GameObject& go = scene.CreateGameObject("CameraManager");
    auto& manager = go.AddComponent<CameraManager>();
    manager.gameCamera = camera;
    manager.gameMode = {{0, 40, -30}, {50, 0, 0}};
    manager.sceneMode = {{0, 2, 0}, {10, 0, 0}};
    manager.distance = 6.0f;
    Step();
    EXPECT_EQ(CameraManager::Instance(), &manager);

    // A null target selects the gameMode pose, given as a position and Euler angles.
    manager.SetCameraPosition(nullptr);
    EXPECT_EQ(cameraTr().position(), Vector3(0, 40, -30));
    EXPECT_NEAR(glm::dot(cameraTr().forward(), engine::EulerDegrees(50, 0, 0) * engine::Vec3::forward), 1.0f, 1e-5f);

    // Follow mode is on beforehand so that the switch-off below is visible; left on, it would move
    // the camera away from the stand again.
    playerCamera->SetIsFollowMode(true);
    engine::GameObject& stand = scene.CreateGameObject("Stand");
    stand.transform().SetPosition({3, 0, 4});
    stand.transform().SetEulerAngles({0, 90, 0});
    // Unequal scales expose a mix-up of the axes: swapped, the camera would stand 18 ahead and 4
    // up instead of 12 and 6.
    stand.transform().SetLocalScale({2, 3, 1});
    manager.SetCameraPosition(&stand.transform());
    EXPECT_FALSE(playerCamera->IsFollowMode());
    EXPECT_FALSE(camera->orthographic);
    // In front of the stand (its forward is +x) by distance times x scale, raised by y times y scale.
    EXPECT_NEAR(glm::length(cameraTr().position() - Vector3(3 + 12, 6, 4)), 0.0f, 1e-4f);
    // The stand's yaw of 90 turned by 180 gives -90, and the sceneMode pitch of 10 is applied
    // within that turned frame.
    const engine::Quaternion expected = engine::EulerDegrees(0, 90 - 180, 0) * engine::EulerDegrees(10, 0, 0);
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(cameraTr().rotation(), expected)), 1.0f, 1e-5f);
    // Facing back at the stand.
    EXPECT_LT(cameraTr().forward().x, -0.9f);
}

}  // namespace
