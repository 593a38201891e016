#pragma once

namespace engine {

/// Registers Camera, Light, RenderSettings, MeshRenderer, Model, Animator and ParticleSystem for
/// templates. Safe to call more than once.
void RegisterRenderComponents();

}  // namespace engine
