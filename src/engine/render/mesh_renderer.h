#pragma once
// Draws a mesh with a material at its object's transform. Renderers register with the scene's
// Renderer while they are active, so drawing never walks the object tree.
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <cstddef>

namespace engine {

class ConfigReader;
class TemplateContext;

class MeshRenderer final : public Behaviour {
public:
    static constexpr const char* kTypeName = "MeshRenderer";

    MeshPtr mesh;
    Material material;
    bool castShadows = true;

    /// Template fields: "mesh" (a primitive name), "color", "emission", "unlit", "transparent", "castShadows".
    void Load(const ConfigReader& r, TemplateContext& ctx);
    /// World-space box around the mesh (empty at the position when there is no mesh).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    std::size_t m_slot = static_cast<std::size_t>(-1);
};

}  // namespace engine
