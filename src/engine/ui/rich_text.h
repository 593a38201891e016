#pragma once
// Rich-text markup for labels:
//
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> <color="red"> <#RRGGBB> ... </color>
//   <b>...</b>  <i>...</i>  <u>...</u>  <size=40>...</size>  <size=150%>...</size>
//   <sprite name="coin">  <sprite="coin">
//   <link="shop">...</link>
//
// Tags nest (colours and sizes restore the enclosing value when closed). A tag that is not one
// of these, or has a bad value, is shown as typed; a closing tag with nothing open is dropped.
#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextStyle {
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    /// 0: the label's own size. Otherwise canvas units, or a percentage of the label's size.
    float size = 0.0f;
    bool sizeIsPercent = false;
    /// The id of the enclosing link, empty outside links.
    std::string link;

    bool operator==(const TextStyle&) const = default;
    /// The size in canvas units for a label of `baseSize`.
    float Resolve(float baseSize) const;
};

struct TextSpan {
    std::u32string text;
    /// Non-empty for an inline sprite (then text is empty).
    std::string sprite;
    TextStyle style;
};

struct RichText {
    std::vector<TextSpan> spans;
    /// The text without markup; sprites count as one U+FFFC character each.
    std::u32string PlainText() const;
};

/// Parses markup; with richText false the whole string is one plain span.
RichText ParseRichText(std::string_view utf8, bool richText = true);
/// Colour names and #hex as accepted in <color=...>.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine::ui
