/*
 * Runs the physics scan against real colliders in a scene and checks what the bot's memory keeps
 * of it. The scanner finds colliders within the view sphere and hands each to a callback, which
 * returns a subject or nothing; the memory then labels the subjects by mass and tracks them by
 * collider. The scene has to be active and its starts run before the first scan.
 */
#include "bots/physics_eye_scanner.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace {
// Stands in for the food marker the eating code puts on pigs and foods.
struct FakeFood final : engine::Component {
    EyeSubject subject;
};

class PhysicsEyeScannerTest : public ::testing::Test {
protected:
    PhysicsEyeScannerTest() {
        // The clock is static and would otherwise carry over from earlier tests.
        engine::Time::Reset();
        scene.MakeActive();
        memory.SetScanner(MakePhysicsEyeScanner([](engine::Collider& collider) -> std::optional<EyeSubject> {
            const FakeFood* food = collider.GetComponent<FakeFood>();
            // A collider without the marker yields no subject, which keeps it out of the memory.
            if (!food) return std::nullopt;
            return food->subject;
        }));
    }
    engine::Collider& Put(const char* name, engine::Vector3 at, float radius, std::optional<EyeSubject> subject,
                          bool trigger = true) {
        engine::GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(at);
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        // Passing no subject leaves a bare collider, as the rock needs.
        if (subject) go.AddComponent<FakeFood>().subject = *subject;
        return sphere;
    }

    engine::Scene scene;
    EyeMemory memory;
};
}  // namespace

TEST_F(PhysicsEyeScannerTest, SeesMarkedCollidersInTheSphereOnly) {
    engine::Collider& apple = Put("Apple", {5, 0, 0}, 1.0f, EyeSubject{EyeSubjectKind::FoodObject, 5, false});
    engine::Collider& pig = Put("Pig", {0, 0, -6}, 1.0f, EyeSubject{EyeSubjectKind::Bot, 500, true}, false);
    Put("Rock", {2, 0, 0}, 1.0f, std::nullopt);                                           // no food marker
    Put("FarApple", {30, 0, 0}, 1.0f, EyeSubject{EyeSubjectKind::FoodObject, 5, false});  // out of view
    scene.RunStarts();

    // With a bot mass of 100, the apple of mass 5 is edible and the pig of mass 500 is dangerous.
    // The zero time step leaves the times at 0.
    memory.ScanAndUpdate({0, 0, 0}, 10.0f, 0.0f, 100, {}, false);
    ASSERT_EQ(memory.objects().size(), 2u);
    const EyeMemory::IdObject* seenApple = memory.Find(engine::Ref<engine::Collider>(apple));
    ASSERT_NE(seenApple, nullptr);
    EXPECT_EQ(seenApple->label, EyeMemory::Label::EdibleFood);
    // Distance is measured to the nearest surface point: 4 of a view radius of 10 gives 0.4
    // squared. The stored position is still the object's centre.
    EXPECT_NEAR(seenApple->sqrDistance, 0.16f, 1e-4f);  // nearest point (4,0,0)
    EXPECT_EQ(seenApple->position, engine::Vector3(5, 0, 0));
    const EyeMemory::IdObject* seenPig = memory.Find(engine::Ref<engine::Collider>(pig));
    ASSERT_NE(seenPig, nullptr);
    EXPECT_EQ(seenPig->label, EyeMemory::Label::DangerousEnemy);

    // The apple is eaten: the next scan forgets it.
    scene.DestroyImmediate(apple.gameObject());
    memory.ScanAndUpdate({0, 0, 0}, 10.0f, 0.5f, 100, {}, false);
    EXPECT_EQ(memory.objects().size(), 1u);
    // The pig was seen in both scans, so its time grew from 0 by the 0.5 step.
    EXPECT_FLOAT_EQ(memory.Find(engine::Ref<engine::Collider>(pig))->time, 0.5f);
}
