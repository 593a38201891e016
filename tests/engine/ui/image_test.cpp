/*
 * Checks the geometry that images add to the UI draw list, and the sprite library that supplies
 * their textures. Make places one 200 x 100 image with its lower-left corner at (100, 100); Draw
 * lays out and rebuilds the list, so a test changes the image's fields and draws again. Area and
 * Extent reduce the list to a covered area and a bounding box, which lets those checks ignore
 * vertex order. The library tests need no scene and look at pixels, aliases and logged messages.
 */
#include "engine/ui/image.h"
#include "engine/core/log.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_mesh_builder.h"
#include "ui_test_support.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiSceneTest;

namespace {

// Area covered by the triangles of a draw list (pixels).
float Area(const UiDrawList& list) {
    float area = 0.0f;
    // Testing i + 2 against the size avoids unsigned wrap-around on an empty list and skips an
    // incomplete last triangle.
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                      c = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        // Overlapping triangles count twice, so doubled geometry shows up as too much area.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

Rect Extent(const UiDrawList& list) {
    // The bounds start inverted so that the first vertex sets both corners. Without vertices the
    // size stays at about -2e9, so empty geometry has to be checked for before calling this.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : list.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class ImageTest : public UiSceneTest {
protected:
    Image& Make(ImageType type) {
        GameObject& go = Element("Bar", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 100});
        // With the anchor at the canvas corner and the pivot at the rect's own corner, the
        // position (100, 100) is the lower-left corner itself.
        go.GetComponent<RectTransform>()->pivot = {0, 0};
        auto& image = go.AddComponent<Image>();
        image.type = type;
        return image;
    }
    // Layout comes first so the geometry uses current rects. The result refers to the UI's own
    // list, which the next Draw rebuilds, so read it before drawing again.
    const UiDrawList& Draw() {
        ui().UpdateLayout();
        ui().BuildDrawList();
        return ui().drawList();
    }
};

}  // namespace

TEST_F(ImageTest, SimpleImageIsOneQuadOverItsRect) {
    Image& image = Make(ImageType::Simple);
    image.color = Color(0, 1, 0, 1);
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.indices.size(), 6u);
    EXPECT_EQ(Extent(list), (Rect{100, 100, 200, 100}));
    EXPECT_EQ(list.vertices[0].color, Color(0, 1, 0, 1));
}

TEST_F(ImageTest, HorizontalAndVerticalFillCoverTheirFraction) {
    struct Case {
        FillMethod method;
        // The edge the fill grows from: 0 is left or bottom, 1 is right or top.
        int origin;
        float amount;
        Rect expected;  // empty width: no geometry
    };
    // For the vertical fill of 0.25 from origin 1, 100 * 0.25 = 25 units are covered, ending at
    // the top edge y 200, hence y 175.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.0f, {}},
        {FillMethod::Horizontal, 0, 0.5f, {100, 100, 100, 100}},
        {FillMethod::Horizontal, 1, 0.5f, {200, 100, 100, 100}},
        {FillMethod::Horizontal, 0, 1.0f, {100, 100, 200, 100}},
        {FillMethod::Vertical, 0, 0.5f, {100, 100, 200, 50}},
        {FillMethod::Vertical, 1, 0.25f, {100, 175, 200, 25}},
        {FillMethod::Horizontal, 0, 1.5f, {100, 100, 200, 100}},  // clamped
    };
    // One image serves all cases, so each also shows that changing the fields is enough to get new
    // geometry.
    Image& image = Make(ImageType::Filled);
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        const UiDrawList& list = Draw();
        if (c.expected.width == 0.0f) {
            EXPECT_TRUE(list.indices.empty()) << c.amount;
            continue;
        }
        EXPECT_EQ(Extent(list), c.expected) << int(c.method) << " " << c.origin << " " << c.amount;
    }
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRect) {
    Image& image = Make(ImageType::Filled);
    image.fillMethod = FillMethod::Radial360;
    // The sweep is by angle, so whole eighths (ending on corners or edge middles) cover exact shares.
    for (float amount : {0.0f, 0.125f, 0.25f, 0.5f, 0.625f, 1.0f}) {
        image.fillAmount = amount;
        const UiDrawList& list = Draw();
        // The triangle from the centre to an edge's middle and a corner is 100 * 50 / 2 = 2500, an
        // eighth of 20000. One square pixel of slack absorbs rounding.
        EXPECT_NEAR(Area(list), 200.0f * 100.0f * amount, 1.0f) << amount;
    }
    // Half a turn clockwise from the bottom covers the left half.
    image.fillAmount = 0.5f;
    EXPECT_EQ(Extent(Draw()), (Rect{100, 100, 100, 100}));
    image.fillClockwise = false;
    EXPECT_EQ(Extent(Draw()), (Rect{200, 100, 100, 100}));
}

