/*
 * Builds the triangles for a rectangle showing a sprite or a plain colour. Populate sets the
 * texture and hands over to the simple, sliced or filled variant, which works in the rectangle's
 * local space. Vertices go through ToScreen for position and Uv for texture coordinates, so the
 * variants deal only in fractions of the sprite, from (0, 0) at the bottom left to (1, 1) at the
 * top right. Load fills the same fields from a template.
 */
#include "engine/ui/image.h"

#include "engine/assets/config_reader.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_enum_field.h"
#include "engine/ui/ui_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

Vector2 Image::Uv(const Vector2& f) const {
    // Fractions run upwards while texture rows run downwards, so y is flipped.
    if (!sprite) return {f.x, 1.0f - f.y};
    return sprite->UvAt(f);
}

void Image::AddLocalQuad(UiMeshBuilder& mesh, const Rect& r, const Vector2& f0, const Vector2& f1, const Color& c) {
    // Drops empty patches, such as the side strips of a sprite with no left border.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Vector2 corners[4] = {ToScreen({r.x, r.y}), ToScreen({r.x + r.width, r.y}),
                                ToScreen({r.x + r.width, r.y + r.height}), ToScreen({r.x, r.y + r.height})};
    mesh.AddQuad(corners, Uv(f0), Uv(f1), c);
}

void Image::Populate(UiMeshBuilder& mesh, float groupAlpha) {
    const Color c = DrawColor(groupAlpha);
    mesh.SetTexture(sprite ? sprite->texture : nullptr);
    switch (type) {
        case ImageType::Simple:
            PopulateSimple(mesh, c);
            break;
        case ImageType::Sliced:
            PopulateSliced(mesh, c);
            break;
        case ImageType::Filled:
            PopulateFilled(mesh, c);
            break;
    }
}

void Image::PopulateSimple(UiMeshBuilder& mesh, const Color& c) {
    Rect r = rectTransform().rect();
    // The height checks keep both ratios below from dividing by zero.
    if (preserveAspect && sprite && sprite->region.height > 0.0f && r.height > 0.0f) {
        const float spriteRatio = sprite->region.width / sprite->region.height;
        const Vector2 pivot = rectTransform().pivot;
        if (r.width / r.height > spriteRatio) {
            const float old = r.width;
            r.width = r.height * spriteRatio;
            // The spare width is shared out by the pivot: a square sprite in a 200 by 100
            // rectangle becomes 100 wide and moves right by 50 at pivot 0.5, or not at all at
            // pivot 0.
            r.x += (old - r.width) * pivot.x;
        } else {
            const float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        }
    }
    AddLocalQuad(mesh, r, {0, 0}, {1, 1}, c);
}

