/*
 * Loads a mesh renderer from a template, works out its world box and keeps it registered with the
 * scene's Renderer while enabled. Meshes come from the shared primitive cache, while the material
 * belongs to each renderer.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void MeshRenderer::Load(const ConfigReader& r, TemplateContext&) {
    if (r.Has("mesh")) {
        std::string name;
        r.Field("mesh", name);
        const auto type = Primitives::Parse(name);
        // Fail must not return here, since the next line dereferences type.
        if (!type) r.Fail(r.FieldPath("mesh"), "unknown mesh '" + name + "'");
        mesh = Primitives::Get(*type);
    }
    r.Field("color", material.color);
    r.Field("emission", material.emission);
    r.Field("unlit", material.unlit);
    // Starts from the current blend mode, so if Field leaves the flag alone the same mode is
    // written back.
    bool transparent = material.blend == BlendMode::Transparent;
    r.Field("transparent", transparent);
    material.blend = transparent ? BlendMode::Transparent : BlendMode::Opaque;
    r.Field("castShadows", castShadows);
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return Bounds(transform().position(), Vec3::zero);
    return TransformBounds(transform().localToWorldMatrix(), mesh->bounds());
}

void MeshRenderer::OnEnable() { scene().Service<Renderer>().AddMeshRenderer(*this); }
void MeshRenderer::OnDisable() {
    // Null means there is no Renderer left to unregister from.
    if (Renderer* renderer = scene().FindService<Renderer>()) renderer->RemoveMeshRenderer(*this);
}

}  // namespace engine
