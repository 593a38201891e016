/*
 * Gives movement tests a small world they can reason about by hand. MovementFixture writes its own
 * configuration files to a temporary folder, points the resource loader at them, resets the shared
 * state and lays the navigation tiles. A test then calls MakePig, sets the pointer with TouchDown,
 * Pointer and Lift, and runs frames with Step; the pointer helpers run no frames themselves. Much
 * of the state touched here is static and outlives the scene, so the destructor puts it back for
 * the tests that follow.
 */
#pragma once
// A flat 40 x 40 navigation mesh, configuration assets of our own and a player pig made of an
// actor (PlayerMovement, PlayerFood) and a body (agent, animator, trails), stepped at 60 frames
// per second with the pointer driven the way the runtime feeds it.
#include "config/config_player.h"
#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/render/animator.h"
#include "engine/scene/scene.h"
#include "match/player_food.h"
#include "match/trace_creator.h"
#include "movement/player_movement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace movement_test {

constexpr float kStep = 1.0f / 60.0f;
// Four tiles of 10 a side give the 40 units, with the mesh running from 0 to 40 on x and z rather
// than being centred on the origin.
constexpr float kTile = 10.0f;

// Round numbers so expectations can be worked out by hand.
inline const char* kConfigPlayer = R"({
  "isInstant": false, "joystickSize": 100.0, "movementSpeed": 0.1, "deltaSpeedForExtraMass": 0.002,
  "fullAnimationBlend": 0.5, "fullAnimationSpeed": 1.5, "cloneMovementSpeed": 0.08,
  "cloneDeltaSpeedForExtraMass": 0.001, "initialMass": 10,
  "cameraOffset": [0.0, 1.0, -0.75], "cameraMinDistance": 30.0, "cameraDistancePerMass": 0.04,
  "cameraDamping": 2.0, "cameraMinOrtSize": 11.0, "cameraOrtSizePerMass": 0.015
})";
// The starting masses of 10, 20 and 30 and the different speed steps show which mode's
// configuration a result came from.
inline const char* kConfigTimeMode = R"({ "initialMass": 20, "deltaSpeedForExtraMass": 0.003 })";
inline const char* kConfigBattleRoyale = R"({ "initialMass": 30, "deltaSpeedForExtraMass": 0.004 })";

// Borrowed pointers to the scene's objects, so copying a Pig copies the handles and not the pig.
struct Pig {
    engine::GameObject* actor = nullptr;
    engine::GameObject* body = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerFood* food = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    TraceCreator* tracer = nullptr;
};

class MovementFixture : public ::testing::Test {
protected:
    MovementFixture() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/gobblehog-movement-XXXXXX";
        if (mkdtemp(pattern)) dir = pattern;
        namespace fs = std::filesystem;
        fs::create_directories(dir / "res" / "Data");
        engine::Files::WriteAtomic(dir / "res" / "Data" / "ConfigPlayer.json", kConfigPlayer);
        engine::Files::WriteAtomic(dir / "res" / "Data" / "ConfigTimeMode.json", kConfigTimeMode);
        engine::Files::WriteAtomic(dir / "res" / "Data" / "ConfigBattleRoyale.json", kConfigBattleRoyale);
        // Kept apart from `res`, so saved data doesn't mix with the configuration files.
        engine::Files::SetDataFolder(dir / "private");
        engine::Prefs::SetFile({});
        engine::Resources::SetRoot(dir / "res");
        // Drops configuration cached by an earlier test; the files above are already written, so
        // the next load finds them.
        StaticData::ResetForTesting();
        StaticData::isLevelCompleted = false;
        TimeUtility::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        PlayerMovement::PixelTranslateVector = {1.0f, 1.0f};

        scene.MakeActive();
        engine::NavMeshSettings settings;
        settings.tileSize = {kTile, kTile};
        // Set before the first tile is created, with the same tile size as the surfaces below.
        scene.Service<engine::NavMeshWorld>().Configure(settings);
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 4; ++z) {
                engine::GameObject& tile = scene.CreateGameObject("Tile");
                tile.transform().SetPosition({kTile * x, 0.0f, kTile * z});
                auto& surface = tile.AddComponent<engine::NavMeshSurfaceTile>();
                // A tile's position is its corner, so the centre is half a tile further in: the
                // tile at 30 covers 30 to 40.
                surface.SetCenter({kTile / 2, 0.0f, kTile / 2});
                surface.SetSize({kTile, kTile});
            }
    }
    ~MovementFixture() override {
        StaticData::ResetForTesting();
        TimeUtility::Reset();
        engine::Input::Reset();
        PlayerMovement::PixelTranslateVector = {1.0f, 1.0f};
        // Points back at the game's real data, which other tests in the same program may load.
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        // With an error code, remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // The default mass equals `initialMass` in kConfigPlayer, so such a pig has no extra mass to
    // change its speed. Only the body is placed at `at`; the actor stays where it was created.
    // PlayerFood.Initialize isn't called here, and the mass is set directly.
    Pig MakePig(const engine::Vector3& at, bool clone = false, int mass = 10) {
        Pig pig;
        pig.body = &scene.CreateGameObject(clone ? "CloneBody" : "Body");
        pig.body->transform().SetPosition(at);
        pig.agent = &pig.body->AddComponent<engine::NavMeshAgent>();
        pig.animator = &pig.body->AddComponent<engine::Animator>();
        pig.tracer = &pig.body->AddComponent<TraceCreator>();
        pig.actor = &scene.CreateGameObject(clone ? "Player Clone" : "Player");
        if (clone) {
            // A clone gets its movement from the game's own factory, which is handed the agent and
            // animator but not the tracer.
            pig.movement = &PlayerMovement::AddCloneMovement(*pig.actor, pig.agent, pig.animator);
        } else {
            pig.movement = &pig.actor->AddComponent<PlayerMovement>();
            pig.movement->agent = pig.agent;
            pig.movement->animator = pig.animator;
            pig.movement->traceCreator = pig.tracer;
        }
        pig.food = &pig.actor->AddComponent<PlayerFood>();
        pig.food->isClone = clone;
        pig.food->mass = pig.food->nutrition = mass;
        return pig;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            scene.Tick(kStep);
        }
    }
    void Pointer(const engine::Vector2& at) { engine::Input::SetMousePosition(at); }
    /// The finger goes down at `at` (the gameplay screen sets IsControlled on pointer down).
    void TouchDown(PlayerMovement& movement, const engine::Vector2& at) {
        // The position is set before the button, so the press begins at `at` and not where the
        // pointer was last.
        Pointer(at);
        engine::Input::SetMouseButton(0, true);
        movement.SetIsControlled(true);
    }
    // The pointer keeps its last position; only the button and the control flag change.
    void Lift(PlayerMovement& movement) {
        engine::Input::SetMouseButton(0, false);
        movement.SetIsControlled(false);
    }

    std::filesystem::path dir;
    engine::Scene scene;
};

}  // namespace movement_test
