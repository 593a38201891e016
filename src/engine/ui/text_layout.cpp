/*
 * Turns parsed rich text into positioned quads, link areas and a caret, in canvas units with y up.
 * A Layouter handles one font size in three steps that must run in order: BuildItems flattens the
 * spans into measured items, BreakLines groups item indices into lines, and Place walks those
 * lines to emit the output. Glyphs are measured at whole pixel sizes and divided back by pixels
 * per unit. LayoutText runs one Layouter at a fixed size, or a fresh one for each trial size when
 * auto sizing.
 */
#include "engine/ui/text_layout.h"

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// One character or one inline sprite. The glyph is null for sprites and newlines; Place can still
// use it unchecked for characters, because BreakLines leaves newlines out of the line ranges. The
// span pointer refers into the RichText being laid out, which must outlive the items.
struct Item {
    char32_t cp = 0;
    const Sprite* sprite = nullptr;
    const TextSpan* span = nullptr;
    float size = 0.0f;  // canvas units
    int pixelSize = 0;
    float advance = 0.0f;  // canvas units, kerning included
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
    const Glyph* glyph = nullptr;
};

// U+3000 is the ideographic space. The no-break space U+00A0 is left out, so it offers no line
// break and counts towards the line's width.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    // CJK radicals through unified ideographs, compatibility ideographs, and half- and full-width
    // forms. Hangul syllables lie outside these ranges, so Korean text breaks at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// A half-open range of m_items. BreakLines first records the ranges and fills in the measurements
// once all lines are known.
struct Line {
    std::size_t begin = 0, end = 0;  // items
    float width = 0.0f;              // without trailing spaces
    float ascent = 0.0f, descent = 0.0f, height = 0.0f;
};

class Layouter {
public:
    Layouter(const RichText& text, const TextSettings& settings, const Rect& rect, Font& font)
        : m_text(text), m_s(settings), m_rect(rect), m_font(font) {}

    TextLayout Run(float fontSize) {
        TextLayout out;
        out.fontSize = fontSize;
        BuildItems(fontSize, out);
        BreakLines(fontSize);
        Place(fontSize, out);
        return out;
    }

private:
    // Used as a divisor throughout, so zero and negative scales fall back to 1.
    float Ppu() const { return m_s.pixelsPerUnit > 0.0f ? m_s.pixelsPerUnit : 1.0f; }

    // Rounds to a whole pixel size, at least 1, and converts the metrics back to canvas units:
    // size 36 at 1.5 pixels per unit is measured at 54 pixels, then divided by 1.5. Descent is
    // used as a positive distance below the baseline.
    void Measure(Item& item, bool bold) {
        const float ppu = Ppu();
        item.pixelSize = std::max(1, static_cast<int>(std::lround(item.size * ppu)));
        const FontMetrics m = m_font.Metrics(item.pixelSize, bold);
        item.ascent = m.ascender / ppu;
        item.descent = m.descender / ppu;
        item.lineHeight = m.lineHeight / ppu;
    }

    void BuildItems(float fontSize, TextLayout& out) {
        m_items.clear();
        const float ppu = Ppu();
        for (const TextSpan& span : m_text.spans) {
            const bool bold = m_s.bold || span.style.bold;
            const float size = span.style.Resolve(fontSize);
            if (!span.sprite.empty()) {
                Item item;
                item.span = &span;
                item.size = size;
                item.sprite = SpriteLibrary::Find(span.sprite);
                if (!item.sprite) {
                    Log::Warning("Text: unknown sprite \"{}\" in rich text", span.sprite);
                    // The unknown sprite takes no space, and the rest of the text is still laid
                    // out.
                    continue;
                }
                Measure(item, bold);
                const Vector2 s = item.sprite->size();
                // Scaled to the text size with its proportions kept, plus 4% of the size as a
                // margin on each side. A 40x20 sprite at size 20 advances 40 + 1.6 = 41.6. A
                // sprite of zero height counts as square.
                item.advance = size * (s.y > 0.0f ? s.x / s.y : 1.0f) + size * 0.08f;
                m_items.push_back(item);
                continue;
            }
            for (char32_t c : span.text) {
                // Dropped so that "\r\n" makes one line break.
                if (c == U'\r') continue;
                Item item;
                item.cp = c == U'\t' ? U' ' : c;
                item.span = &span;
                item.size = size;
                Measure(item, bold);
                if (item.cp != U'\n') {
                    // The address is kept until Place, so it relies on the font keeping this glyph
                    // in place while later ones are fetched.
                    item.glyph = &m_font.GetGlyph(item.cp, item.pixelSize, bold);
                    if (!item.glyph->found && !IsSpace(item.cp)) ++out.missingGlyphs;
                    item.advance = item.glyph->advance / ppu;
                    if (!m_items.empty()) {
                        const Item& prev = m_items.back();
                        // Kerning is added to the previous item's advance, since it moves the
                        // start of this one. It applies only between glyphs of equal pixel size
                        // and weight; sprites and newlines have no glyph and so take none.
                        if (prev.glyph && prev.pixelSize == item.pixelSize && prev.span->style.bold == span.style.bold)
                            m_items.back().advance += m_font.Kerning(prev.cp, item.cp, item.pixelSize, bold) / ppu;
                    }
                }
                m_items.push_back(item);
            }
        }
    }

