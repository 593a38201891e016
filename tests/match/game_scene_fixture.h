/*
 * Sets up a full game scene for one test and tears it down afterwards. The constructor resets the
 * shared game state, registers the components and loads the scene; tests then drive the session
 * and advance time with Tick. Hooks and game state live outside the object, so both constructor
 * and destructor reset them to keep tests independent.
 */
#pragma once
// The real game scene (data/Scenes/Game.json) with every component type registered and the
// loader's hooks filled as the game fills them: for tests that load whole matches.
#include "bots/bot_components.h"
#include "config/core_components.h"
#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/audio_components.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_components.h"
#include "match/food_spawner.h"
#include "match/match_components.h"
#include "match/match_hooks.h"
#include "match/match_session.h"
#include "match/player_food.h"
#include "runner/game_components.h"
#include "runner/match_loader_hooks.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "match/abstract_agent_holder.h"
#include "movement/arrow_hints.h"
#include "movement/player_camera.h"
#include "movement/player_movement.h"
#include "world/spawn_obstacle.h"
#include "movement/movement_components.h"
#include "world/world_components.h"
#include "test_game_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

class GameScene {
public:
    // Sixty frames make one simulated second, so Tick(30) advances the match by half a second.
    static constexpr double kStep = 1.0 / 60.0;

    explicit GameScene(std::uint64_t seed = 7) {
        m_folder = ResetGameStateForTest("game", seed);
        engine::Screen::SetSize(540, 960);
        MatchHooks::ResetAll();
        // Registration comes before the load, which needs the component types, and the member
        // scene is made active first so that the loaded objects end up in it.
        RegisterGameComponents();
        scene.MakeActive();
        engine::SceneManager::SetBuildScenes({"Scenes/Game"});
        engine::SceneManager::LoadSceneImmediate(0);
    }
    // This body runs before the members are destroyed, so the session and the scene are still
    // alive while the hooks and the game state are cleared.
    ~GameScene() {
        MatchHooks::ResetAll();
        ClearGameStateForTest(m_folder);
    }

    void Tick(int frames = 1) { TickForTest(scene, frames, kStep); }

    FoodSpawner& spawner() { return *FoodSpawner::Instance(); }

    engine::Scene scene;
    MatchSession session;

private:
    std::filesystem::path m_folder;
};
