/*
 * Checks how canvas groups combine their alpha, interactable and blocking values down a hierarchy,
 * and what that does to drawing, hit tests and layout. Tests build nested boxes, attach groups,
 * then either ask CanvasGroup::StateAt directly or run a layout or frame and read the graphics and
 * draw list from ui(). The two routes have to agree, as do a fresh lookup and one that reuses a
 * GroupChain. Changes to groups or transforms show up in the listed graphics only after another
 * layout or frame.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiSceneTest;

namespace {

// Returns the new component so that a test can go on changing it after it is attached.
CanvasGroup& Group(GameObject& go, float alpha, bool interactable, bool blocks, bool ignoreParent = false) {
    auto& g = go.AddComponent<CanvasGroup>();
    g.alpha = alpha;
    g.interactable = interactable;
    g.blocksRaycasts = blocks;
    g.ignoreParentGroups = ignoreParent;
    return g;
}

}  // namespace

TEST_F(UiSceneTest, GroupStateCombinesDownTheHierarchy) {
    struct Case {
        const char* name;
        float outerAlpha;
        bool outerInteractable, outerBlocks;
        float innerAlpha;
        bool innerInteractable, innerBlocks, innerIgnores;
        GroupState expected;
    };
    // Alpha multiplies, so 0.5 * 0.5 = 0.25, while each flag holds only if both groups allow it.
    // In the last row the inner group cuts off everything above it, and its own 0.8 stands instead
    // of 0.2 * 0.8 = 0.16.
    const Case cases[] = {
        {"alpha multiplies", 0.5f, true, true, 0.5f, true, true, false, {0.25f, true, true}},
        {"outer not interactable", 1.0f, false, true, 1.0f, true, true, false, {1.0f, false, true}},
        {"inner not blocking", 1.0f, true, true, 1.0f, true, false, false, {1.0f, true, false}},
        {"outer not blocking wins", 1.0f, true, false, 1.0f, true, true, false, {1.0f, true, false}},
        {"ignore parent groups", 0.2f, false, false, 0.8f, true, true, true, {0.8f, true, true}},
    };
    for (const Case& c : cases) {
        GameObject& outer = Box("Outer", nullptr, {0, 0}, {100, 100});
        // Carries no group, so the state has to pass through an object that has nothing to add.
        GameObject& middle = Box("Middle", &outer, {0, 0}, {100, 100});
        GameObject& inner = Box("Inner", &middle, {0, 0}, {100, 100});
        GameObject& leaf = Box("Leaf", &inner, {0, 0}, {100, 100});
        Group(outer, c.outerAlpha, c.outerInteractable, c.outerBlocks);
        Group(inner, c.innerAlpha, c.innerInteractable, c.innerBlocks, c.innerIgnores);
        auto& image = leaf.AddComponent<Image>();

        const GroupState s = CanvasGroup::StateAt(leaf);
        EXPECT_NEAR(s.alpha, c.expected.alpha, 1e-5f) << c.name;
        EXPECT_EQ(s.interactable, c.expected.interactable) << c.name;
        EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
        // The layout pass carries the same state down to the graphics it lists.
        ui().UpdateLayout();
        ASSERT_EQ(ui().graphics().size(), 1u) << c.name;
        EXPECT_EQ(ui().graphics()[0].graphic.Get(), &image);
        EXPECT_NEAR(ui().graphics()[0].group.alpha, c.expected.alpha, 1e-5f) << c.name;
        EXPECT_EQ(ui().graphics()[0].group.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
        // Takes the whole branch with it, so the next row again finds a single graphic in the
        // list.
        scene.DestroyImmediate(outer);
    }
}

TEST_F(UiSceneTest, DisabledGroupHasNoEffect) {
    GameObject& outer = Box("Outer", nullptr, {0, 0}, {100, 100});
    GameObject& leaf = Box("Leaf", &outer, {0, 0}, {100, 100});
    // Enabled, it would hide the leaf and block all input; disabled, it must leave the state at
    // full alpha with both flags true.
    Group(outer, 0.0f, false, false).SetEnabled(false);
    const GroupState s = CanvasGroup::StateAt(leaf);
    EXPECT_EQ(s.alpha, 1.0f);
    EXPECT_TRUE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
}

TEST_F(UiSceneTest, TransparentGroupDrawsNothingAndHalfAlphaHalvesVertexAlpha) {
    GameObject& panel = Box("Panel", nullptr, {0, 0}, {100, 100});
    // The group sits on the same object as the image, so it applies to its own graphics and not
    // just to children.
    auto& group = Group(panel, 0.0f, true, true);
    auto& image = panel.AddComponent<Image>();
    image.color = Color(1, 0, 0, 0.8f);
    Frame();
    EXPECT_TRUE(ui().drawList().vertices.empty());
    group.alpha = 0.5f;
    Frame();
    ASSERT_FALSE(ui().drawList().vertices.empty());
    // The image's own alpha of 0.8 times the group's 0.5 gives 0.4.
    EXPECT_NEAR(ui().drawList().vertices[0].color.a, 0.4f, 1e-5f);
}

TEST_F(UiSceneTest, InactiveObjectsAreNeitherDrawnNorHit) {
    GameObject& panel = Box("Panel", nullptr, {0, 0}, {100, 100});
    panel.AddComponent<Image>();
    panel.SetActive(false);
    Frame();
    EXPECT_TRUE(ui().graphics().empty());
    // The point is the centre of the canvas, which the box would cover if it were active.
    EXPECT_EQ(ui().Raycast({540, 960}), nullptr);
}

namespace engine::ui::testing {

// A hidden window (alpha 0, not blocking) is not listed, yet its elements answer for their
// rectangles as a full layout would, following the window when it moves; a group under it that
// ignores its parents still shows.
TEST_F(UiSceneTest, HiddenGroupsAreLeftOutButTheirElementsStillKnowWhereTheyAre) {
    GameObject& window = Box("Window", nullptr, {100, 0}, {400, 400});
    Group(window, 0.0f, false, false);
    GameObject& frame = scene.CreateGameObject("Frame", &window.transform());  // no rectangle of its own
    GameObject& label = Box("Label", &frame, {10, 20}, {50, 30});
    label.AddComponent<Image>();
    Frame();
    EXPECT_TRUE(ui().graphics().empty());
    RectTransform& rt = *label.GetComponent<RectTransform>();
    // Canvas centre (540, 960) + window (100, 0) + label (10, 20), 50 x 30.
    EXPECT_NEAR(rt.screenRect().center().x, 650.0f, 1e-3f);
    EXPECT_NEAR(rt.screenRect().center().y, 980.0f, 1e-3f);
    EXPECT_NEAR(rt.rect().width, 50.0f, 1e-3f);
    EXPECT_EQ(rt.canvas(), canvas);

    // Canvas centre 540, window -100 and label 10 give 450, so the hidden label's rectangle was
    // worked out again although it is not listed.
    window.GetComponent<RectTransform>()->anchoredPosition = {-100, 0};
    Frame();
    EXPECT_NEAR(rt.screenRect().center().x, 450.0f, 1e-3f) << "follows the moved window";
    frame.SetActive(false);
    Frame();
    EXPECT_NEAR(rt.screenRect().center().x, 450.0f, 1e-3f) << "inactive: keeps its last layout";

    frame.SetActive(true);
    // The frame has to be active again first, as an inactive parent would hide the label whatever
    // its group says. The window's alpha of 0 is then ignored and the label is listed with its own
    // alpha of 1.
    Group(label, 1.0f, true, true, true);
    Frame();
    ASSERT_EQ(ui().graphics().size(), 1u) << "a group ignoring the hidden one shows";
    EXPECT_EQ(ui().graphics()[0].group.alpha, 1.0f);
}

}  // namespace engine::ui::testing

// A kept chain of groups follows every change that matters: values and enabling of a group read
// afresh, a group added or destroyed, the object moved under another parent.
TEST_F(UiSceneTest, AKeptGroupChainFollowsTheHierarchy) {
    GameObject& a = Box("A", nullptr, {0, 0}, {100, 100});
    GameObject& b = Box("B", nullptr, {0, 0}, {100, 100});
    GameObject& leaf = Box("Leaf", &a, {0, 0}, {100, 100});
    // Kept across all the steps below, so each one starts with whatever the previous hierarchy
    // left in it.
    GroupChain chain;
    // Compares a fresh walk with the kept chain after each change. It returns the kept state so
    // that the caller can also check a known value; otherwise both lookups could be wrong in the
    // same way unnoticed.
    auto same = [&](const char* step) {
        const GroupState fresh = CanvasGroup::StateAt(leaf);
        const GroupState kept = CanvasGroup::StateAt(leaf, chain);
        EXPECT_NEAR(kept.alpha, fresh.alpha, 1e-6f) << step;
        EXPECT_EQ(kept.interactable, fresh.interactable) << step;
        EXPECT_EQ(kept.blocksRaycasts, fresh.blocksRaycasts) << step;
        return kept;
    };
    EXPECT_TRUE(same("no groups").interactable);
    // The chain was first filled when there was no group at all, so it has to notice one that
    // appears later.
    CanvasGroup& onA = Group(a, 0.5f, false, true);
    EXPECT_FALSE(same("a group added above").interactable);
    onA.interactable = true;
    EXPECT_TRUE(same("its value changed").interactable);
    onA.SetEnabled(false);
    EXPECT_NEAR(same("it is disabled").alpha, 1.0f, 1e-6f);
    onA.SetEnabled(true);
    // Added away from the leaf's ancestors, so it matters only once the leaf is moved below it.
    CanvasGroup& onB = Group(b, 0.25f, false, false);
    leaf.transform().SetParent(&b.transform());
    EXPECT_FALSE(same("moved under another group").blocksRaycasts);
    // Destroys only the component. The leaf stays under b, which now has no group, and the group
    // on a is no longer above it.
    scene.DestroyImmediate(onB);
    EXPECT_TRUE(same("that group destroyed").blocksRaycasts);
}
