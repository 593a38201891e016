/*
 * Renders characters with FreeType and packs them into square RGBA atlas pages. The constructor
 * opens up to four faces, and GetGlyph picks the first one that has the character, renders it,
 * gets a place from Pack, copies the pixels and caches the result by character, size and weight.
 * GetGlyph, Metrics and Kerning share the same faces, so each sets the pixel size it needs before
 * reading from one. Pages and cached glyphs stay until the Font is destroyed.
 */
#include "engine/ui/font.h"

#include "engine/core/log.h"
#include "engine/ui/ui_mesh_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Empty pixels kept after each glyph, so that filtered sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;

// Remembers the size last set, so SetSize can skip repeated FreeType calls. Changing a face's size
// elsewhere would make this record wrong.
struct Face {
    FT_Face face = nullptr;
    int size = 0;  // pixel size currently set
};

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    // [0] regular, [1] fallback; bold variants in the second pair (may be empty).
    Face faces[2][2];

    FT_Face Open(const std::string& file, bool required) {
        if (!library || file.empty()) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            if (required)
                Log::Error("Font: cannot open font file {}", file);
            else
                Log::Info("Font: optional font file {} is missing; using the regular weight", file);
            return nullptr;
        }
        return face;
    }
    // The faces to try for a style: the style's own, then the regular ones.
    std::vector<Face*> Chain(bool bold) {
        // Each slot gives at most one face. Bold text without a bold fallback file tries the bold
        // main face, then the regular fallback.
        std::vector<Face*> out;
        const int style = bold ? 1 : 0;
        for (int slot = 0; slot < 2; ++slot) {
            if (faces[style][slot].face)
                out.push_back(&faces[style][slot]);
            else if (faces[0][slot].face)
                out.push_back(&faces[0][slot]);
        }
        return out;
    }
    static void SetSize(Face& f, int px) {
        if (f.size == px) return;
        FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px));
        f.size = px;
    }
};

Font::Font(const FontFiles& files) : m_impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&m_impl->library) != 0) {
        Log::Error("Font: FreeType failed to start");
        // A null library makes the destructor skip FT_Done_FreeType.
        m_impl->library = nullptr;
        return;
    }
    m_impl->faces[0][0].face = m_impl->Open(files.regular, true);
    m_impl->faces[0][1].face = m_impl->Open(files.fallback, true);
    m_impl->faces[1][0].face = m_impl->Open(files.bold, true);
    m_impl->faces[1][1].face = m_impl->Open(files.fallbackBold, false);
}

Font::~Font() {
    // Faces go first: FT_Done_FreeType also frees the faces that belong to the library, so closing
    // them afterwards would touch freed memory.
    for (auto& style : m_impl->faces)
        for (Face& f : style)
            if (f.face) FT_Done_Face(f.face);
    if (m_impl->library) FT_Done_FreeType(m_impl->library);
}

Font& Font::Default() {
    static Font font;
    return font;
}

// Either regular-weight face is enough; the bold ones do not count.
bool Font::ok() const { return m_impl->faces[0][0].face || m_impl->faces[0][1].face; }

UiTexture* Font::NewPage() {
    auto page = std::make_unique<UiTexture>();
    page->id = NewUiTextureId();
    page->width = page->height = kPageSize;
    page->rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x) std::fill_n(page->rgba.begin() + (y * kPageSize + x) * 4, 4, 255);
    page->version = 1;
    // Pages are held by pointer, so the addresses stored in Glyph::texture survive growth of the
    // vector.
    m_pages.push_back(std::move(page));
    m_penX = kWhiteBlock + kPadding;
    m_penY = 0;
    // The first shelf starts at the white block's height plus padding, so the second shelf clears
    // the block even if the first holds only tiny glyphs.
    m_shelf = kWhiteBlock + kPadding;
    return m_pages.back().get();
}

bool Font::Pack(int w, int h, UiTexture*& page, int& x, int& y) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
    if (m_pages.empty()) NewPage();
    // The row is full, so a new shelf opens below the tallest glyph of this one. With the pen at
    // 1000, a 30-pixel glyph needs 1031 of 1024 pixels and moves down.
    if (m_penX + w + kPadding > kPageSize) {
        m_penX = 0;
        m_penY += m_shelf;
        m_shelf = 0;
    }
    // Only the last page is filled; space left on earlier pages is not used again.
    if (m_penY + h + kPadding > kPageSize) NewPage();
    page = m_pages.back().get();
    x = m_penX;
    y = m_penY;
    m_penX += w + kPadding;
    m_shelf = std::max(m_shelf, h + kPadding);
    return true;
}

