#pragma once
// A sprite (or a plain colour) in a rectangle: stretched (Simple), 9-sliced by the sprite's
// borders (Sliced) or partly shown (Filled) from a side, or around the centre, by fillAmount.
#include "engine/ui/graphic.h"

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace engine::ui {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

/// In templates the image type is the field "imageType" ("type" names the component).
class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";

    /// From SpriteLibrary; nullptr draws a plain rectangle of `color`.
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1.
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    /// Simple images keep the sprite's aspect ratio inside the rectangle.
    bool preserveAspect = false;
    /// Sliced images: false leaves the middle patch out (frames).
    bool fillCenter = true;
    /// Sliced images: borders are the sprite's pixels divided by this.
    float pixelsPerUnitMultiplier = 1.0f;

    void SetSprite(const Sprite* s) { sprite = s; }
    void Populate(UiMeshBuilder& mesh, float groupAlpha) override;
    void Load(const ConfigReader& r, TemplateContext& ctx);

private:
    void PopulateSimple(UiMeshBuilder& mesh, const Color& c);
    void PopulateSliced(UiMeshBuilder& mesh, const Color& c);
    void PopulateFilled(UiMeshBuilder& mesh, const Color& c);
    void AddLocalQuad(UiMeshBuilder& mesh, const Rect& local, const Vector2& f0, const Vector2& f1, const Color& c);
    Vector2 Uv(const Vector2& fraction) const;
};

/// Reads a sprite name from a template field; an unknown name fails naming the field.
void ReadSprite(const ConfigReader& r, const char* field, const Sprite*& sprite);

}  // namespace engine::ui
