/*
 * Gathers the registration of the rendering components into one call; extending the set means
 * including the new type's header here and adding its line to the function below.
 */
#include "engine/render/render_components.h"

#include "engine/assets/prefab.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"

namespace engine {

void RegisterRenderComponents() {
    RegisterComponent<Camera>();
    RegisterComponent<Light>();
    RegisterComponent<RenderSettings>();
    RegisterComponent<MeshRenderer>();
    RegisterComponent<Model>();
    RegisterComponent<Animator>();
    RegisterComponent<ParticleSystem>();
}

}  // namespace engine
