#include "ui/screens/pig_icons.h"

#include "engine/ui/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kSize = 160;

std::string StageName(std::int32_t stage) { return "pig_stage_" + std::to_string(std::clamp(stage, 0, PigIcons::STAGES - 1)); }

// hypot for floats as the C library computes it (in double, rounded once), without its call.
float Length(float x, float y) {
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

struct Rgba {
    float r, g, b, a;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

class Canvas {
public:
    Canvas() : m_pixels(kSize * kSize, Rgba{0, 0, 0, 0}) {}

    // Coverage of a signed distance (in pixels) with one pixel of soft edge.
    static float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

    // A box of pixels (half-open) that holds everything a shape covers.
    struct Box {
        int x0 = 0, y0 = 0, x1 = kSize, y1 = kSize;
    };
    // The pixels within `margin` of the box from lo to hi, clipped to the canvas.
    static Box Around(float loX, float loY, float hiX, float hiY, float margin) {
        const auto lo = [](float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, kSize); };
        const auto hi = [](float v) { return std::clamp(static_cast<int>(std::ceil(v)) + 1, 0, kSize); };
        return {lo(loX - margin), lo(loY - margin), hi(hiX + margin), hi(hiY + margin)};
    }

    // Only pixels inside `box` are visited: a shape touches few of them, and the icons are drawn
    // at start-up.
    template <class Shape>
    void Paint(const Rgba& colour, Shape distance, Box box = {}) {
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const float c = Cover(distance(x + 0.5f, y + 0.5f)) * colour.a;
                if (c <= 0.0f) continue;
                Rgba& p = m_pixels[static_cast<std::size_t>(y * kSize + x)];
                const float a = c + p.a * (1.0f - c);
                if (a <= 0.0f) continue;
                p = {(colour.r * c + p.r * p.a * (1.0f - c)) / a, (colour.g * c + p.g * p.a * (1.0f - c)) / a,
                     (colour.b * c + p.b * p.a * (1.0f - c)) / a, a};
            }
    }
    void Circle(const Rgba& colour, float cx, float cy, float radius) {
        Paint(colour, [=](float x, float y) { return Length(x - cx, y - cy) - radius; },
              Around(cx - radius, cy - radius, cx + radius, cy + radius, 1.0f));
    }
    void Ellipse(const Rgba& colour, float cx, float cy, float rx, float ry) {
        Paint(colour, [=](float x, float y) {
            const float k = Length((x - cx) / rx, (y - cy) / ry);
            return (k - 1.0f) * std::min(rx, ry);
        },
              // The distance is scaled by the shorter radius, so the soft edge reaches further
              // along the longer one.
              Around(cx - rx, cy - ry, cx + rx, cy + ry, 1.0f + std::max(rx, ry) / std::min(rx, ry)));
    }
    // A triangle by its corners (pixels), as the largest of its three edge distances; either
    // winding is accepted.
    void Triangle(const Rgba& colour, std::array<float, 6> p) {
        const float area = (p[2] - p[0]) * (p[5] - p[1]) - (p[4] - p[0]) * (p[3] - p[1]);
        const float side = area >= 0.0f ? 1.0f : -1.0f;
        Paint(colour, [=](float x, float y) {
            float d = -1e9f;
            for (int i = 0; i < 3; ++i) {
                const float ax = p[2 * i], ay = p[2 * i + 1], bx = p[(2 * i + 2) % 6], by = p[(2 * i + 3) % 6];
                const float ex = bx - ax, ey = by - ay, len = Length(ex, ey);
                d = std::max(d, side * ((x - ax) * ey - (y - ay) * ex) / len);
            }
            return d;
        },
              TriangleBox(p));
    }
    // The corners' box, widened by how far the soft edge reaches past the sharpest corner (the
    // edges' largest distance grows slowly beyond a thin corner: 0.5 / sin(angle / 2)).
    static Box TriangleBox(const std::array<float, 6>& p) {
        float sharpest = 3.14159265f;
        for (int i = 0; i < 3; ++i) {
            const float ax = p[2 * i], ay = p[2 * i + 1];
            const float ux = p[(2 * i + 2) % 6] - ax, uy = p[(2 * i + 3) % 6] - ay;
            const float vx = p[(2 * i + 4) % 6] - ax, vy = p[(2 * i + 5) % 6] - ay;
            sharpest = std::min(sharpest, std::abs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)));
        }
        const float reach = sharpest > 1e-3f ? 0.5f / std::sin(sharpest / 2.0f) : static_cast<float>(kSize);
        return Around(std::min({p[0], p[2], p[4]}), std::min({p[1], p[3], p[5]}), std::max({p[0], p[2], p[4]}),
                      std::max({p[1], p[3], p[5]}), reach + 1.0f);
    }
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        out.reserve(m_pixels.size() * 4);
        for (const Rgba& p : m_pixels)
            for (float v : {p.r, p.g, p.b, p.a}) out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        return out;
    }

private:
    std::vector<Rgba> m_pixels;
};

