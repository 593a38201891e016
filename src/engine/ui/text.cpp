/*
 * Feeds a label's markup, settings and rectangle through ParseRichText and LayoutText, then draws
 * the resulting quads and answers link clicks from the same result. Populate and LinkAt both go
 * through layout(), which refreshes whatever is stale first, so drawing and hit testing agree on
 * where each link is. Most settings are plain public fields with no setter; changes to them are
 * found by comparison inside layout(), while SetText marks the parse stale itself. Load fills the
 * same fields from a config.
 */
#include "engine/ui/text.h"

#include "engine/assets/config_reader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_enum_field.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine::ui {
namespace {
// Borrowed, not owned: the font given to SetFont must outlive its use by labels. Null selects
// Font::Default().
Font* g_font = nullptr;
}

Font& Text::font() { return g_font ? *g_font : Font::Default(); }
void Text::SetFont(Font* font) { g_font = font; }

Text::Text() { raycastTarget = true; }

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_parseDirty = true;
}

// Collects everything besides text and rectangle that can change the layout. A new field that
// affects layout must be copied here, or layout() will not notice that it changed.
TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.bold = bold;
    s.color = Color::White();  // the label's colour multiplies at draw time
    s.linkColor = linkColor;
    s.horizontal = horizontal;
    s.vertical = vertical;
    s.wordWrap = wordWrap;
    s.lineSpacing = lineSpacing;
    s.overflow = overflow;
    s.autoSize = autoSize;
    s.minFontSize = minFontSize;
    s.maxFontSize = maxFontSize;
    // A label outside a canvas is laid out at one pixel per unit. The scale is part of the
    // settings, so a new canvas scale fails the comparison in layout() and glyphs are fetched
    // again at the new pixel size.
    const Canvas* canvas = rectTransform().canvas();
    s.pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    s.caret = showCaret;
    return s;
}

// Two caches in sequence: the parse depends on the text and richText, the layout on the parse, the
// settings and the rectangle. Resizing a label therefore redoes only the second. The returned
// reference is to m_layout, which a later call may overwrite.
const TextLayout& Text::layout() {
    if (m_parseDirty || m_parsedRich != richText) {
        m_parsed = ParseRichText(m_text, richText);
        m_parsedRich = richText;
        m_parseDirty = false;
        // New text can come with equal settings and an equal rectangle, so the comparison below
        // would not catch it without this.
        m_hasLayout = false;
    }
    const TextSettings settings = Settings();
    const Rect rect = rectTransform().rect();
    if (!m_hasLayout || !(settings == m_layoutSettings) || !(rect == m_layoutRect)) {
        m_layout = LayoutText(m_parsed, settings, rect, font());
        m_layoutSettings = settings;
        m_layoutRect = rect;
        m_hasLayout = true;
    }
    return m_layout;
}

void Text::Populate(UiMeshBuilder& mesh, float groupAlpha) {
    const TextLayout& l = layout();
    const Color base = DrawColor(groupAlpha);
    // Rectangles are in the label's local space with y up. The corners run from lower-left, to the
    // right and then up, while the layout gives upper-left and lower-right texture coordinates;
    // the call below swaps the v values to get lower-left and upper-right.
    const auto quad = [&](const Rect& r, const Vector2& uvTL, const Vector2& uvBR, const UiTexture* texture,
                          const Color& c) {
        mesh.SetTexture(texture);
        const Vector2 corners[4] = {ToScreen({r.x, r.y}), ToScreen({r.x + r.width, r.y}),
                                    ToScreen({r.x + r.width, r.y + r.height}), ToScreen({r.x, r.y + r.height})};
        mesh.AddQuad(corners, {uvTL.x, uvBR.y}, {uvBR.x, uvTL.y}, c);
    };
    for (const TextQuad& q : l.quads) {
        // Inline sprites and coloured spans keep their own colours; the label's alpha applies to all.
        const Color c = q.sprite    ? Color(1, 1, 1, q.color.a * base.a)
                        : q.ownColor ? Color(q.color.r, q.color.g, q.color.b, q.color.a * base.a)
                                     : q.color * base;
        quad(q.rect, q.uvTopLeft, q.uvBottomRight, q.texture, c);
    }
    // Both texture corners are the same point, so the caret is filled with one flat colour taken
    // from the label.
    if (l.caret && l.caretTexture) quad(*l.caret, l.caretUv, l.caretUv, l.caretTexture, base);
}

