#pragma once
// Glyphs from FreeType, rasterised on demand into atlas pages. A glyph comes from the first face
// that has it: DejaVu Sans for Latin, Cyrillic and Greek, then Noto Sans CJK for kana, kanji and
// Hangul; a character no face has shows the primary face's missing-glyph box. Faces that cannot
// be opened are reported once, naming the file; with no face at all nothing is drawn.
//
// Sizes are whole pixels; glyphs above kMaxRasterSize are rasterised at that size and scaled.
// Each atlas page keeps a white block at its top-left corner so underlines and carets batch with
// the text.
#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

struct Glyph {
    /// nullptr for glyphs with no pixels (spaces) and when no font is loaded.
    const UiTexture* texture = nullptr;
    Vector2 uvTopLeft{0.0f};
    Vector2 uvBottomRight{0.0f};
    /// Pixels at the requested size: offset of the bitmap's top-left from the pen on the
    /// baseline (y up), the bitmap's size and the pen advance.
    Vector2 bearing{0.0f};
    Vector2 size{0.0f};
    float advance = 0.0f;
    bool found = false;  // some face has the character
};

struct FontMetrics {
    float ascender = 0.0f;   // pixels above the baseline
    float descender = 0.0f;  // pixels below the baseline (positive)
    float lineHeight = 0.0f;
};

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string fallback = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::string fallbackBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
};

class Font {
public:
    static constexpr int kMaxRasterSize = 160;
    static constexpr int kPageSize = 1024;

    explicit Font(const FontFiles& files = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The game's font, opened on first use.
    static Font& Default();

    /// At least the regular face opened.
    bool ok() const;
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    FontMetrics Metrics(int pixelSize, bool bold);
    /// Kerning between two characters of the same face, pixels (usually negative or 0).
    float Kerning(char32_t left, char32_t right, int pixelSize, bool bold);
    /// Texture coordinates of the white block of a page.
    Vector2 WhiteUv(const UiTexture* page) const;
    const std::vector<std::unique_ptr<UiTexture>>& pages() const { return m_pages; }

private:
    struct Impl;
    UiTexture* NewPage();
    bool Pack(int w, int h, UiTexture*& page, int& x, int& y);

    std::unique_ptr<Impl> m_impl;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::vector<std::unique_ptr<UiTexture>> m_pages;
    int m_penX = 0, m_penY = 0, m_shelf = 0;
};

}  // namespace engine::ui
