#pragma once
// A rich-text label. The layout is cached and redone when the text, a setting, the rectangle or
// the canvas scale changes. Links (<link="id">) are coloured and underlined; a click on one
// raises onLinkClicked with its id (clicks elsewhere on the label pass on to its parents, so a
// label inside a button does not take the button's clicks).
#include "engine/core/event.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <string>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace engine::ui {

class Font;

class Text : public Graphic, public IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "Text";

    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    /// Interpret markup; off for input fields, so typed '<' shows as typed.
    bool richText = true;
    float fontSize = 36.0f;
    bool bold = false;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    float lineSpacing = 1.0f;
    TextOverflow overflow = TextOverflow::Overflow;
    bool autoSize = false;
    float minFontSize = 10.0f;
    float maxFontSize = 72.0f;
    Color linkColor{0.35f, 0.7f, 1.0f, 1.0f};
    /// Input fields show their caret through this.
    bool showCaret = false;

    Event<const std::string&> onLinkClicked;

    /// The layout for the current rectangle and canvas scale.
    const TextLayout& layout();
    /// The link at a screen point, or empty.
    std::string LinkAt(const Vector2& screen);

    void Populate(UiMeshBuilder& mesh, float groupAlpha) override;
    bool WantsPointer(const PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void Load(const ConfigReader& r, TemplateContext& ctx);

    /// The font labels use (the process-wide default unless replaced, e.g. by tests).
    static Font& font();
    static void SetFont(Font* font);

private:
    TextSettings Settings() const;

    std::string m_text;
    RichText m_parsed;
    bool m_parsedRich = true;
    bool m_parseDirty = true;
    TextLayout m_layout;
    TextSettings m_layoutSettings;
    Rect m_layoutRect;
    bool m_hasLayout = false;
};

/// Reads "alignment": "TopLeft", "Center", "MiddleRight", "Bottom"... into the two enums.
void ReadAlignment(const ConfigReader& r, const char* field, HorizontalAlignment& h, VerticalAlignment& v);

}  // namespace engine::ui