Vector2 Font::WhiteUv(const UiTexture* page) const {
    // Aims at the middle of the block, 2 / 1024 on a normal page, so that filtering reads only
    // white pixels.
    const float c = (kWhiteBlock * 0.5f) / static_cast<float>(page && page->width ? page->width : kPageSize);
    return {c, c};
}

FontMetrics Font::Metrics(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 1);
    const auto chain = m_impl->Chain(bold);
    // With no face, layout still gets plausible numbers: size 20 gives 16 above the baseline, 4
    // below and a line of 20.
    if (chain.empty()) return {pixelSize * 0.8f, pixelSize * 0.2f, static_cast<float>(pixelSize)};
    Face& f = *chain.front();
    const int raster = std::min(pixelSize, kMaxRasterSize);
    Impl::SetSize(f, raster);
    // Scales back to the requested size: 320 pixels is rasterised at 160, so k is 2.
    const float k = static_cast<float>(pixelSize) / static_cast<float>(raster);
    const FT_Size_Metrics& m = f.face->size->metrics;
    // FreeType gives these in 1/64 pixel, with the descender negative below the baseline, hence
    // the sign change.
    return {static_cast<float>(m.ascender) / 64.0f * k, static_cast<float>(-m.descender) / 64.0f * k,
            static_cast<float>(m.height) / 64.0f * k};
}

const Glyph& Font::GetGlyph(char32_t cp, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 4096);
    // The character takes the low 24 bits, the size the next 16 and bold bit 40. The clamp above
    // keeps the size inside its bits.
    const std::uint64_t key = std::uint64_t(cp) | (std::uint64_t(pixelSize) << 24) | (std::uint64_t(bold) << 40);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    // Inserted before rendering, so a failed glyph is cached as empty and not tried again.
    // References to unordered_map elements survive rehashing, so returned glyphs stay valid as
    // more are added.
    Glyph& glyph = m_glyphs[key];
    const auto chain = m_impl->Chain(bold);
    if (chain.empty()) return glyph;

    // If no face has the character, index 0 of this first face draws its missing-glyph box.
    Face* face = chain.front();
    FT_UInt index = 0;
    for (Face* f : chain)
        if ((index = FT_Get_Char_Index(f->face, cp)) != 0) {
            face = f;
            break;
        }
    glyph.found = index != 0;
    const int raster = std::min(pixelSize, kMaxRasterSize);
    const float k = static_cast<float>(pixelSize) / static_cast<float>(raster);
    Impl::SetSize(*face, raster);
    if (FT_Load_Glyph(face->face, index, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face->face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f * k;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // A space leaves here with its advance set and no texture.
    if (w <= 0 || h <= 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;

    UiTexture* page = nullptr;
    int x = 0, y = 0;
    if (!Pack(w, h, page, x, y)) return glyph;
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        std::uint8_t* dst = page->rgba.data() + (static_cast<std::ptrdiff_t>(y + row) * page->width + x) * 4;
        for (int col = 0; col < w; ++col, dst += 4) {
            // White with the coverage in alpha, so multiplying by a colour tints the glyph.
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = src[col];
        }
    }
    ++page->version;
    const float pw = static_cast<float>(page->width), ph = static_cast<float>(page->height);
    glyph.texture = page;
    glyph.uvTopLeft = {x / pw, y / ph};
    glyph.uvBottomRight = {(x + w) / pw, (y + h) / ph};
    glyph.bearing = Vector2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)) * k;
    glyph.size = Vector2(static_cast<float>(w), static_cast<float>(h)) * k;
    return glyph;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize, bool bold) {
    const auto chain = m_impl->Chain(bold);
    if (chain.empty()) return 0.0f;
    Face& f = *chain.front();
    if (!FT_HAS_KERNING(f.face)) return 0.0f;
    const FT_UInt a = FT_Get_Char_Index(f.face, left), b = FT_Get_Char_Index(f.face, right);
    // Only the chain's first face is asked, so a pair with a character it lacks gets no kerning.
    if (a == 0 || b == 0) return 0.0f;
    const int raster = std::min(std::max(pixelSize, 1), kMaxRasterSize);
    Impl::SetSize(f, raster);
    FT_Vector delta{};
    if (FT_Get_Kerning(f.face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return static_cast<float>(delta.x) / 64.0f * static_cast<float>(pixelSize) / static_cast<float>(raster);
}

}  // namespace engine::ui
