// The mark under a rival pig says who eats whom, by shape as well as colour, and flips the
// moment the masses cross.
#include "../match/match_test_scene.h"
#include "bots/rival_cue.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

namespace {

int ActiveParts(engine::Transform& root, const char* mark) {
    engine::Transform* group = root.Find(mark);
    if (!group || !group->gameObject().activeInHierarchy()) return 0;
    return static_cast<int>(group->gameObject().GetComponentsInChildren<engine::MeshRenderer>().size());
}

}  // namespace

TEST(RivalCueTest, TheMarkFollowsTheEatingRuleAsMassesCross) {
    MatchTestScene match;
    TestEater& player = match.SpawnEater({0, 0, 0}, 20);
    TestEater& rival = match.SpawnEater({10, 0, 0}, 5);
    rival.isBot = true;
    RivalCue& cue = RivalCue::Attach(rival.gameObject(), rival, &player, 1.0f);
    engine::Transform& marks = cue.transform();

    struct Case {
        int playerMass, rivalMass;
        RivalCueState expected;
    };
    // The rival grows past the player and back: the mark flips each time the masses cross.
    const Case cases[] = {
        {20, 5, RivalCueState::Edible},
        {20, 19, RivalCueState::Edible},
        {20, 20, RivalCueState::None},  // equal masses eat neither way
        {20, 21, RivalCueState::Dangerous},
        {20, 400, RivalCueState::Dangerous},
        {401, 400, RivalCueState::Edible},
    };
    for (const Case& c : cases) {
        player.mass = c.playerMass;
        rival.mass = c.rivalMass;
        match.Tick();
        EXPECT_EQ(cue.state(), c.expected) << c.playerMass << " vs " << c.rivalMass;
        const int edibleParts = ActiveParts(marks, "Edible");
        const int dangerParts = ActiveParts(marks, "Dangerous");
        EXPECT_EQ(edibleParts > 0, c.expected == RivalCueState::Edible);
        EXPECT_EQ(dangerParts > 0, c.expected == RivalCueState::Dangerous);
    }
    // Not by colour alone: the dangerous mark carries spikes the edible one does not have.
    player.mass = 5;
    match.Tick();
    int spikes = 0;
    for (engine::MeshRenderer* part : marks.Find("Dangerous")->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
        if (part->gameObject().name == "Spike") ++spikes;
    EXPECT_GE(spikes, 6);
    for (engine::MeshRenderer* part : marks.Find("Edible")->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_NE(part->gameObject().name, "Spike");
}

TEST(RivalCueTest, NoMarkWithoutThePlayersPig) {
    MatchTestScene match;
    TestEater& rival = match.SpawnEater({10, 0, 0}, 5);
    RivalCue& cue = RivalCue::Attach(rival.gameObject(), rival, nullptr, 1.0f);
    match.Tick();
    EXPECT_EQ(cue.state(), RivalCueState::None);
    EXPECT_EQ(RivalCue::Judge(nullptr, &rival), RivalCueState::None);
}
