#pragma once
// The scene's renderer (a SceneService on the Render phase). Each frame it culls the registered
// mesh renderers and particle systems against every enabled camera, groups what is visible by
// mesh and material kind into instance lists (one draw call each), fits the light's shadow map
// around the main camera's view, adds the UI overlay, and hands the frame to its backend.
//
// The backend is the null one until the app installs a real one (backends/gl UseGlRenderer).
// The UI toolkit supplies its draw list through SetOverlaySource, so this library does not
// depend on it.
#include "engine/render/light.h"
#include "engine/render/render_backend.h"
#include "engine/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

class Renderer final : public SceneService {
public:
    explicit Renderer(Scene& scene);
    ~Renderer() override;

    /// The backend renderers made from now on start with (nullptr: a null backend that is handed
    /// nothing, so a headless run does no drawing work). Held weakly:
    /// it lives as long as a renderer uses it.
    static void SetDefaultBackend(std::shared_ptr<RenderBackend> backend);
    static std::shared_ptr<RenderBackend> DefaultBackend();

    /// nullptr: the null backend that is handed nothing.
    void SetBackend(std::shared_ptr<RenderBackend> backend);
    RenderBackend& backend() const { return *m_backend; }
    /// Whether frames are built and drawn (false with the null backend of a headless run).
    bool drawsFrames() const { return m_backend->WantsFrames(); }

    /// Called once per frame during rendering; may return nullptr for no overlay.
    void SetOverlaySource(std::function<const ui::UiDrawList*()> source) { m_overlaySource = std::move(source); }

    RenderEnvironment environment;

    /// Builds the frame and hands it to the backend (the Render phase does this).
    void RenderNow();
    /// The frame last handed to the backend (its batch pointers are valid until the next one).
    const RenderFrame& lastFrame() const { return m_frame; }
    const RenderStats& lastStats() const { return m_backend->lastStats(); }

    /// Writes the last rendered frame as a PNG. Valid between the Render phase and Present
    /// (Runtime::onFrameEnd). Returns false, logging why, when there are no pixels or the file
    /// cannot be written.
    bool Screenshot(const std::string& path);

    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    /// The first enabled light, or nullptr.
    Light* mainLight() const { return m_lights.empty() ? nullptr : m_lights.front(); }
    std::size_t meshRendererCount() const { return m_meshRenderers.size(); }

    void AddMeshRenderer(MeshRenderer& renderer);
    void RemoveMeshRenderer(MeshRenderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);

    void OnFramePhase(FramePhase phase) override;
    void OnSceneClosing() override;

private:
    struct BatchKey {
        std::uint32_t mesh;
        std::uint32_t texture;
        std::uint8_t flags;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& k) const noexcept {
            return (std::size_t(k.mesh) * 0x9E3779B97F4A7C15ull) ^ (std::size_t(k.texture) << 8) ^ k.flags;
        }
    };
    struct BatchBuilder {
        std::unordered_map<BatchKey, std::size_t, BatchKeyHash> index;
        struct Entry {
            DrawBatch batch;
            std::vector<DrawInstance> instances;
        };
        std::vector<Entry> entries;
        std::size_t used = 0;
        void Reset();
        std::vector<DrawInstance>& For(const Mesh& mesh, const Material& material, bool castShadows);
        void Emit(std::vector<DrawBatch>& out);
    };

    void BuildPass(const Camera& camera, const Light* shadowLight, BatchBuilder& builder, CameraPass& pass);
    /// The light's shadow matrix around the camera's view between two view depths.
    void FitShadow(const Camera& camera, const Light& light, float nearDepth, float farDepth);

    Scene& m_scene;
    std::shared_ptr<RenderBackend> m_backend;
    std::function<const ui::UiDrawList*()> m_overlaySource;
    std::vector<MeshRenderer*> m_meshRenderers;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<ParticleSystem*> m_particles;
    std::vector<BatchBuilder> m_builders;
    BatchBuilder m_shadowBuilder;
    std::vector<Bounds> m_boxes;  // world boxes of m_meshRenderers in the shadow pass
    RenderFrame m_frame;
};

}  // namespace engine