void DrawStage(int stage) {
    const float t = static_cast<float>(stage) / static_cast<float>(PigIcons::STAGES - 1);
    const Rgba skin = Mix({1.0f, 0.78f, 0.84f, 1}, {0.78f, 0.36f, 0.45f, 1}, t);
    const Rgba dark = Mix(skin, {0.25f, 0.1f, 0.15f, 1}, 0.35f);
    const Rgba ink{0.18f, 0.12f, 0.22f, 1};
    const Rgba white{1, 1, 1, 1};
    const float c = kSize / 2.0f;
    const float head = 40.0f + 22.0f * t;  // the pig grows with every stage
    Canvas canvas;
    // Ears: round at first, pointed and taller later.
    const float earLift = 2.0f + 30.0f * t;
    for (int side : {-1, 1}) {
        const float ex = c + side * head * 0.62f;
        canvas.Triangle(dark, side < 0 ? std::array<float, 6>{ex - 20, c - head * 0.55f, ex, c - head - earLift, ex + 22, c - head * 0.75f}
                                       : std::array<float, 6>{ex - 22, c - head * 0.75f, ex, c - head - earLift, ex + 20, c - head * 0.55f});
    }
    // Horns on the late stages, behind the head.
    if (stage >= 7)
        for (int side : {-1, 1})
            canvas.Triangle({0.95f, 0.92f, 0.85f, 1}, {c + side * head * 0.25f, c - head * 0.7f, c + side * head * 0.55f, c - head * 0.55f,
                                                      c + side * head * 0.6f, c - head * 1.35f});
    canvas.Circle(skin, c, c + 4, head);
    // A tuft of hair from stage 2.
    if (stage >= 2)
        for (int i = -1; i <= 1; ++i) canvas.Circle(dark, c + i * head * 0.16f, c + 4 - head * 0.92f, head * 0.12f);
    if (stage >= 6)  // spots on the grown pig
        for (const auto& [dx, dy, r] : std::array<std::array<float, 3>, 3>{{{-0.5f, -0.45f, 0.16f}, {0.55f, -0.2f, 0.12f}, {-0.3f, 0.55f, 0.1f}}})
            canvas.Circle(Mix(skin, dark, 0.7f), c + dx * head, c + 4 + dy * head, r * head);
    // Rosy cheeks from the first evolution on.
    if (stage >= 1)
        for (int side : {-1, 1}) canvas.Circle({1.0f, 0.45f, 0.55f, 0.55f}, c + side * head * 0.62f, c + head * 0.22f, head * 0.14f);
    // Eyes, with brows from stage 4 on.
    for (int side : {-1, 1}) {
        const float ex = c + side * head * 0.36f, ey = c - head * 0.18f;
        canvas.Circle(white, ex, ey, head * 0.14f);
        canvas.Circle(ink, ex + side * 1.5f, ey + 1.5f, head * 0.075f);
        if (stage >= 4) {
            const float w = head * 0.22f;
            canvas.Triangle(ink, side < 0 ? std::array<float, 6>{ex - w, ey - w * 1.2f, ex + w, ey - w * 0.55f, ex - w, ey - w * 0.8f}
                                          : std::array<float, 6>{ex - w, ey - w * 0.55f, ex + w, ey - w * 1.2f, ex + w, ey - w * 0.8f});
        }
    }
    // The snout and its nostrils.
    const float sy = c + head * 0.32f;
    canvas.Ellipse(Mix(skin, {1, 0.6f, 0.7f, 1}, 0.5f), c, sy, head * 0.36f, head * 0.24f);
    for (int side : {-1, 1}) canvas.Ellipse(dark, c + side * head * 0.13f, sy, head * 0.06f, head * 0.1f);
    // Tusks from stage 3.
    if (stage >= 3) {
        const float len = head * (0.18f + 0.2f * t);
        for (int side : {-1, 1}) {
            const float tx = c + side * head * 0.42f, ty = sy + head * 0.12f;
            canvas.Triangle(white, side < 0 ? std::array<float, 6>{tx - 5, ty, tx + 5, ty, tx, ty - len}
                                            : std::array<float, 6>{tx - 5, ty, tx + 5, ty, tx, ty - len});
        }
    }
    // The last stage wears a crown.
    if (stage >= PigIcons::STAGES - 1) {
        const Rgba gold{1.0f, 0.84f, 0.29f, 1};
        const float top = c - head - 6, w = head * 0.55f;
        canvas.Paint(gold, [=](float x, float y) {
            return std::max({std::abs(x - c) - w, std::abs(y - (top + 6)) - 7.0f});
        }, Canvas::Around(c - w, top - 1.0f, c + w, top + 13.0f, 1.0f));
        for (int i = -1; i <= 1; ++i)
            canvas.Triangle(gold, {c + i * w * 0.75f - 11, top, c + i * w * 0.75f, top - 20, c + i * w * 0.75f + 11, top});
    }
    engine::ui::SpriteLibrary::Register(StageName(stage), kSize, kSize, canvas.Bytes());
}

}  // namespace

std::string PigIcons::SpriteName(std::int32_t stage) {
    static const bool drawn = [] {
        for (int s = 0; s < STAGES; ++s) DrawStage(s);
        return true;
    }();
    (void)drawn;
    return StageName(stage);
}
