/*
 * Holds named sprites packed into shared texture pages, and draws a built-in set of icons and
 * shapes in code. The first call that needs the atlas paints each built-in with a Painter, from
 * signed distance functions, and packs the pixels. Register adds a caller's pixels to the same
 * atlas, LoadPng decodes a file and goes through Register, and Alias gives an existing sprite a
 * further name. The atlas owns pages and sprites and drops neither, so the pointers handed out
 * stay valid as more are added.
 */
#include "engine/ui/sprite.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/ui/ui_mesh_builder.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace engine::ui {

// Takes a fraction of the sprite with y up, while image rows run down, hence 1 - f.y. For a region
// at y 10 and 64 high on a 1024 page, f.y = 0 gives 74/1024 and f.y = 1 gives 10/1024. Without a
// usable texture the fraction comes back unchanged.
Vector2 Sprite::UvAt(const Vector2& f) const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return f;
    const float u = (region.x + f.x * region.width) / static_cast<float>(texture->width);
    const float v = (region.y + (1.0f - f.y) * region.height) / static_cast<float>(texture->height);
    return {u, v};
}

namespace {

constexpr int kPageSize = 1024;
// Clear pixels left to the right of and below each sprite, so a filtered sample just past those
// edges does not meet a neighbour.
constexpr int kPadding = 2;

// Shelf packing into 1024x1024 pages; a sprite larger than a page gets a page of its own.
class SpriteAtlas {
public:
    // Expects exactly w * h * 4 bytes, which it does not check; Register does so for outside data.
    const Sprite* Add(std::string name, int w, int h, const std::vector<std::uint8_t>& rgba, const Vector4& border) {
        // Place may move the cursor to a new shelf or page, so m_x and m_y are this sprite's
        // corner only after the call.
        UiTexture* page = Place(w, h);
        // Copied row by row, because the page's rows are longer than the sprite's.
        for (int y = 0; y < h; ++y)
            std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, static_cast<std::size_t>(w) * 4,
                        page->rgba.begin() + (static_cast<std::ptrdiff_t>(m_y + y) * page->width + m_x) * 4);
        // Marks the page's pixels as changed.
        ++page->version;
        auto sprite = std::make_unique<Sprite>();
        sprite->name = name;
        sprite->texture = page;
        sprite->region = {static_cast<float>(m_x), static_cast<float>(m_y), static_cast<float>(w),
                          static_cast<float>(h)};
        sprite->border = border;
        m_x += w + kPadding;
        m_shelfHeight = std::max(m_shelfHeight, h + kPadding);
        const Sprite* result = sprite.get();
        m_sprites.push_back(std::move(sprite));
        // A repeated name now leads to the new sprite. The older one stays in m_sprites, so
        // pointers to it still work.
        m_byName[std::move(name)] = result;
        return result;
    }
    const Sprite* Find(std::string_view name) const {
        auto it = m_byName.find(std::string(name));
        return it == m_byName.end() ? nullptr : it->second;
    }
    // Both names lead to the same object, whose own name field keeps the original.
    const Sprite* Alias(std::string name, const Sprite& sprite) {
        m_byName[std::move(name)] = &sprite;
        return &sprite;
    }
    // Aliases are included, and the map's order makes the list sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [n, s] : m_byName) out.push_back(n);
        return out;
    }

