#pragma once
// The skinnable look of a pig: the mesh slots of its model by part type, and this body's look of
// every skin of the catalogue, in skin-index order. A skin gives slots a mesh and a colour and
// may add extra objects (hats, glasses, capes) built from primitive parts; extra objects attached
// to a part ("attach": "Head") follow it. A slot names a part of the Model on the same object;
// the renderer behind it is found when asked for, because the model builds its parts when it
// wakes. Extra objects are built the first time their skin is worn, so a body pays only for the
// skins it shows.
//
//   { "type": "BodyView", "parts": [ { "type": "Main", "part": "Body" }, { "type": "Head", "part": "Head" } ],
//     "skins": [ { "parts": [ { "type": "Main", "color": "#F4A6B5" } ],
//                  "addObjects": [ { "attach": "Head", "parts": [ <Model parts, in the model's space> ] } ] } ] }
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
class GameObject;
class MeshRenderer;
class TemplateContext;
}  // namespace engine

class BodyView : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BodyView";

    enum class PartType : int {
        Unknown = 0,
        Main = 1,
        Head = 2,
        LegFrontLeft = 3,
        LegFrontRight = 4,
        LegRearLeft = 5,
        LegRearRight = 6,
        Special = 7,
    };

    struct BodyPartObject {
        PartType type = PartType::Unknown;
        /// Name of the model part that is this slot.
        std::string part;
    };

    struct Skin {
        struct BodyPartSetup {
            PartType type = PartType::Unknown;
            std::optional<engine::PrimitiveType> mesh;
            std::optional<engine::Color> color;
        };
        struct AddObject {
            /// The model part it follows; empty: the body itself.
            std::string attach;
            std::vector<engine::Model::Part> parts;
        };
        std::vector<BodyPartSetup> parts;
        std::vector<AddObject> addObjects;
    };

    std::vector<BodyPartObject> parts;
    std::vector<Skin> skins;
    std::int32_t currentSkinIndex = 0;

    /// The renderer of the first slot of that type, or nullptr.
    engine::MeshRenderer* MeshFilter(PartType type) const;

    /// Dresses the body in skin currentSkinIndex; an index outside the skins changes nothing.
    void ApplyCurrentSkin();
    /// A random skin other than the player's applied one (bots).
    void ApplyRandomNonPlayerSkin();
    /// The extra objects built so far for a skin (shown only while it is worn).
    std::vector<engine::GameObject*> AddedObjects(std::int32_t skinIndex) const;

    /// Fields: "parts": [{ "type": name or number, "part": model part name }], "skins" (above),
    /// "currentSkinIndex". An unknown type name is a load error naming the field; a skin list
    /// shorter than the catalogue is a load error naming the template.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void BuildAddObjects(std::int32_t skinIndex);
    /// Built extra objects per skin, once built.
    std::vector<std::optional<std::vector<engine::Ref<engine::GameObject>>>> m_added;
};
