#pragma once
// Lays rich text out in a rectangle: word wrapping (at spaces, and between CJK characters),
// explicit line breaks, alignment, line spacing, inline sprites, link areas, optional auto
// sizing and truncation. Positions are in the label's own space (canvas units); glyphs are
// rasterised at the size they will have on screen (canvas units x pixels per unit).
#include "engine/core/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_draw_list.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
/// Overflow draws every line; Truncate drops lines that do not fit the rectangle's height.
enum class TextOverflow { Overflow, Truncate };

struct TextSettings {
    float fontSize = 36.0f;  // canvas units
    bool bold = false;
    Color color = Color::White();
    Color linkColor{0.35f, 0.7f, 1.0f, 1.0f};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
    TextOverflow overflow = TextOverflow::Overflow;
    /// Shrinks (or grows) the font between the two sizes to fit the rectangle.
    bool autoSize = false;
    float minFontSize = 10.0f;
    float maxFontSize = 72.0f;
    /// Screen pixels per canvas unit.
    float pixelsPerUnit = 1.0f;
    /// A caret after the last character.
    bool caret = false;

    bool operator==(const TextSettings&) const = default;
};

struct TextQuad {
    Rect rect;  // label space, canvas units
    Vector2 uvTopLeft{0.0f};
    Vector2 uvBottomRight{0.0f};
    const UiTexture* texture = nullptr;
    Color color;
    bool sprite = false;
    bool ownColor = false;  // a <color> tag or a link: the label's colour does not tint it
};

struct LinkArea {
    std::string id;
    Rect rect;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<LinkArea> links;
    std::vector<std::u32string> lines;  // the characters of each line, for tests and measuring
    std::optional<Rect> caret;
    const UiTexture* caretTexture = nullptr;
    Vector2 caretUv{0.0f};
    /// The size of the laid-out block (canvas units).
    Vector2 preferredSize{0.0f};
    float fontSize = 0.0f;  // the size used (after auto sizing)
    bool fits = true;
    /// Characters no face had, shown as the missing-glyph box.
    int missingGlyphs = 0;
};

TextLayout LayoutText(const RichText& text, const TextSettings& settings, const Rect& rect, Font& font);

}  // namespace engine::ui