private:
    UiTexture* Place(int w, int h) {
        // Wraps to a new shelf when the current one is too short. 128-pixel sprites advance by
        // 130, so seven reach 910 and the eighth, which would end at 1038, starts the next shelf
        // of a 1024 page.
        if (!m_pages.empty() && m_x + w > m_pages.back()->width) {
            m_x = 0;
            m_y += m_shelfHeight;
            m_shelfHeight = 0;
        }
        // Tested after the wrap, so m_y is already that of the new shelf. Only the last page is
        // considered; gaps on earlier ones are not filled.
        if (m_pages.empty() || m_y + h > m_pages.back()->height || w > m_pages.back()->width) {
            auto page = std::make_unique<UiTexture>();
            page->id = NewUiTextureId();
            // Grows only the side that needs it: a 2000x100 sprite gets a 2000x1024 page, and
            // later sprites can use what is left of it.
            page->width = std::max(kPageSize, w);
            page->height = std::max(kPageSize, h);
            page->rgba.assign(static_cast<std::size_t>(page->width) * page->height * 4, 0);
            m_pages.push_back(std::move(page));
            m_x = m_y = m_shelfHeight = 0;
        }
        return m_pages.back().get();
    }

    // Held by pointer so that addresses survive the vector growing: sprites point at pages, and
    // callers keep pointers to sprites.
    std::vector<std::unique_ptr<UiTexture>> m_pages;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::map<std::string, const Sprite*, std::less<>> m_byName;
    // Left edge of the next sprite, top of the current shelf, and that shelf's height including
    // padding.
    int m_x = 0, m_y = 0, m_shelfHeight = 0;
};

// ---- drawing in code: signed distances in pixels (negative inside) ----

using Sdf = std::function<float(Vector2)>;

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
// `half` includes the rounding: the box is shrunk by r and the distance then reduced by r. With
// half 32, r 22 and a point at the middle of the right side, q is (22, -10) and the result is 22 +
// 0 - 22 = 0, right on the edge.
float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    const Vector2 q = glm::abs(p - c) - half + Vector2(r);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A stroke of half-width r with round ends. h is the nearest point along a to b, clamped to the
// ends; a and b must differ, or the division is 0 by 0.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed by a horizontal ray from p, so an odd number of crossings means inside,
// whichever way the points run. Needs at least one point and no two equal neighbours.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A small image that shapes are painted onto in order, later ones on top. Colours are kept with
// straight alpha, not multiplied by it.
class Painter {
public:
    Painter(int w, int h) : m_w(w), m_h(h), m_px(static_cast<std::size_t>(w) * h, Color::Clear()) {}

    // Paints over what is there; coverage from the distance gives a one-pixel soft edge.
    void Fill(const Sdf& sdf, const Color& color) {
        // A pixel centre exactly on the edge gets coverage 0.5; half a pixel inside it is full,
        // half a pixel outside none.
        ForEach([&](Vector2 p, Color& dst) { Over(dst, color, std::clamp(0.5f - sdf(p), 0.0f, 1.0f)); });
    }
    // A filled shape with an outline of `width` pixels inside its edge.
    void FillOutlined(const Sdf& sdf, const Color& fill, const Color& outline, float width) {
        ForEach([&](Vector2 p, Color& dst) {
            const float d = sdf(p);
            // -d is the depth inside the shape. With width 4 the colour is pure outline up to
            // depth 3.5 and pure fill from 4.5, blending in between.
            const Color c = Color::Lerp(outline, fill, std::clamp(-d - width + 0.5f, 0.0f, 1.0f));
            Over(dst, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        });
    }
    void Glow(Vector2 c, float r) {
        ForEach([&](Vector2 p, Color& dst) {
            const float t = std::clamp(1.0f - glm::length(p - c) / r, 0.0f, 1.0f);
            // Squaring makes the fade fall off faster: halfway out, coverage is 0.25.
            Over(dst, Color::White(), t * t);
        });
    }
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> out(m_px.size() * 4);
        for (std::size_t i = 0; i < m_px.size(); ++i) {
            const Color& c = m_px[i];
            out[i * 4 + 0] = ToByte(c.r);
            out[i * 4 + 1] = ToByte(c.g);
            out[i * 4 + 2] = ToByte(c.b);
            out[i * 4 + 3] = ToByte(c.a);
        }
        return out;
    }
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    template <class F>
    void ForEach(F&& f) {
        // Shapes are described with y up; row 0 of the image is the top.
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                f(Vector2(x + 0.5f, m_h - y - 0.5f), m_px[static_cast<std::size_t>(y) * m_w + x]);
    }
    static void Over(Color& dst, const Color& src, float coverage) {
        const float a = src.a * coverage;
        // Leaves early when nothing is added; with a clear destination outA would be zero and the
        // division below would fail.
        if (a <= 0.0f) return;
        const float outA = a + dst.a * (1.0f - a);
        // Weights both colours by their share of alpha and divides by the total, so half coverage
        // over a clear pixel keeps the source colour at alpha 0.5.
        const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }
    static std::uint8_t ToByte(float v) {
        // lround for a value in [0, 255] without the library call: the sum is exact in double,
        // so truncating it rounds halves up as lround does.
        return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5));
    }

    int m_w, m_h;
    std::vector<Color> m_px;
};

