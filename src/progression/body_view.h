#pragma once
// The skinnable look of a pig: the mesh slots of its model by part type. A slot names a part of
// the Model on the same object; the renderer behind it is found when first asked for, because the
// model builds its parts when it wakes. Applying skins comes with the skins.
//
//   { "type": "BodyView", "parts": [ { "type": "Main", "part": "Body" }, { "type": "Head", "part": "Head" } ] }
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace engine {
class ConfigReader;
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

    std::vector<BodyPartObject> parts;

    /// The renderer of the first slot of that type, or nullptr.
    engine::MeshRenderer* MeshFilter(PartType type) const;

    /// Fields: "parts": [{ "type": name or number, "part": model part name }]. An unknown type
    /// name is a load error naming the field.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
