#pragma once
// A scene for world tests: data from the source tree, components registered, fixed seed, the
// level flag off (a match is running).
#include "config/static_data.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "world/world_components.h"

#include <gtest/gtest.h>

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterNavComponents();
        RegisterWorldComponents();
        engine::Time::Reset();
        engine::Random::InitState(1234);
        StaticData::isLevelCompleted = false;
        scene.MakeActive();
    }
    ~WorldTest() override { StaticData::isLevelCompleted = true; }

    /// Frames of a fixed 1/60 s.
    void Step(int frames = 1, double step = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) scene.Tick(step);
    }

    engine::Scene scene;
};