    // Trailing spaces are left out so that centred and right-aligned lines are placed by their
    // visible end.
    float Width(std::size_t begin, std::size_t end) const {
        while (end > begin && IsSpace(m_items[end - 1].cp) && !m_items[end - 1].sprite) --end;
        float w = 0.0f;
        for (std::size_t i = begin; i < end; ++i) w += m_items[i].advance;
        return w;
    }

    void EndLine(std::size_t begin, std::size_t end) { m_lines.push_back({begin, end}); }

    // Greedy wrapping: items are added until one overflows, then the line is cut at the last
    // opportunity. With items 10 wide and a width of 60, "aaa bbbb" overflows at the third b (60 +
    // 10); the cut falls after the space, the first line measures 30, and the two b's already
    // passed restart x at 20.
    void BreakLines(float fontSize) {
        m_lines.clear();
        const float maxWidth = m_rect.width;
        std::size_t lineStart = 0;
        std::size_t lastBreak = 0;  // where the next line starts if we break at the last opportunity
        float x = 0.0f;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const Item& item = m_items[i];
            if (item.cp == U'\n' && !item.sprite) {
                EndLine(lineStart, i);
                lineStart = lastBreak = i + 1;
                x = 0.0f;
                continue;
            }
            // Runs before the overflow test, so the item that overflows can itself start the next
            // line. The opportunity lies before this item, when it or its predecessor is a script
            // that breaks anywhere.
            if (i > lineStart && !item.sprite && (BreaksAnywhere(item.cp) || BreaksAnywhere(m_items[i - 1].cp)) &&
                !IsSpace(item.cp))
                lastBreak = i;
            // A space never overflows; it hangs past the edge instead of starting a new line. The
            // small tolerance absorbs rounding in the summed advances.
            const bool overflows = m_s.wordWrap && x + item.advance > maxWidth + 1e-3f && !IsSpace(item.cp);
            // Requiring an item already on the line means each line takes at least one, even when
            // that item is wider than the rectangle.
            if (overflows && i > lineStart) {
                // A word with no opportunity inside the line is cut right before the overflowing
                // character.
                std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
                EndLine(lineStart, breakAt);
                lineStart = breakAt;
                lastBreak = lineStart;
                x = 0.0f;
                // Items between the cut and i have moved to the new line, so their advances must
                // be counted again.
                for (std::size_t k = lineStart; k < i; ++k) x += m_items[k].advance;
            }
            x += item.advance;
            // The opportunity lies after the space, which keeps the space at the end of the old
            // line.
            if (IsSpace(item.cp) && !item.sprite) lastBreak = i + 1;
        }
        // Always adds the last line, so empty text yields one empty line and text ending in a
        // newline yields an empty line after it.
        EndLine(lineStart, m_items.size());
        // Line boxes from the tallest item on each line; empty lines take the label's size.
        Item base;
        base.size = fontSize;
        Measure(base, m_s.bold);
        for (Line& line : m_lines) {
            line.width = Width(line.begin, line.end);
            line.ascent = base.ascent;
            line.descent = base.descent;
            line.height = base.lineHeight;
            // Starts from zero so that a line of small text gets a small box instead of the
            // label's own height.
            if (line.end > line.begin) line.ascent = line.descent = line.height = 0.0f;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                line.ascent = std::max(line.ascent, m_items[i].ascent);
                line.descent = std::max(line.descent, m_items[i].descent);
                line.height = std::max(line.height, m_items[i].lineHeight);
            }
        }
    }

    void Place(float fontSize, TextLayout& out) {
        const float spacing = m_s.lineSpacing > 0.0f ? m_s.lineSpacing : 1.0f;
        float blockHeight = 0.0f, blockWidth = 0.0f;
        for (std::size_t l = 0; l < m_lines.size(); ++l) {
            // Spacing applies between lines, not below the last: three lines of 20 at 1.5 make 30
            // + 30 + 20 = 80.
            blockHeight += l + 1 < m_lines.size() ? m_lines[l].height * spacing : m_lines[l].height;
            blockWidth = std::max(blockWidth, m_lines[l].width);
        }
        out.preferredSize = {blockWidth, blockHeight};
        // Judged on all lines, before any truncation; LayoutText steers its size search by this.
        out.fits = blockHeight <= m_rect.height + 1e-3f && blockWidth <= m_rect.width + 1e-3f;

        const float top = m_rect.y + m_rect.height;
        float cursor = top;  // top of the current line box
        // Puts the block's centre on the rectangle's centre: height 100 and block 40 start at 70
        // above the lower edge. A block that is too tall sticks out equally at both ends.
        if (m_s.vertical == VerticalAlignment::Middle) cursor = m_rect.y + m_rect.height * 0.5f + blockHeight * 0.5f;
        if (m_s.vertical == VerticalAlignment::Bottom) cursor = m_rect.y + blockHeight;

        const float ppu = Ppu();
        for (std::size_t l = 0; l < m_lines.size(); ++l) {
            const Line& line = m_lines[l];
            // Lines below the rectangle are dropped when truncating (the first always shows).
            if (m_s.overflow == TextOverflow::Truncate && l > 0 && cursor - line.height < m_rect.y - 1e-3f) break;
            // Centres ascent plus descent within the line height. With height 24, ascent 16 and
            // descent 4 the baseline is 18 below the top, leaving 2 free above and 2 below.
            const float baseline = cursor - (line.height + line.ascent - line.descent) * 0.5f;
            float x = m_rect.x;
            if (m_s.horizontal == HorizontalAlignment::Center) x += (m_rect.width - line.width) * 0.5f;
            if (m_s.horizontal == HorizontalAlignment::Right) x += m_rect.width - line.width;
            std::u32string chars;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Item& item = m_items[i];
                const TextStyle& style = item.span->style;
                if (item.sprite) {
                    // U+FFFC, the object replacement character, stands for the sprite so that the
                    // line's string keeps one character per item.
                    chars.push_back(0xFFFC);
                    const Vector2 s = item.sprite->size();
                    const float h = item.size;
                    const float w = h * (s.y > 0.0f ? s.x / s.y : 1.0f);
                    TextQuad q;
                    // The 4% offset is the left half of the margin added in BuildItems. The lower
                    // edge sits slightly under the baseline, at 60% of the descent.
                    q.rect = {x + item.size * 0.04f, baseline - item.descent * 0.6f, w, h};
                    q.texture = item.sprite->texture;
                    q.uvTopLeft = item.sprite->UvAt({0, 1});
                    q.uvBottomRight = item.sprite->UvAt({1, 0});
                    q.color = Color(1, 1, 1, m_s.color.a);
                    q.sprite = true;
                    out.quads.push_back(q);
                } else {
                    chars.push_back(item.cp);
                    const Glyph& g = *item.glyph;
                    if (g.texture) {
                        TextQuad q;
                        // The vertical bearing runs from the baseline up to the glyph's top, so
                        // subtracting the height gives its lower edge: bearing 14 and height 18
                        // reach 4 pixels below the baseline.
                        q.rect = {x + g.bearing.x / ppu, baseline + (g.bearing.y - g.size.y) / ppu, g.size.x / ppu,
                                  g.size.y / ppu};
                        q.texture = g.texture;
                        q.uvTopLeft = g.uvTopLeft;
                        q.uvBottomRight = g.uvBottomRight;
                        q.color = ColorOf(style);
                        q.ownColor = HasOwnColor(style);
                        out.quads.push_back(q);
                        // Remembered so that underlines and the caret can be filled from the white
                        // point of a page already in use.
                        m_lastPage = g.texture;
                    }
                }
                if (!style.link.empty())
                    AddLinkBox(out, style.link, {x, cursor - line.height, item.advance, line.height});
                // Each item draws its own piece, as wide as its advance, so the pieces join into
                // one line, spaces included. The thickness is 6% of the size but at least one
                // pixel: size 10 at one pixel per unit gives 1, not 0.6.
                if ((style.underline || !style.link.empty()) && !item.sprite && m_lastPage) {
                    TextQuad q;
                    const float thickness = std::max(item.size * 0.06f, 1.0f / ppu);
                    q.rect = {x, baseline - item.size * 0.12f - thickness, item.advance, thickness};
                    q.texture = m_lastPage;
                    q.uvTopLeft = q.uvBottomRight = m_font.WhiteUv(m_lastPage);
                    q.color = ColorOf(style);
                    q.ownColor = HasOwnColor(style);
                    out.quads.push_back(q);
                }
                x += item.advance;
            }
            out.lines.push_back(std::move(chars));
            // Even empty text has one line, so its caret is placed here too; only truncation that
            // drops the last line leaves it unset. By now x has passed all items, so the caret
            // stands after trailing spaces.
            if (l + 1 == m_lines.size() && m_s.caret) {
                const float h = line.ascent + line.descent;
                out.caret = Rect{x + 1.0f / ppu, baseline - line.descent, std::max(2.0f / ppu, fontSize * 0.06f), h};
            }
            cursor -= line.height * spacing;
        }
        if (m_s.caret) {
            if (!out.caret) {
                // Empty text: the caret stands at the start of the first line.
                Item base;
                base.size = fontSize;
                Measure(base, m_s.bold);
                float x = m_rect.x;
                if (m_s.horizontal == HorizontalAlignment::Center) x += m_rect.width * 0.5f;
                if (m_s.horizontal == HorizontalAlignment::Right) x += m_rect.width;
                out.caret = Rect{x, cursor - base.ascent - base.descent, std::max(2.0f / ppu, fontSize * 0.06f),
                                 base.ascent + base.descent};
            }
            // With no glyph drawn there is no page yet, so one is fetched just for its texture. If
            // that is null too, the caret has no texture and Text::Populate skips it.
            if (!m_lastPage) m_lastPage = m_font.GetGlyph(U'|', 16, false).texture;
            out.caretTexture = m_lastPage;
            if (m_lastPage) out.caretUv = m_font.WhiteUv(m_lastPage);
        }
    }

    // Must cover the same cases as ColorOf: it tells Text::Populate not to tint the quad with the
    // label's colour.
    static bool HasOwnColor(const TextStyle& style) { return style.color || !style.link.empty(); }

    // A colour set in the markup wins over the link colour, and that over the label's. The label's
    // alpha is multiplied into each of them.
    Color ColorOf(const TextStyle& style) const {
        if (style.color) {
            Color c = *style.color;
            c.a *= m_s.color.a;
            return c;
        }
        if (!style.link.empty())
            return Color(m_s.linkColor.r, m_s.linkColor.g, m_s.linkColor.b, m_s.linkColor.a * m_s.color.a);
        return m_s.color;
    }

    // Boxes merge when they share a baseline row and the new one starts where the last one ends. A
    // link that wraps gets a further area with the same id.
    void AddLinkBox(TextLayout& out, const std::string& id, const Rect& box) {
        // Neighbouring characters of one link on one line merge into one area.
        if (!out.links.empty()) {
            LinkArea& last = out.links.back();
            if (last.id == id && std::abs(last.rect.y - box.y) < 1e-3f &&
                std::abs(last.rect.x + last.rect.width - box.x) < 1e-3f) {
                last.rect.width += box.width;
                return;
            }
        }
        out.links.push_back({id, box});
    }

    // Text and settings are held by reference and must outlive the Layouter, which holds for the
    // temporaries used in LayoutText.
    const RichText& m_text;
    const TextSettings& m_s;
    Rect m_rect;
    Font& m_font;
    std::vector<Item> m_items;
    std::vector<Line> m_lines;
    const UiTexture* m_lastPage = nullptr;
};

}  // namespace