TEST_F(ImageTest, SlicedImageKeepsBordersAndStretchesTheMiddle) {
    Image& image = Make(ImageType::Sliced);
    image.sprite = SpriteLibrary::Find("rounded_rect");
    ASSERT_NE(image.sprite, nullptr);
    const UiDrawList& list = Draw();
    // Four corners, four edges and the middle are nine quads of two triangles each, 54 indices.
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    EXPECT_EQ(list.commands[0].texture, image.sprite->texture);
    EXPECT_EQ(Extent(list), (Rect{100, 100, 200, 100}));
    // The lower-left patch is the sprite's border in size.
    EXPECT_EQ(list.vertices[2].position, Vector2(100 + image.sprite->border.x, 100 + image.sprite->border.y));
}

TEST_F(ImageTest, PreserveAspectFitsTheSprite) {
    Image& image = Make(ImageType::Simple);
    image.sprite = SpriteLibrary::Find("circle");
    image.preserveAspect = true;
    // The square sprite is limited by the height of 100; the spare 100 units of width stay on the
    // right, away from the pivot.
    EXPECT_EQ(Extent(Draw()), (Rect{100, 100, 100, 100}));
}

TEST(SpriteLibraryTest, BuiltInSpritesHavePixels) {
    for (const char* name : {"white", "rounded_rect", "circle", "ring", "arrow", "coin", "star", "heart", "lock",
                             "check", "gear", "heart_empty", "play", "pause", "cross", "gem", "clock", "trophy"}) {
        const Sprite* s = SpriteLibrary::Find(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_NE(s->texture, nullptr) << name;
        int opaque = 0;
        for (int y = 0; y < s->region.height; ++y)
            for (int x = 0; x < s->region.width; ++x) {
                // Byte offset of a pixel's alpha: rows are as wide as the whole texture, pixels
                // take four bytes and alpha is the last. For a region at (2, 1) in a texture 64
                // wide, the first pixel gives (1 * 64 + 2) * 4 + 3 = 267.
                const std::size_t i = ((static_cast<std::size_t>(s->region.y) + y) * s->texture->width +
                                       static_cast<std::size_t>(s->region.x) + x) *
                                          4 +
                                      3;
                opaque += s->texture->rgba[i] > 128;
            }
        // A tenth is a low bar that thin shapes such as "ring" can pass while an empty region
        // fails.
        EXPECT_GT(opaque, s->region.width * s->region.height / 10) << name;
    }
    EXPECT_EQ(SpriteLibrary::Find("no such sprite"), nullptr);
}

TEST(SpriteLibraryTest, AnAliasFindsTheSameSpriteAndAnUnknownOneIsReported) {
    const Sprite* coin = SpriteLibrary::Find("coin");
    // The library is reached through static calls and is not rebuilt for this test, so the alias
    // carries a prefix that keeps it clear of the built-in names.
    EXPECT_EQ(SpriteLibrary::Alias("test_alias_coin", "coin"), coin);
    EXPECT_EQ(SpriteLibrary::Find("test_alias_coin"), coin);
    EXPECT_EQ(SpriteLibrary::Find("coin"), coin) << "the first name still finds it";
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::Alias("test_alias_none", "no such sprite"), nullptr);
    // A failed alias must leave no entry behind.
    EXPECT_EQ(SpriteLibrary::Find("test_alias_none"), nullptr);
    EXPECT_TRUE(log.Contains("no such sprite"));
}

TEST(SpriteLibraryTest, MissingPngIsReported) {
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::LoadPng("x", "Textures/DoesNotExist"), nullptr);
    // The path is passed without an extension; the message has to show the file name with .png
    // added.
    EXPECT_TRUE(log.Contains("DoesNotExist.png"));
}
