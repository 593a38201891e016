/*
 * Checks how anchors, pivot, position, size and scale turn into rectangles, in canvas units and in
 * screen pixels. Tests place elements on the fixture's canvas or under a parent, run UpdateLayout,
 * and compare the resulting rects with values worked out by hand. Rects start at their lower-left
 * corner and y runs upward. The canvas is 1080 x 1920 at one pixel per unit, except in the scale
 * test, which resizes the screen.
 */
#include "ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiSceneTest;

namespace {

// The size is the parent's size times the anchor span, plus sizeDelta. The pivot point lies at the
// pivot's fraction of that span, plus anchoredPosition, and the lower-left corner is the pivot
// point minus pivot times size.
struct LayoutCase {
    // Also the object's name and the key it is looked up by after layout, so it has to be unique
    // in the table.
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas units, parent is the 1080x1920 canvas
};

// The last row worked through in x: the anchors are at 270 and 810, the width is 540 + 20 = 560,
// the pivot point is 810 + 30 = 840, and the left edge is 840 - 560 = 280.
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"centred offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
    {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {540, 960, 200, 100}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 150}, {770, 1750, 300, 150}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
    {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
    {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
    {"stretch x, pivot right, offset", {0.25f, 0.5f}, {0.75f, 0.5f}, {1, 0.5f}, {30, 0}, {20, 80}, {280, 920, 560, 80}},
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << name;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << name;
}

}  // namespace

TEST_F(UiSceneTest, AnchorsAndPivotsPlaceTheRectangle) {
    // The elements are created together and laid out in one pass, so siblings on the canvas must
    // not affect each other.
    for (const LayoutCase& c : kCases) {
        GameObject& go = Element(c.name, nullptr, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
        go.GetComponent<RectTransform>()->pivot = c.pivot;
    }
    ui().UpdateLayout();
    for (const LayoutCase& c : kCases) {
        const RectTransform* rt = scene.Find(std::string("Canvas/") + c.name)->GetComponent<RectTransform>();
        ExpectRect(rt->canvasRect(), c.expected, c.name);
        ExpectRect(rt->screenRect(), c.expected, c.name);  // one pixel per unit here
    }
}

TEST_F(UiSceneTest, ChildrenLayOutInsideTheirParent) {
    GameObject& panel = Element("Panel", nullptr, {0, 0}, {0, 0}, {100, 200}, {400, 300});
    panel.GetComponent<RectTransform>()->pivot = {0, 0};
    // The panel spans (100, 200) to (500, 500), so a 50 unit child held by its top-right corner
    // starts at (450, 450).
    GameObject& child = Element("Child", &panel, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    child.GetComponent<RectTransform>()->pivot = {1, 1};
    GameObject& fill = Element("Fill", &panel, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    ui().UpdateLayout();
    ExpectRect(child.GetComponent<RectTransform>()->canvasRect(), {450, 450, 50, 50}, "child");
    ExpectRect(fill.GetComponent<RectTransform>()->canvasRect(), {100, 200, 200, 300}, "fill");
}

TEST_F(UiSceneTest, TransformScaleScalesAboutThePivot) {
    GameObject& go = Box("Box", nullptr, {0, 0}, {100, 100});
    go.transform().SetLocalScale({2, 2, 1});
    ui().UpdateLayout();
    // Unscaled, the box runs from (490, 910) to (590, 1010). Doubling it about the centre (540,
    // 960) moves the corner to (440, 860).
    ExpectRect(go.GetComponent<RectTransform>()->canvasRect(), {440, 860, 200, 200}, "scaled");
    // This point is inside the scaled box but outside the unscaled one, so the hit test has to
    // take the scale into account.
    EXPECT_TRUE(go.GetComponent<RectTransform>()->ContainsScreenPoint({445, 865}));
}

TEST_F(UiSceneTest, OffsetsAreTheCornersFromTheAnchors) {
    RectTransform& rt = *Element("E", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetComponent<RectTransform>();
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // Setting one corner must leave the other in place, so the min offset is read back after the
    // max was set. The rect then runs from 10 to 1050 in x and from 20 to 1880 in y.
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4f);
    ui().UpdateLayout();
    ExpectRect(rt.canvasRect(), {10, 20, 1080 - 40, 1920 - 60}, "offsets");
}

struct ScaleCase {
    int screenW, screenH;
    // 0 follows the width ratio, 1 the height ratio, and values between blend them geometrically:
    // ratios 2 and 1 at 0.5 give sqrt(2), not 1.5.
    float match;
    float expectedScale;
};

TEST_F(UiSceneTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    const ScaleCase cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {2160, 1920, 0.0f, 2.0f},
        {2160, 1920, 1.0f, 1.0f},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.screenW, c.screenH);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f)
            << c.screenW << "x" << c.screenH << " match " << c.match;
        // The canvas has to fill the screen whatever the scale: 2160 pixels at match 1 make it
        // 2160 units wide, not 1080.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), static_cast<float>(c.screenW), 1e-2f);
    }
    // A bottom-right element keeps its place in canvas units and moves in pixels.
    Screen::SetSize(540, 960);
    canvas->matchWidthOrHeight = 0.5f;
    // The centre sits 100 units in from the right edge, so the left edge is 1080 - 100 - 50 = 930
    // units, or 465 pixels at scale 0.5.
    GameObject& go = Element("Corner", nullptr, {1, 0}, {1, 0}, {-100, 100}, {100, 100});
    ui().UpdateLayout();
    const Rect px = go.GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(px.x, 540 - 75, 1e-3f);
    EXPECT_NEAR(px.width, 50, 1e-3f);
    const Rect units = go.GetComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(units.x, 1080 - 150, 1e-3f);
}