void Image::PopulateSliced(UiMeshBuilder& mesh, const Color& c) {
    const Rect r = rectTransform().rect();
    if (!sprite || !sprite->hasBorder()) {
        AddLocalQuad(mesh, r, {0, 0}, {1, 1}, c);
        return;
    }
    // A zero or negative multiplier counts as 1, which avoids dividing by zero.
    const float ppu = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    Vector4 b = sprite->border / ppu;  // left, bottom, right, top in canvas units
    // A rectangle smaller than its borders shrinks them in proportion.
    if (b.x + b.z > r.width && b.x + b.z > 0.0f) {
        // Borders of 30 and 30 in a width of 40 become 20 and 20, leaving no room for the middle
        // column.
        const float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0.0f) {
        const float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const Vector2 size = sprite->size();
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Uses the sprite's full borders, not the shrunken ones, so small rectangles squeeze the
    // corner art instead of cropping it. A 64-pixel sprite with 16-pixel borders is cut at 0,
    // 0.25, 0.75 and 1.
    const float us[4] = {0.0f, sprite->border.x / size.x, 1.0f - sprite->border.z / size.x, 1.0f};
    const float vs[4] = {0.0f, sprite->border.y / size.y, 1.0f - sprite->border.w / size.y, 1.0f};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (!fillCenter && x == 1 && y == 1) continue;
            AddLocalQuad(mesh, {xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, {us[x], vs[y]},
                         {us[x + 1], vs[y + 1]}, c);
        }
}

void Image::PopulateFilled(UiMeshBuilder& mesh, const Color& c) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Leaving early also keeps sweep from being zero in the radial division below.
    if (amount <= 0.0f) return;
    const Rect r = rectTransform().rect();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 f0{0, 0}, f1{1, 1};
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Origin 1 fills from the right or top: an amount of 0.25 covers 0.75 to 1. Other values
        // fill from the left or bottom.
        if (fillOrigin == 1)
            f0[axis] = 1.0f - amount;
        else
            f1[axis] = amount;
        // The same fractions cut the rectangle and the sprite, so the picture is uncovered rather
        // than squashed.
        const Rect part{r.x + f0.x * r.width, r.y + f0.y * r.height, (f1.x - f0.x) * r.width, (f1.y - f0.y) * r.height};
        AddLocalQuad(mesh, part, f0, f1, c);
        return;
    }
    // Radial: a fan from the centre to points on the rectangle's edge, with the corners as
    // extra points so each triangle's outer side lies on one edge.
    constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill has a negative sweep.
    const float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // These steps cover -675 to 765 degrees, more than a full turn either way from any start
    // angle.
    for (int k = -8; k <= 8; ++k) {
        const float corner = 45.0f + 90.0f * k;
        // t is the corner's place along the sweep, from 0 to 1 in either direction. From -90 with
        // a sweep of -180, the corners at -135 and -225 get 0.25 and 0.75. Corners almost at
        // either end are left out, as the end points already cover them.
        const float t = (corner - start) / sweep;
        if (t > 1e-4f && t < 1.0f - 1e-4f) angles.push_back(corner);
    }
    // Sorting by t rather than by angle keeps the fan in fill order for clockwise sweeps too. The
    // start angle stays first.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.push_back(start + sweep);
    const Vector2 centreLocal = r.center();
    const Vector2 half{r.width * 0.5f, r.height * 0.5f};
    const auto edgeFraction = [](float degrees) {
        const float a = glm::radians(degrees);
        const Vector2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component moves the direction onto the square's edge: 45 degrees
        // gives (1, 1). Scaled by half the rectangle's size, the diagonals meet its corners
        // whatever its shape.
        return d / std::max(std::abs(d.x), std::abs(d.y));  // on the square [-1, 1]^2
    };
    const std::uint32_t centre = mesh.AddVertex(ToScreen(centreLocal), Uv({0.5f, 0.5f}), c);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Vector2 e = edgeFraction(angles[i]);
        const std::uint32_t v = mesh.AddVertex(ToScreen(centreLocal + e * half), Uv(e * 0.5f + Vector2(0.5f)), c);
        // The first point has no predecessor, so triangles start with the second.
        if (i > 0) mesh.AddTriangle(centre, previous, v);
        previous = v;
    }
}

void ReadSprite(const ConfigReader& r, const char* field, const Sprite*& sprite) {
    // An absent field keeps the current sprite, while an empty name clears it.
    if (!r.Has(field)) return;
    std::string name;
    r.Field(field, name);
    if (name.empty()) {
        sprite = nullptr;
        return;
    }
    sprite = SpriteLibrary::Find(name);
    if (!sprite)
        r.Fail(r.FieldPath(field), "unknown sprite \"" + name + "\"");
}

void Image::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
    ReadSprite(r, "sprite", sprite);
    ReadEnum(r, "imageType", type,
             {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    ReadEnum(r, "fillMethod", fillMethod,
             {{"Horizontal", FillMethod::Horizontal},
              {"Vertical", FillMethod::Vertical},
              {"Radial360", FillMethod::Radial360}});
    r.Field("fillAmount", fillAmount);
    ReadEnum(r, "fillOrigin", fillOrigin, {{"Left", 0}, {"Right", 1}, {"Bottom", 0}, {"Top", 1}});
    // Relies on fillMethod having been read already: "Left" means 0 for a horizontal fill but 3
    // for a radial one, so the value read above is replaced.
    if (fillMethod == FillMethod::Radial360 && r.Has("fillOrigin") && r.node().at("fillOrigin").is_string()) {
        // Radial origins have their own names.
        ReadEnum(r, "fillOrigin", fillOrigin, {{"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}});
    }
    r.Field("fillClockwise", fillClockwise);
    r.Field("preserveAspect", preserveAspect);
    r.Field("fillCenter", fillCenter);
    r.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace engine::ui
