/*
 * Drives a particle system by hand in fixed steps and checks how many particles live, where they
 * are and how large they are drawn. The fixture stops and clears the system first, so a test sets
 * its emission values and then calls Play. The scene is not ticked; time passes through Simulate
 * alone, which makes the expected counts simple products of rate and time.
 */
#include "engine/render/particle_system.h"
#include "engine/core/time.h"
#include "engine/render/render_backend.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        scene.MakeActive();
        GameObject& go = scene.CreateGameObject("Sparks");
        ps = &go.AddComponent<ParticleSystem>();
        // Clears whatever adding the component may have started, so the tests begin with no
        // particles.
        ps->Stop(true);
        ps->startLifetime = 1.0f;
        ps->gravity = 0.0f;
    }
    void Simulate(float seconds) {
        // Runs whole steps until the time is reached. Summing floats can add one step more, which
        // is why the rate tests allow a small tolerance.
        for (float t = 0; t < seconds; t += kStep) ps->Simulate(kStep);
    }
    Scene scene;
    ParticleSystem* ps = nullptr;
};

}  // namespace

TEST_F(ParticleTest, BurstEmitsItsCountAtOnceCappedByMaxParticles) {
    ps->burstCount = 30;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    ps->maxParticles = 40;
    ps->Emit(25);
    // 30 + 25 would be 55, so the cap cuts the second emission to 10.
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesFinishTheirLives) {
    ps->rateOverTime = 60.0f;
    ps->looping = true;
    ps->Play();
    Simulate(0.5f);
    const int alive = ps->particleCount();
    // 60 per second for 0.5 seconds gives 30, and none is old enough to have died.
    EXPECT_NEAR(alive, 30, 2);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // still showing its particles
    Simulate(0.3f);
    EXPECT_LE(ps->particleCount(), alive);
    Simulate(1.5f);  // longer than any life (lifetimes vary up to 1.25x)
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, StopWithClearRemovesParticlesAtOnce) {
    ps->burstCount = 10;
    ps->Play();
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, NonLoopingSystemStopsEmittingAfterItsDuration) {
    ps->rateOverTime = 20.0f;
    ps->duration = 0.5f;
    ps->Play();
    Simulate(0.6f);
    EXPECT_FALSE(ps->isEmitting());
    const int count = ps->particleCount();
    // 20 per second over a duration of 0.5 gives 10; the last 0.1 seconds must add nothing. The
    // test leaves looping at its default and needs that to be off.
    EXPECT_NEAR(count, 10, 1);
    Simulate(0.3f);
    EXPECT_LE(ps->particleCount(), count);
}

TEST_F(ParticleTest, TrailEmitsPerDistanceAlongThePath) {
    ps->rateOverDistance = 4.0f;
    ps->looping = true;
    // Without speed the particles stay where they were emitted, so their positions show the trail
    // itself.
    ps->startSpeedMin = ps->startSpeedMax = 0.0f;
    ps->Play();
    ps->Simulate(kStep);  // remembers where it starts
    for (int i = 1; i <= 10; ++i) {
        ps->transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        ps->Simulate(kStep);
    }
    EXPECT_EQ(ps->particleCount(), 20);  // 5 metres at 4 per metre
    float lo = 1e9f, hi = -1e9f;
    for (const auto& p : ps->particles()) {
        lo = std::min(lo, p.position.x);
        hi = std::max(hi, p.position.x);
    }
    // Steps are 0.5 long. Emitting at the current position alone would put the first particles at
    // exactly 0.5, so this proves they are spread between the old and the new position.
    EXPECT_LT(lo, 0.5f);
    EXPECT_GT(hi, 4.5f);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ps->burstCount = 5;
    ps->seed = 42;
    // Awake is called again before the second run too, because the random sequence has to restart
    // from the seed.
    ps->Awake();
    ps->Stop(true);
    ps->Play();
    // This is a copy, so clearing the system below leaves it intact.
    const auto first = ps->particles();
    ps->Stop(true);
    ps->Awake();
    ps->Stop(true);
    ps->Play();
    ASSERT_EQ(ps->particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps->particles()[i].velocity, first[i].velocity);
}

TEST_F(ParticleTest, InstancesShrinkTowardsTheEndSize) {
    ps->burstCount = 1;
    ps->startSize = 1.0f;
    ps->endSizeFactor = 0.0f;
    ps->Play();
    std::vector<DrawInstance> start, later;
    ps->AppendInstances(start, kIdentityRotation);
    Simulate(0.4f);
    ps->AppendInstances(later, kIdentityRotation);
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(later.size(), 1u);
    // The first column of the matrix is the scaled x axis, so its length is the drawn size
    // whatever the rotation.
    EXPECT_LT(glm::length(Vector3(later[0].model[0])), glm::length(Vector3(start[0].model[0])));
}