// Ten points from the top at 90 degrees in 36-degree steps, outer and inner radius in turn.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(90.0f + 36.0f * i);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

float Heart(Vector2 p) {
    const float left = Circle(p, {34, 62}, 24), right = Circle(p, {62, 62}, 24);
    const float tip = Polygon(p, {{48, 10}, {84, 52}, {48, 68}, {12, 52}});
    // The minimum of distances joins shapes: two round lobes and a four-sided piece that fills
    // between them and forms the tip.
    return std::min({left, right, tip});
}

float Gear(Vector2 p) {
    const Vector2 c{48, 48};
    float d = Circle(p, c, 30);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * i);
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 q = p - c;
        // The point in the tooth's own frame, along and across its direction, so one box serves
        // all eight teeth. It covers radius 25 to 43 and overlaps the disc of radius 30.
        const Vector2 local{glm::dot(q, dir), glm::dot(q, Vector2(-dir.y, dir.x))};
        d = std::min(d, RoundBox(local, {34, 0}, {9, 7}, 2));
    }
    // The maximum with a negated distance cuts a shape out, here a hole of radius 12.
    return std::max(d, -Circle(p, c, 12));
}

// A square picture of `size` pixels, with the same border on all four sides, and the function that
// paints it.
struct BuiltIn {
    const char* name;
    int size;
    float border;
    std::function<void(Painter&)> draw;
};

const Color kGold{1.0f, 0.80f, 0.15f, 1.0f};
const Color kGoldDark{0.78f, 0.52f, 0.05f, 1.0f};

