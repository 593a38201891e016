/*
 * Checks the way from markup to drawn text: the font that supplies glyphs, the layout that breaks
 * and places them, and the Text component that draws the result and reports link clicks. Layout
 * tests call LayoutText without a scene, partly through the Layout helper, and compare lines,
 * sizes or quads. Several measure a word first and derive the available width from it, so they do
 * not depend on exact font metrics. The last three tests use the UI fixture, where a frame has to
 * run before layout or draw list can be read.
 */
#include "engine/ui/text.h"
#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiSceneTest;

namespace {

TextLayout Layout(const std::string& markup, float width, TextSettings s = {}) {
    // Overrides whatever size the caller put in s, so tests that need another size, auto sizing or
    // a different rectangle height call LayoutText themselves.
    s.fontSize = 20.0f;
    return LayoutText(ParseRichText(markup), s, {0, 0, width, 400}, Font::Default());
}

std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) out.push_back(EncodeUtf8(line));
    return out;
}

// Trailing spaces stay on the line they end; compare without them.
std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TEST(FontTest, EverySixLanguageGlyphHasPixelsAndAdvance) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.ok());
    const char* samples[] = {"Hello", "Привет", "안녕", "こんにちは", "漢字", "Größe", "ação"};
    for (const char* sample : samples)
        for (char32_t c : DecodeUtf8(sample)) {
            for (bool bold : {false, true}) {
                // Regular and bold have separate font files, each with a fallback, so a character
                // missing from just one weight is caught.
                const Glyph& g = font.GetGlyph(c, 32, bold);
                EXPECT_TRUE(g.found) << sample << " U+" << std::hex << static_cast<int>(c);
                EXPECT_NE(g.texture, nullptr) << sample;
                EXPECT_GT(g.size.x, 0.0f) << sample;
                EXPECT_GT(g.size.y, 0.0f) << sample;
                EXPECT_GT(g.advance, 0.0f) << sample;
            }
        }
    // The glyph's pixels are in its atlas page.
    const Glyph& g = font.GetGlyph(U'안', 32, false);
    // UVs are fractions of the atlas page, so multiplying by the page's size gives pixels again.
    // The loop below adds up alpha along this one column through the glyph's middle, and a single
    // inked pixel is enough to pass.
    const int x = static_cast<int>(g.uvTopLeft.x * g.texture->width + g.size.x / 2);
    int coverage = 0;
    for (int y = static_cast<int>(g.uvTopLeft.y * g.texture->height); y < g.uvBottomRight.y * g.texture->height; ++y)
        coverage += g.texture->rgba[(static_cast<std::size_t>(y) * g.texture->width + x) * 4 + 3];
    EXPECT_GT(coverage, 0);
}

TEST(FontTest, MissingFontFilesAreReportedAndDrawNothing) {
    LogCapture log;
    FontFiles files;
    files.regular = "/nonexistent/Regular.ttf";
    files.bold = "/nonexistent/Bold.ttf";
    files.fallback = "/nonexistent/Fallback.ttc";
    files.fallbackBold = "/nonexistent/FallbackBold.ttc";
    Font font(files);
    EXPECT_FALSE(font.ok());
    EXPECT_TRUE(log.Contains("/nonexistent/Regular.ttf"));
    EXPECT_TRUE(log.Contains("/nonexistent/Fallback.ttc"));
    // Layout with a font that failed to load still has to return, only without quads, so a missing
    // file costs the text and nothing else.
    const TextLayout l = LayoutText(ParseRichText("Hello"), {}, {0, 0, 100, 100}, font);
    EXPECT_TRUE(l.quads.empty());
}

TEST(FontTest, UnknownCharacterCountsAsMissing) {
    // U+10FFFD is a private-use code point, which ordinary fonts do not cover. The "a" is found,
    // so the count is 1 and not 2.
    const TextLayout l = Layout(std::string("a") + EncodeUtf8(std::u32string(1, char32_t(0x10FFFD))), 500);
    EXPECT_EQ(l.missingGlyphs, 1);
}

TEST(TextLayoutTest, WrapsAtSpaces) {
    TextSettings s;
    // Measured with ample width, so the word is on one line. 2.5 times this leaves room for two
    // words and a space, but not for the third word.
    const float wordWidth = Layout("word", 1000).preferredSize.x;
    const TextLayout l = Layout("word word word", wordWidth * 2.5f, s);
    const auto lines = Lines(l);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(TrimRight(lines[0]), "word word");
    EXPECT_EQ(lines[1], "word");
    EXPECT_LE(l.preferredSize.x, wordWidth * 2.5f);
}

TEST(TextLayoutTest, WrapOffKeepsOneLine) {
    TextSettings s;
    s.wordWrap = false;
    // 30 units is far too narrow for the three words at size 20, so one line here means wrapping
    // was off and not that the text fitted.
    EXPECT_EQ(Layout("word word word", 30, s).lines.size(), 1u);
}

