#pragma once
// What every match test scene resets before it starts and clears when it ends: a private data
// folder with a fresh settings store, the game's data, the clock, the seed, input and the cached
// configuration.
#include "config/static_data.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

/// Returns the new data folder (under /tmp, named after `prefix`).
inline std::filesystem::path ResetGameStateForTest(const std::string& prefix, std::uint64_t seed) {
    std::string pattern = "/tmp/gobblehog-" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    const std::filesystem::path folder = pattern;
    engine::Files::SetDataFolder(folder);
    engine::Prefs::SetFile({});
    engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
    engine::Time::Reset();
    engine::Random::InitState(seed);
    engine::Input::Reset();
    StaticData::ResetForTesting();
    return folder;
}

inline void ClearGameStateForTest(const std::filesystem::path& folder) {
    StaticData::ResetForTesting();
    engine::Prefs::Reset();
    engine::Files::SetDataFolder({});
    std::filesystem::remove_all(folder);
}

/// Frames as the runtime steps them: input first, then the scene's tick.
inline void TickForTest(engine::Scene& scene, int frames, double step) {
    for (int i = 0; i < frames; ++i) {
        engine::Input::BeginFrame();
        scene.Tick(step);
    }
}
