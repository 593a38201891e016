/*
 * Turns a list of parts into a small tree of objects with mesh renderers. Load reads and checks
 * the list, Awake builds it unless that has been done, and Build replaces the earlier objects with
 * new ones. The m_built list links part names to their transforms and renderers, and the lookup
 * and colour functions work from it, so they find nothing before Build has run.
 */
#include "engine/render/model.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void ReadModelPart(const ConfigReader& r, Model::Part& part) {
    if (!r.node().is_object()) r.Fail("expected an object");
    r.Field("name", part.name);
    r.Field("parent", part.parent);
    std::string mesh = "box";
    r.Required("mesh", mesh);
    const auto type = Primitives::Parse(mesh);
    if (!type) r.Fail(r.path() + ".mesh", "unknown mesh '" + mesh + "'");
    part.mesh = *type;
    r.Field("color", part.color);
    r.Field("emission", part.emission);
    r.Field("position", part.position);
    r.Field("rotation", part.rotation);
    // A single number scales all axes alike: 2 becomes (2, 2, 2).
    if (r.Has("scale") && r.node().at("scale").is_number()) {
        float uniform = 1.0f;
        r.Field("scale", uniform);
        part.scale = Vector3(uniform);
    } else {
        r.Field("scale", part.scale);
    }
    // Set only when given, because its presence alone makes Build create a separate pivot object.
    if (r.Has("pivot")) {
        Vector3 pivot{0.0f};
        r.Field("pivot", pivot);
        part.pivot = pivot;
    }
    r.Field("castShadows", part.castShadows);
    r.Field("unlit", part.unlit);
}

void Model::Load(const ConfigReader& r, TemplateContext&) {
    if (!r.Has("parts")) return;
    const nlohmann::json& list = r.node().at("parts");
    const std::string where = r.FieldPath("parts");
    if (!list.is_array()) r.Fail(where, "expected an array of parts");
    // The new list replaces the old one, whereas a template without "parts" leaves it as it was.
    parts.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        ConfigReader item(list[i], r.file(), where + "[" + std::to_string(i) + "]");
        Part part;
        ReadModelPart(item, part);
        item.CheckUnknownFields();
        if (!part.parent.empty()) {
            // Build looks for a parent among the parts already built, so it must come first in the
            // list. This also rules out cycles and a part naming itself.
            const bool known =
                std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.name == part.parent; });
            if (!known) item.Fail(item.path() + ".parent", "no earlier part is named '" + part.parent + "'");
        }
        parts.push_back(std::move(part));
    }
}

void Model::Awake() {
    if (!m_isBuilt) Build();
}

void Model::Build() {
    // Skips parts whose object has already gone.
    for (Built& b : m_built)
        if (b.pivot) scene().DestroyImmediate(b.pivot->gameObject());
    m_built.clear();
    m_isBuilt = true;

    // A part gets a pivot object when it asks for one or when another part hangs from it. The
    // mesh's rotation and scale then sit on a child object, so they don't turn or stretch the
    // attached parts.
    std::vector<bool> needsPivot(parts.size(), false);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].pivot) needsPivot[i] = true;
        for (const Part& other : parts)
            if (!parts[i].name.empty() && other.parent == parts[i].name) needsPivot[i] = true;
    }

    Transform& root = transform();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        const std::string name = part.name.empty() ? "Part" + std::to_string(i) : part.name;
        // Parts are placed in the model's space first, then moved under their parent part, keeping
        // where they are.
        GameObject& object = scene().CreateGameObject(name, &root);
        object.layer = gameObject().layer;
        Transform& t = object.transform();
        GameObject* meshObject = &object;
        if (needsPivot[i]) {
            // With position (0, 1, 0) and pivot (0, 1.5, 0), the object sits at 1.5 and the mesh
            // at -0.5 below it, so the mesh is still at height 1 but turns about 1.5. Without a
            // pivot the offset is zero.
            const Vector3 pivot = part.pivot.value_or(part.position);
            t.SetLocalPosition(pivot);
            GameObject& child = scene().CreateGameObject(name + "Mesh", &t);
            child.layer = object.layer;
            child.transform().SetLocalPosition(part.position - pivot);
            child.transform().SetLocalRotation(part.rotation);
            child.transform().SetLocalScale(part.scale);
            meshObject = &child;
        } else {
            t.SetLocalPosition(part.position);
            t.SetLocalRotation(part.rotation);
            t.SetLocalScale(part.scale);
        }
        if (!part.parent.empty()) {
            for (const Built& b : m_built) {
                if (b.name == part.parent && b.pivot) {
                    // Passing true keeps the part where it was placed in model space; if names
                    // repeat, the first match becomes the parent.
                    t.SetParent(b.pivot.Get(), true);
                    break;
                }
            }
        }
        MeshRenderer& renderer = meshObject->AddComponent<MeshRenderer>();
        renderer.mesh = Primitives::Get(part.mesh);
        renderer.material.color = part.color;
        renderer.material.emission = part.emission;
        renderer.material.unlit = part.unlit;
        renderer.castShadows = part.castShadows;
        // Stores the generated name too, so an unnamed fourth part can be found as "Part3".
        m_built.push_back({name, Ref<Transform>(t), Ref<MeshRenderer>(renderer)});
    }
}

Transform* Model::FindPart(const std::string& name) const {
    for (const Built& b : m_built)
        if (b.name == name) return b.pivot.Get();
    return nullptr;
}

std::vector<MeshRenderer*> Model::renderers() const {
    std::vector<MeshRenderer*> out;
    for (const Built& b : m_built)
        if (MeshRenderer* r = b.renderer.Get()) out.push_back(r);
    return out;
}

void Model::SetColor(const Color& color, const std::string& partName) {
    // An empty name recolours every part, and a repeated name all its matches. Only the live
    // materials change, so another Build brings back the colours in parts.
    for (const Built& b : m_built)
        if (MeshRenderer* r = b.renderer.Get(); r && (partName.empty() || b.name == partName))
            r->material.color = color;
}

}  // namespace engine