TEST(TextLayoutTest, NewlinesBreakLines) {
    // The empty line between two newlines keeps its own entry: three newlines make four lines.
    EXPECT_EQ(Lines(Layout("a\nb\n\nc", 1000)), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(TextLayoutTest, LongWordBreaksBetweenCharacters) {
    const TextLayout l = Layout("abcdefghijklmnop", 60);
    ASSERT_GT(l.lines.size(), 1u);
    std::string joined;
    // Joining the lines must give back the word exactly, so no character may be lost, repeated or
    // added at a break.
    for (const auto& line : Lines(l)) joined += line;
    EXPECT_EQ(joined, "abcdefghijklmnop");
}

TEST(TextLayoutTest, JapaneseWrapsBetweenCharacters) {
    // Width of five characters of equal width; 1.5 times this holds 7.5 of them, so seven go on
    // the first line and three on the second, with no space to break at.
    const float width = Layout("こんにちは", 1000).preferredSize.x;
    const TextLayout l = Layout("こんにちはこんにちは", width * 1.5f);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"こんにちはこん", "にちは"}));
}

TEST(TextLayoutTest, AlignmentPlacesLines) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
    };
    const float w = Layout("Hi", 1000).preferredSize.x;
    for (auto h : {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right})
        for (auto v : {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom}) {
            TextSettings s;
            s.fontSize = 20.0f;
            s.horizontal = h;
            s.vertical = v;
            const TextLayout l = LayoutText(ParseRichText("Hi"), s, {0, 0, 400, 400}, Font::Default());
            ASSERT_FALSE(l.quads.empty());
            // Inverted start values, so the first quad sets the bounds; the assertion above makes
            // sure there is one.
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const TextQuad& q : l.quads) {
                minX = std::min(minX, q.rect.x);
                maxX = std::max(maxX, q.rect.x + q.rect.width);
                minY = std::min(minY, q.rect.y);
                maxY = std::max(maxY, q.rect.y + q.rect.height);
            }
            const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
            // Left-aligned text is centred at half its own width, right-aligned text at the same
            // distance from the far edge. w is a layout width while the bounds come from glyph
            // quads, so the check below allows 4 units of difference.
            const float expectX = h == HorizontalAlignment::Left     ? w / 2
                                  : h == HorizontalAlignment::Center ? 200
                                                                     : 400 - w / 2;
            EXPECT_NEAR(cx, expectX, 4.0f) << int(h) << "," << int(v);
            // y runs upward here, so the top of the rectangle is at 400 and the bottom at 0.
            if (v == VerticalAlignment::Top) {
                EXPECT_GT(cy, 370);
            }
            if (v == VerticalAlignment::Middle) {
                EXPECT_NEAR(cy, 200, 6);
            }
            if (v == VerticalAlignment::Bottom) {
                EXPECT_LT(cy, 30);
            }
        }
}

TEST(TextLayoutTest, LineSpacingSpreadsLines) {
    TextSettings s;
    const float single = Layout("a\nb", 100, s).preferredSize.y;
    s.lineSpacing = 2.0f;
    const float doubled = Layout("a\nb", 100, s).preferredSize.y;
    // Asks for clear growth and not for twice the height, so the test does not settle how the
    // spacing of the first line is counted.
    EXPECT_GT(doubled, single * 1.3f);
}

TEST(TextLayoutTest, AutoSizeShrinksToFit) {
    TextSettings s;
    s.autoSize = true;
    s.minFontSize = 8;
    s.maxFontSize = 80;
    const TextLayout l =
        LayoutText(ParseRichText("a rather long sentence to fit"), s, {0, 0, 200, 60}, Font::Default());
    // Fitting is reported separately, as the size alone does not tell: at the minimum size a text
    // could still be too large.
    EXPECT_TRUE(l.fits);
    EXPECT_LT(l.fontSize, 80.0f);
    EXPECT_GE(l.fontSize, 8.0f);
    // With this much room the size has to stop at the maximum and not grow to fill the rectangle.
    const TextLayout big = LayoutText(ParseRichText("Hi"), s, {0, 0, 2000, 2000}, Font::Default());
    EXPECT_EQ(big.fontSize, 80.0f);
}

TEST(TextLayoutTest, TruncateDropsLinesBelowTheRectangle) {
    TextSettings s;
    s.fontSize = 20;
    s.overflow = TextOverflow::Truncate;
    const TextLayout l = LayoutText(ParseRichText("1\n2\n3\n4\n5"), s, {0, 0, 200, 50}, Font::Default());
    // Two lines fit into 50 units and a third does not, which holds as long as a line at size 20
    // is more than 16.7 and at most 25 units high.
    EXPECT_EQ(l.lines.size(), 2u);
}

