// Templates: the input is loaded as a template, built into a fresh scene with every component
// type the game registers, ticked for a few frames and destroyed.
#include "config/static_data.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "fuzz_support.h"
#include "runner/game_components.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        RegisterGameComponents();
        return true;
    }();
    (void)registered;
    const std::string path = fuzz::WriteResource("Template", ".json", data, size);
    engine::Prefabs::ClearCache();
    StaticData::ResetForTesting();
    engine::Random::InitState(1);
    engine::Time::Reset();
    engine::Scene scene;
    scene.MakeActive();
    try {
        engine::Instantiate(engine::Prefabs::Load(path));
    } catch (const engine::AssetError& e) {
        engine::Log::Info("refused: {}", e.what());
        return 0;
    }
    // Game code may refuse a state it cannot play (a missing configuration, say) by throwing;
    // that is not a loader's fault. Memory and undefined-behaviour faults still stop the run.
    try {
        for (int frame = 0; frame < 3; ++frame) scene.Tick(1.0 / 60.0);
    } catch (const std::exception&) {
    }
    return 0;
}
