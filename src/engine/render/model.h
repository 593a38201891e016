#pragma once
// A look built from primitive parts listed in a template:
//
//   { "type": "Model", "parts": [
//       { "name": "Body", "mesh": "sphere", "color": "#F4A6B5", "position": [0, 0.6, 0], "scale": [1, 0.9, 1.3] },
//       { "name": "LegFL", "parent": "Body", "mesh": "cylinder", "color": "#E88FA0",
//         "position": [0.3, 0.2, 0.4], "pivot": [0.3, 0.4, 0.4], "scale": [0.2, 0.4, 0.2] } ] }
//
// Positions, rotations (Euler degrees) and pivots are in the model's own space. Each part becomes a
// child object named after it with a MeshRenderer. A part that has a pivot, or that other parts
// name as their "parent", gets an unscaled object at its pivot (so it can be turned around it
// and its children do not inherit its scale) with the mesh on a child "<name>Mesh".
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class ConfigReader;
class GameObject;
class MeshRenderer;
class TemplateContext;

class Model final : public Behaviour {
public:
    static constexpr const char* kTypeName = "Model";

    struct Part {
        std::string name;
        std::string parent;
        PrimitiveType mesh = PrimitiveType::Box;
        Color color = Color::White();
        Color emission = Color::Black();
        Vector3 position{0.0f};
        Quaternion rotation = kIdentityRotation;
        Vector3 scale{1.0f};
        std::optional<Vector3> pivot;
        bool castShadows = true;
        bool unlit = false;
    };

    std::vector<Part> parts;

    void Load(const ConfigReader& r, TemplateContext& ctx);
    /// Builds the parts (again: earlier built parts are destroyed first). Awake does it once.
    void Build();
    /// The object of a part by name (its pivot object when it has one), or nullptr.
    Transform* FindPart(const std::string& name) const;
    /// Every renderer the model built, in part order.
    std::vector<MeshRenderer*> renderers() const;
    /// Sets the colour of every part, or of the named part only.
    void SetColor(const Color& color, const std::string& partName = {});

    void Awake() override;

private:
    struct Built {
        std::string name;
        Ref<Transform> pivot;
        Ref<MeshRenderer> renderer;
    };
    std::vector<Built> m_built;
    bool m_isBuilt = false;
};

/// Reads one part record (also used by code that builds looks from JSON).
void ReadModelPart(const ConfigReader& r, Model::Part& part);

}  // namespace engine