TEST(TextLayoutTest, SpritesAndLinksAreLaidOut) {
    const TextLayout l = Layout("Get <sprite name=\"coin\"> <link=\"shop\">shop</link>", 1000);
    int sprites = 0;
    // Sprites and glyphs share one list of quads; the flag adds 1 for a sprite and 0 for a glyph.
    for (const TextQuad& q : l.quads) sprites += q.sprite;
    EXPECT_EQ(sprites, 1);
    ASSERT_EQ(l.links.size(), 1u);
    EXPECT_EQ(l.links[0].id, "shop");
    EXPECT_GT(l.links[0].rect.width, 0.0f);
    // The link text takes the link colour.
    TextSettings s;
    bool linkColoured = false;
    // s holds the default settings, and Layout changes nothing but the font size, so its linkColor
    // is the one used above. Sprite quads are left out.
    for (const TextQuad& q : l.quads) linkColoured |= !q.sprite && q.color == s.linkColor;
    EXPECT_TRUE(linkColoured);
}

TEST(TextLayoutTest, UnknownSpriteIsSkippedWithAWarning) {
    LogCapture log;
    const TextLayout l = Layout("<sprite name=\"nope\">x", 1000);
    EXPECT_TRUE(log.Contains("nope"));
    // The unknown sprite must not take the rest of the text with it.
    EXPECT_EQ(l.lines.size(), 1u);
}

TEST_F(UiSceneTest, LabelDrawsQuadsAndReportsLinkClicks) {
    GameObject& go = Box("Label", nullptr, {0, 0}, {800, 200});
    auto& text = go.AddComponent<Text>();
    text.fontSize = 40;
    text.SetText("Hello <link=\"policy\">policy</link>");
    text.horizontal = HorizontalAlignment::Left;
    std::vector<std::string> clicked;
    text.onLinkClicked.SubscribeForever([&](const std::string& id) { clicked.push_back(id); });
    Frame();
    // "Hello" and "policy" have 11 visible letters with a quad of six indices each; the space
    // needs none, and further quads are allowed.
    EXPECT_GE(ui().drawList().indices.size(), 6u * 11u);
    ASSERT_EQ(text.layout().links.size(), 1u);
    const Rect link = text.layout().links[0].rect;
    // Link rects are in the label's local space, so they have to be converted before they can
    // serve as a pointer position.
    const Vector2 linkCentre = go.GetComponent<RectTransform>()->LocalToScreen(link.center());
    Click(linkCentre);
    EXPECT_EQ(clicked, (std::vector<std::string>{"policy"}));
    // Local x runs from -400 to 400 across the 800 unit label, so -390 is just inside the left
    // edge.
    Click(go.GetComponent<RectTransform>()->LocalToScreen({-390, link.center().y}));  // on "Hello"
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(UiSceneTest, LabelRelayoutsWhenTheCanvasScaleChanges) {
    GameObject& go = Box("Label", nullptr, {0, 0}, {800, 200});
    auto& text = go.AddComponent<Text>();
    text.SetText("Привет");
    Frame();
    const float w1 = text.layout().preferredSize.x;
    // Half the screen size in both directions halves the canvas scale. Glyph sizes in pixels
    // change with it, and the tolerance allows for rounding at the smaller size.
    Screen::SetSize(540, 960);
    Frame();
    const float w2 = text.layout().preferredSize.x;
    EXPECT_NEAR(w1, w2, w1 * 0.1f) << "the width in canvas units barely changes with the pixel size";
}

TEST_F(UiSceneTest, ColouredSpansKeepTheirColourOnATintedLabel) {
    GameObject& go = Box("Label", nullptr, {0, 0}, {800, 200});
    auto& text = go.AddComponent<Text>();
    text.fontSize = 40;
    text.color = Color(0.2f, 0.2f, 0.2f, 0.5f);
    text.SetText("a<color=#FF0000>b</color>");
    Frame();
    const auto& vertices = ui().drawList().vertices;
    // Two letters of four vertices each, in text order, so the first vertex belongs to "a" and the
    // last to "b".
    ASSERT_GE(vertices.size(), 8u);
    const Color plain = vertices.front().color;
    const Color red = vertices.back().color;
    EXPECT_NEAR(plain.r, 0.2f, 1e-4f);
    // Multiplying the colours would give 1 * 0.2 = 0.2 here. Alpha is multiplied, though: the
    // tag's 1 times the label's 0.5.
    EXPECT_NEAR(red.r, 1.0f, 1e-4f) << "the tag's colour is not darkened by the label's";
    EXPECT_NEAR(red.a, 0.5f, 1e-4f) << "but the label's alpha still fades it";
}