std::vector<BuiltIn> BuiltIns() {
    // Captured by value below, as the painting functions run after this one has returned.
    const Color w = Color::White();
    // Coordinates have y up with the origin at the lower left. The constant distance -10 in the
    // first entry covers each pixel fully.
    return {
        {"white", 8, 3, [w](Painter& p) { p.Fill([](Vector2) { return -10.0f; }, w); }},
        {"rounded_rect", 64, 24,
         [w](Painter& p) {
             // The box reaches the tile's edges, and its corner radius of 22 fits inside the
             // border of 24.
             p.Fill([](Vector2 q) { return RoundBox(q, {32, 32}, {32, 32}, 22); }, w);
         }},
        {"rounded_outline", 64, 24,
         [w](Painter& p) {
             // abs(d) - 3 turns an edge into a band 6 pixels wide. Its outside is 29 + 3 = 32 from
             // the centre with corners of 19 + 3 = 22, matching rounded_rect.
             p.Fill([](Vector2 q) { return std::abs(RoundBox(q, {32, 32}, {29, 29}, 19)) - 3.0f; }, w);
         }},
        {"circle", 128, 0,
         [w](Painter& p) {
             // Radius 63 in a tile with half-width 64 leaves a pixel for the soft edge.
             p.Fill([](Vector2 q) { return Circle(q, {64, 64}, 63); }, w);
         }},
        {"soft_circle", 64, 0,
         [](Painter& p) {
             p.Glow({32, 32}, 32);
         }},
        {"ring", 128, 0,
         [w](Painter& p) {
             p.Fill([](Vector2 q) { return std::abs(Circle(q, {64, 64}, 56)) - 6.0f; }, w);
         }},
        {"arrow", 96, 0,
         [w](Painter& p) {
             p.Fill(
                 [](Vector2 q) {
                     // The shaft runs up to y 52 and the head starts at 48, so they overlap and no
                     // seam shows.
                     return std::min(Polygon(q, {{48, 90}, {88, 48}, {8, 48}}), RoundBox(q, {48, 28}, {14, 24}, 2));
                 },
                 w);
         }},
        {"play", 96, 0,
         [w](Painter& p) {
             // Subtracting 2 grows the triangle by two pixels and rounds its corners.
             p.Fill([](Vector2 q) { return Polygon(q, {{20, 10}, {86, 48}, {20, 86}}) - 2.0f; }, w);
         }},
        {"pause", 96, 0,
         [w](Painter& p) {
             p.Fill(
                 [](Vector2 q) {
                     return std::min(RoundBox(q, {30, 48}, {11, 36}, 3), RoundBox(q, {66, 48}, {11, 36}, 3));
                 },
                 w);
         }},
        {"check", 96, 0,
         [w](Painter& p) {
             p.Fill(
                 [](Vector2 q) {
                     // The two strokes share the end point (38, 24), where their round ends make
                     // the joint.
                     return std::min(Segment(q, {14, 50}, {38, 24}, 8), Segment(q, {38, 24}, {82, 74}, 8));
                 },
                 w);
         }},
        {"cross", 96, 0,
         [w](Painter& p) {
             p.Fill(
                 [](Vector2 q) {
                     return std::min(Segment(q, {18, 18}, {78, 78}, 8), Segment(q, {18, 78}, {78, 18}, 8));
                 },
                 w);
         }},
        {"star", 96, 0,
         [](Painter& p) {
             // The points are computed once and copied into the lambda, which runs for each pixel.
             const auto pts = StarPoints({48, 46}, 46, 20);
             p.FillOutlined([pts](Vector2 q) { return Polygon(q, pts) - 1.0f; }, kGold, kGoldDark, 4);
         }},
        {"star_empty", 96, 0,
         [](Painter& p) {
             // Same points as "star", so the two can be swapped without the outline shifting.
             const auto pts = StarPoints({48, 46}, 46, 20);
             p.FillOutlined([pts](Vector2 q) { return Polygon(q, pts) - 1.0f; }, {0.55f, 0.55f, 0.6f, 1},
                            {0.35f, 0.35f, 0.4f, 1}, 4);
         }},
        {"heart", 96, 0,
         [](Painter& p) {
             p.FillOutlined(Heart, {0.95f, 0.2f, 0.3f, 1}, {0.65f, 0.08f, 0.15f, 1}, 4);
         }},
        {"heart_empty", 96, 0,
         [](Painter& p) {
             p.FillOutlined(Heart, {0.5f, 0.5f, 0.55f, 1}, {0.3f, 0.3f, 0.35f, 1}, 4);
         }},
        {"coin", 96, 0,
         [](Painter& p) {
             p.FillOutlined([](Vector2 q) { return Circle(q, {48, 48}, 46); }, kGold, kGoldDark, 6);
             // Painted over the disc: a ring 5 pixels wide, then a short highlight above the
             // centre. The order of the three fills matters.
             p.Fill([](Vector2 q) { return std::abs(Circle(q, {48, 48}, 30)) - 2.5f; }, kGoldDark);
             p.Fill([](Vector2 q) { return Segment(q, {40, 64}, {56, 64}, 4); }, {1, 0.95f, 0.7f, 1});
         }},
        {"gem", 96, 0,
         [](Painter& p) {
             p.FillOutlined(
                 [](Vector2 q) {
                     return Polygon(q, {{48, 6}, {90, 58}, {72, 84}, {24, 84}, {6, 58}});
                 },
                 {0.3f, 0.85f, 1.0f, 1}, {0.1f, 0.45f, 0.75f, 1}, 4);
         }},
        {"lock", 96, 0,
         [w](Painter& p) {
             p.Fill(
                 [](Vector2 q) {
                     // A ring of radius 22 cut off below y 50. The body reaches up to y 54, so the
                     // cut ends are hidden inside it.
                     const float shackle = std::max(std::abs(Circle(q, {48, 58}, 22)) - 6.0f, 50.0f - q.y);
                     return std::min(RoundBox(q, {48, 30}, {32, 24}, 6), shackle);
                 },
                 w);
         }},
        {"gear", 96, 0, [w](Painter& p) { p.Fill(Gear, w); }},
        {"trophy", 96, 0,
         [](Painter& p) {
             // A cup on a stem and base, with handles either side.
             const auto cup = [](Vector2 q) {
                 // A disc with its top cut flat at y 86.
                 const float bowl = std::max(Circle(q, {48, 62}, 28), q.y - 86.0f);
                 const float handles = std::min(std::abs(Circle(q, {22, 66}, 11)) - 4.0f,
                                                std::abs(Circle(q, {74, 66}, 11)) - 4.0f);
                 // Bowl, handles, stem and base are joined into one distance before painting, so
                 // the outline follows the whole silhouette and does not cross the joints.
                 return std::min({bowl, handles, RoundBox(q, {48, 30}, {6, 10}, 2), RoundBox(q, {48, 14}, {22, 7}, 3)});
             };
             p.FillOutlined(cup, kGold, kGoldDark, 4);
             p.Fill([](Vector2 q) { return Segment(q, {38, 74}, {44, 52}, 3); }, {1, 0.95f, 0.7f, 1});
         }},
        {"clock", 96, 0,
         [w](Painter& p) {
             p.Fill(
                 [](Vector2 q) {
                     // The rim and two hands, one pointing straight up and one to the right, both
                     // starting at the centre.
                     return std::min({std::abs(Circle(q, {48, 48}, 40)) - 5.0f, Segment(q, {48, 48}, {48, 74}, 4),
                                      Segment(q, {48, 48}, {66, 48}, 4)});
                 },
                 w);
         }},
    };
}

