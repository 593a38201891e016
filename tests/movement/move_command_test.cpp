#include "movement/move_command.h"
#include "movement/movement_module.h"
#include "movement/movement_test_support.h"

using namespace movement_test;
using engine::Vector3;

namespace {

// A movement that issues one path command when told to, like the bots do.
class PathMovement final : public MovementModule {
public:
    PathMoveCommand command;
    bool due = false;
    int checks = 0;
    void PreUpdate() override { IsDirty = due; }
    MoveCommand* GetMoveCommand() override {
        due = false;
        return &command;
    }
    void CheckPosition() override { ++checks; }
};

class MoveCommandTest : public MovementFixture {
protected:
    MoveCommandTest() {
        pig = MakePig({5, 0, 5});
        scene.DestroyImmediate(*pig.movement);
        movement = &pig.actor->AddComponent<PathMovement>();
        movement->agent = pig.agent;
        movement->traceCreator = pig.tracer;
        Step();
    }
    Pig pig;
    PathMovement* movement = nullptr;
};

TEST_F(MoveCommandTest, APathCommandSetsTheAgentAndIsAppliedOnce) {
    int reports = 0;
    bool accepted = false;
    movement->command.target = {35, 0, 5};
    movement->command.speed = 4.0f;
    movement->command.acceleration = 30.0f;
    movement->command.angularSpeed = 200.0f;
    movement->command.DebugCallback = [&](bool set, bool, bool, bool) {
        ++reports;
        accepted = set;
    };
    pig.tracer->multiplierSpeed = 1.5f;
    movement->due = true;
    Step();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(movement->checks, 1);
    EXPECT_FALSE(movement->IsDirty);
    EXPECT_FLOAT_EQ(pig.agent->speed(), 6.0f);
    EXPECT_FLOAT_EQ(pig.agent->acceleration(), 30.0f);
    EXPECT_FLOAT_EQ(pig.agent->angularSpeed(), 200.0f);
    Step(300);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(pig.agent->transform().position().x, 35.0f, 0.8f);
    // The body turned along its way (the agent itself does not turn it).
    EXPECT_FALSE(pig.agent->updateRotation());
}

TEST_F(MoveCommandTest, ALooseTargetMovesToTheMeshAndAStrictOneStays) {
    struct Case {
        Vector3 target;
        bool strict;
        Vector3 kept;
    };
    const Case cases[] = {
        {{60, 0, 5}, false, {40, 0, 5}},    // 20 beyond the edge: the nearest mesh point
        {{100, 0, 5}, false, {100, 0, 5}},  // more than 50 away: left as it is
        {{60, 0, 5}, true, {60, 0, 5}},
    };
    engine::LogCapture log;  // a target off the mesh is refused with a log line
    for (const Case& c : cases) {
        movement->command.target = c.target;
        movement->command.isStrictTarget = c.strict;
        movement->due = true;
        Step();
        EXPECT_NEAR(glm::length(movement->command.target - c.kept), 0.0f, 0.06f) << c.target.x << " " << c.strict;
    }
}

TEST_F(MoveCommandTest, AnOffsetCommandFacesAndMovesAlongTheSurface) {
    OffsetMoveCommand command;
    command.offset = {0, 0, -2};
    command.ApplyTo(*pig.agent, 3.0f);  // the multiplier is the player's business
    EXPECT_NEAR(glm::length(pig.agent->transform().position() - Vector3(5, 0, 3)), 0.0f, 1e-3f);
    EXPECT_NEAR(pig.agent->transform().forward().z, -1.0f, 1e-4f);
    command.offset = {0, 0, -20};  // stops at the edge of the mesh
    command.ApplyTo(*pig.agent, 1.0f);
    EXPECT_NEAR(pig.agent->transform().position().z, 0.0f, 1e-2f);
    command.offset = {0, 0, 0};
    command.ApplyTo(*pig.agent, 1.0f);
    EXPECT_NEAR(pig.agent->transform().forward().z, -1.0f, 1e-4f) << "no offset, no turn";
    EXPECT_NEAR(movement->CurrentPosition().z, 0.0f, 1e-2f);
}

}  // namespace