std::string Text::LinkAt(const Vector2& screen) {
    Vector2 local;
    if (!rectTransform().ScreenToLocal(screen, local)) return {};
    // Link areas are in local space like the quads, which is why the screen point is converted
    // first. A link wrapped over several lines has one area per line, all with the same id.
    for (const LinkArea& link : layout().links)
        if (link.rect.Contains(local)) return link.id;
    return {};
}

// Decided by where the press began, so a press off the links is declined even if the pointer later
// moves onto one.
bool Text::WantsPointer(const PointerEventData& data) { return !LinkAt(data.pressPosition).empty(); }

void Text::OnPointerClick(PointerEventData& data) {
    // Looked up again at the event's position: with no link there, nothing is raised. The id is a
    // copy, so a handler may replace this label's text while still using it.
    const std::string id = LinkAt(data.position);
    if (!id.empty()) onLinkClicked.Invoke(id);
}

void ReadAlignment(const ConfigReader& r, const char* field, HorizontalAlignment& h, VerticalAlignment& v) {
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    struct Pair {
        H h;
        V v;
    };
    // Reads the same field twice, once per axis, so both tables must list the same names.
    // "MiddleRight" gives Right in the first and Middle in the second; "Top" gives Center and Top.
    Pair value{h, v};
    ReadEnum(r, field, value.h,
             {{"TopLeft", H::Left},
              {"Top", H::Center},
              {"TopRight", H::Right},
              {"Left", H::Left},
              {"Center", H::Center},
              {"Right", H::Right},
              {"BottomLeft", H::Left},
              {"Bottom", H::Center},
              {"BottomRight", H::Right},
              {"UpperLeft", H::Left},
              {"UpperCenter", H::Center},
              {"UpperRight", H::Right},
              {"MiddleLeft", H::Left},
              {"MiddleCenter", H::Center},
              {"MiddleRight", H::Right},
              {"LowerLeft", H::Left},
              {"LowerCenter", H::Center},
              {"LowerRight", H::Right}});
    ReadEnum(r, field, value.v,
             {{"TopLeft", V::Top},
              {"Top", V::Top},
              {"TopRight", V::Top},
              {"Left", V::Middle},
              {"Center", V::Middle},
              {"Right", V::Middle},
              {"BottomLeft", V::Bottom},
              {"Bottom", V::Bottom},
              {"BottomRight", V::Bottom},
              {"UpperLeft", V::Top},
              {"UpperCenter", V::Top},
              {"UpperRight", V::Top},
              {"MiddleLeft", V::Middle},
              {"MiddleCenter", V::Middle},
              {"MiddleRight", V::Middle},
              {"LowerLeft", V::Bottom},
              {"LowerCenter", V::Bottom},
              {"LowerRight", V::Bottom}});
    h = value.h;
    v = value.v;
}

void Text::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
    // Goes through SetText so that the parse is marked stale, and only if the string differs. The
    // other fields can be written directly because layout() compares them.
    std::string t = m_text;
    r.Field("text", t);
    SetText(std::move(t));
    r.Field("richText", richText);
    r.Field("fontSize", fontSize);
    r.Field("bold", bold);
    ReadAlignment(r, "alignment", horizontal, vertical);
    r.Field("wordWrap", wordWrap);
    r.Field("lineSpacing", lineSpacing);
    ReadEnum(r, "overflow", overflow, {{"Overflow", TextOverflow::Overflow}, {"Truncate", TextOverflow::Truncate}});
    r.Field("autoSize", autoSize);
    r.Field("minFontSize", minFontSize);
    r.Field("maxFontSize", maxFontSize);
    r.Field("linkColor", linkColor);
}

}  // namespace engine::ui
