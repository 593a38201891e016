/*
 * Checks which of a pig's two trails emits while it stands, walks, runs, is boosted or has just
 * stopped. The movement's animation speed decides whether a trail shows, and the tracer's
 * ChangeTraces decides which one; the particle systems follow on the next Step.
 */
#include "movement/trace_particles.h"
#include "engine/render/particle_system.h"
#include "movement/movement_test_support.h"

using namespace movement_test;

namespace {

class TraceParticlesTest : public MovementFixture {
protected:
    TraceParticlesTest() {
        pig = MakePig({20, 0, 20});
        normal = &scene.CreateGameObject("Trail", &pig.body->transform()).AddComponent<engine::ParticleSystem>();
        fire = &scene.CreateGameObject("Fire", &pig.body->transform()).AddComponent<engine::ParticleSystem>();
        for (engine::ParticleSystem* p : {normal, fire}) {
            p->looping = true;
            p->rateOverTime = 30.0f;
        }
        trails = &pig.body->AddComponent<TraceParticles>();
        trails->traceParticles = {normal};
        trails->traceFireParticles = {fire};
    }
    // This only places the finger. The caller has to step, and six frames bring the averaged stick
    // to full, an animation speed of 1.5.
    void Run() {
        TouchDown(*pig.movement, {100, 100});
        engine::Input::SetMousePosition({400, 100});
    }

    Pig pig;
    engine::ParticleSystem* normal = nullptr;
    engine::ParticleSystem* fire = nullptr;
    TraceParticles* trails = nullptr;
};

TEST_F(TraceParticlesTest, AStandingPigShowsNoTrails) {
    Step(5);
    EXPECT_FALSE(normal->isEmitting());
    EXPECT_FALSE(fire->isEmitting());
    TouchDown(*pig.movement, {100, 100});
    // A drag of 30 px is a stick of 0.3 and an animation speed of 0.45.
    engine::Input::SetMousePosition({130, 100});  // walking slowly: animation speed below 1
    Step(10);
    EXPECT_LT(pig.movement->MoveSpeed(), 1.0f);
    EXPECT_FALSE(normal->isEmitting());
}

TEST_F(TraceParticlesTest, RunningShowsNormalTrailsAndTheBoosterFireTrails) {
    Run();
    Step(6);
    EXPECT_TRUE(pig.tracer->isActivate);
    EXPECT_TRUE(normal->isEmitting());
    EXPECT_FALSE(fire->isEmitting());

    pig.tracer->ChangeTraces(true);  // speed booster
    Step();
    EXPECT_FALSE(normal->isEmitting());
    EXPECT_TRUE(fire->isEmitting());

    Lift(*pig.movement);
    Step();
    EXPECT_FALSE(normal->isEmitting());
    EXPECT_FALSE(fire->isEmitting());
}

TEST_F(TraceParticlesTest, TheBoosterEndingSwitchesTrailsEvenWhileNothingMoves) {
    Run();
    pig.tracer->ChangeTraces(true);
    Step(6);
    ASSERT_TRUE(fire->isEmitting());
    // Movement no longer updates from here on, so the change of trail has to come from the tracer
    // alone.
    StaticData::isLevelCompleted = true;
    pig.tracer->ChangeTraces(false);
    Step();
    EXPECT_FALSE(fire->isEmitting());
    EXPECT_TRUE(normal->isEmitting()) << "still wanted: the pig was running when the match ended";
}

TEST_F(TraceParticlesTest, AStoppedTrailStartsAgainWhileItsParticlesFade) {
    Run();
    Step(6);
    Lift(*pig.movement);
    Step();
    ASSERT_FALSE(normal->isEmitting());
    ASSERT_TRUE(normal->isPlaying()) << "particles still alive";
    // The system still counts as playing, so a restart that looked only at isPlaying would leave
    // the trail off.
    Run();
    Step(6);
    EXPECT_TRUE(normal->isEmitting());
}

}  // namespace
