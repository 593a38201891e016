// The eating step: 50 eaters, each touching 20 foods it can eat but that are not yet deep enough,
// so every frame walks every contact list and runs one point query per contact.
#include "config/static_data.h"
#include "core/application_event_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "match/food_consumer.h"
#include "match/food_object.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Builds a motionless crowd of eaters and foods, lets three scene ticks find the contacts, then
// times only the registry's update pass. BenchEater adds just a consumer name, so the eating logic
// measured is FoodConsumer's own. The figure holds as long as no food gets eaten, since each pass
// must meet the same contacts. Process-wide settings are made before the scene exists and undone
// after it is gone.
class BenchEater : public FoodConsumer {
public:
    std::string GetConsumerName() const override { return "bench"; }
};

void BM_EatingStep50x20(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gobblehog-bench-match";
    std::filesystem::create_directories(folder);
    engine::Files::SetDataFolder(folder);
    engine::Prefs::SetFile({});
    engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
    engine::Time::Reset();
    StaticData::ResetForTesting();
    StaticData::isLevelCompleted = false;
    {
        // The scene lives in an inner block so that it is destroyed before the static data is
        // reset and the data folder removed below.
        engine::Scene scene;
        scene.MakeActive();
        scene.Service<engine::PhysicsWorld>();
        ApplicationEventManager& registry =
            scene.CreateGameObject("ApplicationEventManager").AddComponent<ApplicationEventManager>();
        for (int e = 0; e < 50; ++e) {
            // Ten eaters to a row, 20 apart: e = 23 stands at x 60, z 40. A ring reaches 2.5 along
            // an axis, so no mouth touches a neighbour's food.
            const engine::Vector3 at(static_cast<float>(e % 10) * 20.0f, 0.0f, static_cast<float>(e / 10) * 20.0f);
            engine::GameObject& root = scene.CreateGameObject("Eater");
            root.transform().SetPosition(at);
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            auto& mouth = root.AddComponent<engine::BoxCollider>();
            mouth.SetSize(engine::Vector3(4.0f));
            mouth.SetIsTrigger(true);
            BenchEater& eater = root.AddComponent<BenchEater>();
            eater.foodCollider = &mouth;
            eater.consumerBody = &body;
            eater.scalingObject = &root.transform();
            eater.mass = eater.nutrition = 100;
            eater.Initialize();
            // Foods on a ring at the mouth's edge: touching, but neither under its centre nor inside.
            for (int f = 0; f < 20; ++f) {
                const float angle = 6.2831853f * static_cast<float>(f) / 20.0f;
                engine::GameObject& go = scene.CreateGameObject("Food");
                // The mouth reaches 2.0 from its centre and a food is 0.3 in half width. At angle
                // 0 the food spans 1.9 to 2.5 and overlaps by 0.1; at 36 degrees its x span is
                // 1.48 to 2.08, so it still sticks out.
                go.transform().SetPosition(at + engine::Vector3(2.2f * std::cos(angle), 0.0f, 2.2f * std::sin(angle)));
                auto& box = go.AddComponent<engine::BoxCollider>();
                box.SetSize(engine::Vector3(0.6f));
                FoodObject& food = go.AddComponent<FoodObject>();
                food.foodCollider = &box;
                food.mass = 1;
                food.nutrition = 1;
                food.Initialize();
            }
        }
        // The timed loop never ticks the scene, so the contacts have to be found here.
        for (int i = 0; i < 3; ++i) scene.Tick(1.0 / 60.0);
        for (auto _ : state) registry.RunManagedUpdates();
        // Worked out from the setup, not counted: 1000 contacts per pass.
        state.counters["contacts"] = 50 * 20;
    }
    StaticData::ResetForTesting();
    engine::Prefs::Reset();
    engine::Files::SetDataFolder({});
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_EatingStep50x20)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
