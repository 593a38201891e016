#pragma once
// A scene stepped at a fixed 60 frames per second, for the tween tests.
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>

class TweenTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kStep);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

    engine::Transform& NewTransform(const char* name = "Object") { return scene.CreateGameObject(name).transform(); }

    engine::Scene scene;
};
