/*
 * Builds a small match scene in code, so that eating can be tested without loading a level. The
 * constructor clears state that outlives a scene (settings, static flags, reports, window
 * history), registers the component types and makes the scene active. The spawn helpers then
 * assemble objects and wire their references by hand, as no prefab does it for them. Spawning runs
 * no frames: a test advances time with Tick, TickSeconds or PressKey and then reads the result.
 * The destructor resets the shared state and deletes the temporary folder.
 */
#pragma once
// A scene for match tests: the update registry, real physics, the game's data folder, a fresh
// settings store and a fixed seed. Spawns eaters (a kinematic body whose object carries the mouth
// trigger, with a smaller solid collider on a child) and foods (a static solid box).
#include "config/static_data.h"
#include "core/application_event_manager.h"
#include "core/application_pause_manager.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "match/food_consumer.h"
#include "match/food_marker.h"
#include "match/food_object.h"
#include "match/food_spawner.h"
#include "match/match_components.h"
#include "match/match_hooks.h"
#include "match/player_food.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "progression/lives.h"
#include "progression/skin_achievement.h"
#include "ui/framework/ui_controller.h"
#include "test_game_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

/// An eater with no reactions of its own.
class TestEater : public FoodConsumer {
public:
    bool isBot = false;
    int consumed = 0;
    std::string GetConsumerName() const override { return "test"; }
    bool IsBotFood() const override { return isBot; }
    void Consume(BaseFood& food) override {
        // Counts before handing over to the base class, so `consumed` is already up to date while
        // the base handles the food.
        ++consumed;
        FoodConsumer::Consume(food);
    }
};

// Borrowed pointers to what SpawnEater built, for tests that need the colliders; the objects
// belong to the scene.
struct EaterParts {
    engine::GameObject* root = nullptr;
    engine::BoxCollider* mouth = nullptr;
    engine::BoxCollider* solid = nullptr;
};

class MatchTestScene {
public:
    static constexpr double kStep = 1.0 / 60.0;

    MatchTestScene() {
        // Comes first because it resets the static data and switches to the new folder; the lines
        // below then clear what that helper leaves alone. The fixed seed makes random results
        // repeat from run to run.
        m_folder = ResetGameStateForTest("match", 12345);
        StaticData::isLevelCompleted = false;
        MatchHooks::ResetAll();
        UIController::ResetHistory();
        DailyQuestManager::ResetReports();
        AchievementManager::ResetProgress();
        SkinAchievement::Reset();
        PlayerFood::m_everConsumedEnemies.reset();
        RegisterMatchComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterNavComponents();
        engine::RegisterRenderComponents();
        scene.MakeActive();
        scene.Service<engine::PhysicsWorld>();
        scene.CreateGameObject("ApplicationEventManager").AddComponent<ApplicationEventManager>();
    }
    // This body runs before the members are destroyed, so the scene's objects are still alive
    // while the static data and settings are reset.
    ~MatchTestScene() { ClearGameStateForTest(m_folder); }

    void Tick(int frames = 1) { TickForTest(scene, frames, kStep); }
    // Adding 0.5 rounds to the nearest frame, since the cast alone would cut 41.999 down to 41. So
    // 0.7 s gives 42 frames.
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / kStep + 0.5)); }
    // Takes two frames, one with the key down and one with it released. It can't use Tick, which
    // would leave no room to set the key between BeginFrame and the scene's tick.
    void PressKey(engine::KeyCode key) {
        engine::Input::BeginFrame();
        engine::Input::SetKey(key, true);
        scene.Tick(kStep);
        engine::Input::BeginFrame();
        engine::Input::SetKey(key, false);
        scene.Tick(kStep);
    }

    /// An eater of type T with a cubic mouth of `mouthSize` and a solid core half as wide.
    template <class T = TestEater>
    T& SpawnEater(const engine::Vector3& position, std::int32_t mass, float mouthSize = 2.0f,
                  EaterParts* parts = nullptr, bool initialize = true) {
        engine::GameObject& root = scene.CreateGameObject("Eater");
        root.transform().SetPosition(position);
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        auto& mouth = root.AddComponent<engine::BoxCollider>();
        mouth.SetSize(engine::Vector3(mouthSize));
        mouth.SetIsTrigger(true);
        engine::GameObject& core = scene.CreateGameObject("Solid", &root.transform());
        auto& solid = core.AddComponent<engine::BoxCollider>();
        solid.SetSize(engine::Vector3(mouthSize * 0.5f));
        T& eater = root.AddComponent<T>();
        eater.foodCollider = &mouth;
        eater.consumerBody = &body;
        eater.physCollider = &solid;
        eater.scalingObject = &root.transform();
        // Set before Initialize, which may replace it: a PlayerFood ends up with the base mass of
        // the mode. Pass `initialize` as false to keep the values given here.
        eater.mass = eater.nutrition = mass;
        if (parts) *parts = {&root, &mouth, &solid};
        if (initialize) eater.Initialize();
        return eater;
    }

    FoodObject& PlaceFood(const engine::Vector3& position, float size, std::int32_t mass, std::int32_t nutrition,
                          FoodType type = FoodType::Item) {
        engine::GameObject& go = scene.CreateGameObject("Food");
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(engine::Vector3(size));
        FoodObject& food = go.AddComponent<FoodObject>();
        food.foodCollider = &box;
        food.mass = mass;
        food.nutrition = nutrition;
        food.foodType = type;
        // Runs last, once the collider and the values it may read are in place.
        food.Initialize();
        return food;
    }

    // Compares addresses, so another food with the same mass and nutrition doesn't count as a
    // match.
    static bool Lists(const FoodConsumer& eater, const BaseFood& food) {
        for (const auto& ref : eater.nowEatingFood)
            if (ref.Get() == &food) return true;
        return false;
    }

    engine::Scene scene;

private:
    std::filesystem::path m_folder;
};
