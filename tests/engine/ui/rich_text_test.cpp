/*
 * Checks how markup is split into styled spans, and the UTF-8 helpers that go with it.
 * ParseRichText returns a list of spans, each with its text, its style and possibly a sprite name;
 * tests look at the spans or join their text again to see what a reader would see. A tag that is
 * understood disappears from the text, while a malformed one stays in it as typed. Nothing is laid
 * out or drawn, so no scene or font is involved.
 */
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {
// Spans hold UTF-32, so the text is encoded again to compare with plain literals.
std::string Plain(const RichText& t) { return EncodeUtf8(t.PlainText()); }
std::string SpanText(const TextSpan& s) { return EncodeUtf8(s.text); }
}  // namespace

TEST(RichTextTest, PlainTextIsOneSpan) {
    const RichText t = ParseRichText("Hello, world");
    ASSERT_EQ(t.spans.size(), 1u);
    EXPECT_EQ(SpanText(t.spans[0]), "Hello, world");
    EXPECT_FALSE(t.spans[0].style.color);
}

TEST(RichTextTest, TagsSetTheStyleOfTheirSpans) {
    const RichText t = ParseRichText("a<b>b</b><i>c</i><u>d</u><size=50>e</size><size=150%>f</size>");
    ASSERT_EQ(t.spans.size(), 6u);
    EXPECT_FALSE(t.spans[0].style.bold);
    EXPECT_TRUE(t.spans[1].style.bold);
    EXPECT_TRUE(t.spans[2].style.italic);
    EXPECT_TRUE(t.spans[3].style.underline);
    // Resolve takes the label's base size: an absolute 50 ignores the 36, while 150% of 40 gives
    // 60.
    EXPECT_EQ(t.spans[4].style.Resolve(36.0f), 50.0f);
    EXPECT_EQ(t.spans[5].style.Resolve(40.0f), 60.0f);
    EXPECT_EQ(Plain(t), "abcdef");
}

TEST(RichTextTest, ColoursByHexAndName) {
    struct Case {
        const char* markup;
        Color expected;
    };
    // Covers the accepted spellings: eight digits add alpha (80 is 128 of 255), three digits are
    // doubled (00F is 0000FF), quotes are optional, and the tag name may be left out before a #.
    // None of the tags is closed, so an open colour has to last to the end of the text.
    const Case cases[] = {
        {"<color=#FF0000>x", {1, 0, 0, 1}}, {"<color=#00ff0080>x", {0, 1, 0, 128.0f / 255.0f}},
        {"<color=red>x", {1, 0, 0, 1}},     {"<color=\"white\">x", {1, 1, 1, 1}},
        {"<color=#00F>x", {0, 0, 1, 1}},    {"<#0099ff>x", {0, 0x99 / 255.0f, 1, 1}},
    };
    for (const Case& c : cases) {
        const RichText t = ParseRichText(c.markup);
        ASSERT_EQ(t.spans.size(), 1u) << c.markup;
        ASSERT_TRUE(t.spans[0].style.color) << c.markup;
        const Color got = *t.spans[0].style.color;
        EXPECT_NEAR(got.r, c.expected.r, 1e-4f) << c.markup;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4f) << c.markup;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4f) << c.markup;
        EXPECT_NEAR(got.a, c.expected.a, 1e-4f) << c.markup;
    }
}

TEST(RichTextTest, NestedTagsRestoreTheEnclosingStyle) {
    const RichText t = ParseRichText("<color=red>r<color=blue>b<b>B</b></color>r2</color>n");
    // The runs are r, b, B, r2 and n. Closing blue must bring back red and not the default, so the
    // enclosing styles have to be kept while inner ones are open.
    ASSERT_EQ(t.spans.size(), 5u);
    EXPECT_EQ(*t.spans[0].style.color, Color(1, 0, 0, 1));
    EXPECT_EQ(*t.spans[1].style.color, Color(0, 0, 1, 1));
    EXPECT_TRUE(t.spans[2].style.bold);
    EXPECT_EQ(*t.spans[2].style.color, Color(0, 0, 1, 1));
    EXPECT_EQ(*t.spans[3].style.color, Color(1, 0, 0, 1));
    EXPECT_EQ(SpanText(t.spans[3]), "r2");
    EXPECT_FALSE(t.spans[4].style.color);
}

