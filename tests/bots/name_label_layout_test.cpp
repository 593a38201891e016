// Rivals' names stay inside the screen, off the player's pig and off each other.
#include "bots/name_label_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Rect;
using engine::Vector2;

const Rect kScreen{0.0f, 0.0f, 1080.0f, 1920.0f};
const Vector2 kName{200.0f, 40.0f};

// Holds the rules each layout must keep: a shown name lies within the screen, clear of the avoided
// rectangle and of every other shown name. Hidden names are skipped. The placed point is the
// centre of the box, hence the half sizes, and the small tolerance absorbs float rounding at the
// edges.
void ExpectCleanLayout(const std::vector<NameLabelBox>& boxes, const Rect& avoid, const char* what) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const NameLabelBox& a = boxes[i];
        if (!a.shown) continue;
        EXPECT_GE(a.placed.x - a.size.x / 2, kScreen.x - 1e-3f) << what << " #" << i;
        EXPECT_LE(a.placed.x + a.size.x / 2, kScreen.width + 1e-3f) << what << " #" << i;
        EXPECT_GE(a.placed.y - a.size.y / 2, kScreen.y - 1e-3f) << what << " #" << i;
        EXPECT_LE(a.placed.y + a.size.y / 2, kScreen.height + 1e-3f) << what << " #" << i;
        // A rectangle of zero width means there is nothing to avoid.
        if (avoid.width > 0) {
            EXPECT_FALSE(NameBoxesOverlap(a.placed, a.size, avoid.center(), {avoid.width, avoid.height})) << what << " #" << i;
        }
        // Starting after i checks each pair once and never a box against itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (!boxes[j].shown) continue;
            EXPECT_FALSE(NameBoxesOverlap(a.placed, a.size, boxes[j].placed, boxes[j].size)) << what << " #" << i << " #" << j;
        }
    }
}

}  // namespace

TEST(NameLabelLayoutTest, NamesAreKeptApartInsideTheScreenAndOffThePlayersPig) {
    // Spans 490 to 590 across and 900 to 1020 down, so its centre is (540, 960), exactly the
    // anchor of the first name in the case that covers it.
    const Rect pig{490.0f, 900.0f, 100.0f, 120.0f};
    struct Case {
        const char* what;
        std::vector<Vector2> anchors;
        Rect avoid;
    };
    // Names are 200 wide and 40 high, so a centre must keep 100 from the sides and 20 from top and
    // bottom. An anchor at x = -60 therefore has to move to at least 100.
    const std::vector<Case> cases = {
        {"two pigs side by side", {{500, 1400}, {540, 1410}}, {}},
        {"a crowd on one spot", {{300, 300}, {300, 300}, {300, 300}, {300, 300}}, {}},
        {"cut at every edge", {{-60, 900}, {1130, 900}, {540, -10}, {540, 1935}}, {}},
        {"right over the player's pig", {{540, 960}, {545, 970}}, pig},
        {"in a corner beside the pig", {{20, 10}, {30, 15}, {1070, 1915}}, pig},
    };
    for (const Case& c : cases) {
        std::vector<NameLabelBox> boxes;
        float importance = 0.0f;
        // A lower number means more important, so the first anchor of each case has the highest
        // rank.
        for (const Vector2& anchor : c.anchors) boxes.push_back({anchor, kName, importance++});
        LayoutNameLabels(boxes, kScreen, c.avoid);
        ExpectCleanLayout(boxes, c.avoid, c.what);
        EXPECT_TRUE(boxes[0].shown) << c.what << ": the most important name always finds a place";
        int shown = 0;
        for (const NameLabelBox& b : boxes) shown += b.shown;
        EXPECT_EQ(shown, static_cast<int>(boxes.size())) << c.what << ": room for all of them here";
    }
}

TEST(NameLabelLayoutTest, ANameStaysAtItsPigWhenNothingIsInTheWay) {
    std::vector<NameLabelBox> boxes = {{{400, 700}, kName, 0.0f}};
    LayoutNameLabels(boxes, kScreen, Rect{});
    ASSERT_TRUE(boxes[0].shown);
    // Compared exactly: a name that is free to stay must not move even slightly.
    EXPECT_EQ(boxes[0].placed, Vector2(400, 700));
}

TEST(NameLabelLayoutTest, TheLeastImportantNamesAreHiddenWhenThereIsNoRoom) {
    // Twelve names on one spot: a few nudges fit some, the rest give way rather than overlap.
    std::vector<NameLabelBox> boxes;
    // Importance runs backwards here: the first box gets 11 and the last gets 0. The last box
    // staying visible shows that rank decides who keeps a place, not position in the vector.
    for (int i = 0; i < 12; ++i) boxes.push_back({{540, 960}, kName, static_cast<float>(11 - i)});
    LayoutNameLabels(boxes, kScreen, Rect{});
    ExpectCleanLayout(boxes, Rect{}, "crowd");
    EXPECT_TRUE(boxes[11].shown) << "the most important one";
    EXPECT_FALSE(boxes[0].shown) << "the least important one";
}