// Built on the first call, when the built-ins are drawn and packed; later calls return the same
// atlas. The built-ins go in before any caller's sprite, so registering one of their names
// replaces what that name finds.
SpriteAtlas& Atlas() {
    static SpriteAtlas atlas = [] {
        SpriteAtlas a;
        for (const BuiltIn& b : BuiltIns()) {
            Painter painter(b.size, b.size);
            b.draw(painter);
            a.Add(b.name, b.size, b.size, painter.Pixels(), Vector4(b.border));
        }
        return a;
    }();
    return atlas;
}

}  // namespace

const Sprite* SpriteLibrary::Find(std::string_view name) { return Atlas().Find(name); }

const Sprite* SpriteLibrary::Register(std::string name, int width, int height, const std::vector<std::uint8_t>& rgba,
                                      const Vector4& border) {
    // Add copies by width and height without looking at the vector's length, so a mismatch must
    // stop here. A 2x2 sprite needs exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("SpriteLibrary: sprite \"{}\" has {} bytes for {}x{} pixels", name, rgba.size(), width, height);
        return nullptr;
    }
    return Atlas().Add(std::move(name), width, height, rgba, border);
}

const Sprite* SpriteLibrary::LoadPng(std::string name, std::string_view resourcePath, const Vector4& border) {
    const std::string file = Resources::PathOf(resourcePath, ".png").string();
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the buffer is w * h * 4
    // bytes.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("SpriteLibrary: cannot read {}: {}", file,
                   stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    // Copied into a vector so that stb's buffer can be released with its own function before
    // registering.
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return Register(std::move(name), w, h, rgba, border);
}

const Sprite* SpriteLibrary::Alias(std::string name, std::string_view existing) {
    // Resolved now, not at lookup: registering `existing` again later leaves the alias on the
    // earlier sprite.
    const Sprite* sprite = Atlas().Find(existing);
    if (!sprite) {
        Log::Error("SpriteLibrary: cannot name a sprite \"{}\" after \"{}\", which does not exist", name, existing);
        return nullptr;
    }
    return Atlas().Alias(std::move(name), *sprite);
}

std::vector<std::string> SpriteLibrary::Names() { return Atlas().Names(); }

}  // namespace engine::ui