TEST(RichTextTest, MalformedTagsShowAsTyped) {
    // Each case breaks one rule: an unknown name, a missing value, five hex digits, a size that is
    // no number or is negative, a bracket that opens no tag or is not closed, an empty tag, an
    // open quote, an unknown closing tag, a misspelt attribute. The text after the tag must
    // survive too.
    const char* cases[] = {
        "<colr=red>x", "<color=>x", "<color=#12345>x", "<size=abc>x", "<size=-4>x",           "a < b",
        "x <b",        "<>",        "<color=\"red>x",  "</foo>",      "<sprite nam=\"coin\">"};
    for (const char* markup : cases) {
        const RichText t = ParseRichText(markup);
        EXPECT_EQ(Plain(t), markup) << markup;
    }
}

// These tags have known names but close nothing, so they vanish, unlike the unknown </foo> above,
// which stays.
TEST(RichTextTest, StrayClosingTagsAreDropped) { EXPECT_EQ(Plain(ParseRichText("a</b>b</color>c")), "abc"); }

TEST(RichTextTest, SpritesAreTheirOwnSpans) {
    // Three spellings of the same tag, with the last two side by side to show that neighbouring
    // sprites do not merge.
    const RichText t = ParseRichText("+50 <sprite name=\"coin\"> and <sprite=\"heart\"><sprite name=star>");
    std::vector<std::string> sprites;
    for (const TextSpan& s : t.spans)
        if (!s.sprite.empty()) sprites.push_back(s.sprite);
    EXPECT_EQ(sprites, (std::vector<std::string>{"coin", "heart", "star"}));
    // Only lengths are compared: a sprite takes one placeholder character, giving 4 + 1 + 5 + 2 =
    // 12.
    EXPECT_EQ(t.PlainText().size(), std::u32string(U"+50 \uFFFC and \uFFFC\uFFFC").size());
}

TEST(RichTextTest, LinksMarkTheirText) {
    const RichText t = ParseRichText("Read the <link=\"policy\"><color=#FFFF00>privacy policy</color></link>.");
    // The link and the colour cover the same words, so they make one span carrying both, and the
    // full stop falls outside it.
    ASSERT_EQ(t.spans.size(), 3u);
    EXPECT_TRUE(t.spans[0].style.link.empty());
    EXPECT_EQ(t.spans[1].style.link, "policy");
    EXPECT_EQ(SpanText(t.spans[1]), "privacy policy");
    EXPECT_TRUE(t.spans[2].style.link.empty());
}

TEST(RichTextTest, MarkupOffKeepsEverything) {
    // With the second argument false, even well-formed tags are ordinary text.
    const RichText t = ParseRichText("<b>x</b>", false);
    EXPECT_EQ(Plain(t), "<b>x</b>");
}

TEST(RichTextTest, Utf8RoundTripsAndBadBytesBecomeReplacement) {
    const std::string text = "Привет 안녕 こんにちは Größe ação";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    // The literal is split because "\xffb" would be read as one long hex escape, swallowing the b.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    // These two bytes begin a three-byte sequence that never ends; each is replaced on its own.
    EXPECT_EQ(DecodeUtf8("\xe4\xbd"), (std::u32string{0xFFFD, 0xFFFD})) << "a cut-off sequence";
    std::string s = "aж";
    // The last letter is two bytes long, and both have to go.
    EXPECT_TRUE(PopLastCodepoint(s));
    EXPECT_EQ(s, "a");
}

TEST(RichTextTest, EscapedXmlCharactersShowAsCharacters) {
    // The decoded "<" in "<3" must not be taken for the start of a tag.
    EXPECT_EQ(Plain(ParseRichText("Salt &amp; pepper &lt;3 &quot;yum&quot;")), "Salt & pepper <3 \"yum\"");
    EXPECT_EQ(Plain(ParseRichText("AT&T & co &amp")), "AT&T & co &amp") << "a lone ampersand stays";
}
