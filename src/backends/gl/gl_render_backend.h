#pragma once
// The OpenGL 3.3 core backend: instanced batches lit by one directional light with half-Lambert
// shading and a PCF-filtered shadow map, colours lit in linear space and shown as sRGB, then the
// UI overlay on top (alpha blended, no depth, clip rectangles as scissors). It draws into the
// current GL context's default framebuffer; create it once the window's context exists.
#include "engine/render/render_backend.h"

#include <memory>

namespace engine {

class Scene;

/// nullptr (and a logged reason) when there is no usable GL 3.3 context or a shader fails.
std::shared_ptr<RenderBackend> CreateGlRenderBackend();

/// Makes the GL backend the default for new renderers and the scene's renderer. Returns false,
/// leaving the null backend, when no GL backend can be made.
bool UseGlRenderer(Scene& scene);

}  // namespace engine