TextLayout LayoutText(const RichText& text, const TextSettings& settings, const Rect& rect, Font& font) {
    if (!settings.autoSize) return Layouter(text, settings, rect, font).Run(settings.fontSize);
    // The largest size in [min, max] that fits, by bisection; the minimum when nothing fits.
    float lo = std::max(1.0f, std::min(settings.minFontSize, settings.maxFontSize));
    // Minimum and maximum may come in swapped: lo takes the smaller of the two, and hi is never
    // below lo.
    float hi = std::max(lo, settings.maxFontSize);
    TextLayout best = Layouter(text, settings, rect, font).Run(hi);
    if (best.fits) return best;
    // Assumes that if a size fits, smaller ones do too. From 10 to 72, with 24 the largest that
    // fits, it tries 41, 25, 17, 21, 23 and 24. Between neighbouring whole sizes the middle rounds
    // down to lo again, so the step limit ends the search.
    for (int step = 0; step < 8 && hi - lo > 0.5f; ++step) {
        const float mid = std::floor((lo + hi) * 0.5f);
        if (Layouter(text, settings, rect, font).Run(mid).fits)
            lo = mid;
        else
            hi = mid;
    }
    // Laid out once more because the last trial may have been a size that failed. If no trial
    // fitted, this is the minimum size, and its fits flag can be false.
    return Layouter(text, settings, rect, font).Run(lo);
}

}  // namespace engine::ui
