#pragma once
// What the Renderer hands to a graphics backend each frame: one pass per camera with its batches
// of instances (one draw call each), the light and its shadow matrix, the environment, and the
// UI overlay. The null backend only counts; backends/gl draws.
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace ui {
struct UiDrawList;
}

/// One instance: world matrix plus the material colours (sRGB, straight alpha).
struct DrawInstance {
    Matrix4x4 model{1.0f};
    Color color;
    Color emission = Color::Black();
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool castShadows = true;
    const DrawInstance* instances = nullptr;
    std::size_t count = 0;
};

struct CameraPass {
    Matrix4x4 view{1.0f};        // right-handed, camera looking down -z (what GL expects)
    Matrix4x4 projection{1.0f};  // clip depth -1..1
    Vector3 position{0.0f};
    /// Pixels, origin bottom-left.
    Rect viewport;
    bool clear = true;
    /// Drawn after the UI overlay; such passes come last in the frame.
    bool overUi = false;
    Color clearColor;
    std::vector<DrawBatch> batches;  // opaque first, then transparent
};

struct LightData {
    bool enabled = false;
    /// The direction the light travels (world space, unit length).
    Vector3 direction{0.0f, -1.0f, 0.0f};
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = false;
    float shadowStrength = 0.8f;
    /// World to the shadow map's clip space (only with shadows).
    Matrix4x4 shadowViewProjection{1.0f};
};

struct EnvironmentData {
    Color skyColor;
    Color ambientSky;
    Color ambientGround;
};

struct RenderFrame {
    Vector2Int size{0};
    std::vector<CameraPass> passes;
    LightData light;
    EnvironmentData environment;
    /// Shadow casters: every visible-to-the-light batch of the first pass, drawn into the map.
    std::vector<DrawBatch> shadowBatches;
    const ui::UiDrawList* overlay = nullptr;
};

struct RenderStats {
    int passes = 0;
    int batches = 0;
    int drawCalls = 0;
    std::size_t instances = 0;
    int overlayCommands = 0;
};

/// An RGBA8 image, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string name() const = 0;
    /// Draws a frame into the current target (the window's back buffer).
    virtual void Render(const RenderFrame& frame) = 0;
    /// The last rendered frame's pixels; false when there are none (no GPU).
    virtual bool ReadPixels(Image& out) = 0;
    /// False when the backend does nothing with a frame's contents: the renderer then builds no
    /// passes (no culling, no batching) and only tells it that a frame went by.
    virtual bool WantsFrames() const { return true; }
    /// A frame went by without being built (see WantsFrames).
    virtual void SkipFrame() {}
    /// Counts of the last Render call.
    const RenderStats& lastStats() const { return m_stats; }

protected:
    RenderStats m_stats;
};

/// Keeps no pixels. Counting, it is handed every frame and counts what it would draw (tests and
/// benchmarks of the renderer); not counting (what a headless run gets), nothing is built for it.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(bool counting = true) : m_counting(counting) {}
    std::string name() const override { return "null"; }
    void Render(const RenderFrame& frame) override;
    bool ReadPixels(Image&) override { return false; }
    bool WantsFrames() const override { return m_counting; }
    void SkipFrame() override { ++m_frames; }
    long framesRendered() const { return m_frames; }

private:
    bool m_counting = true;
    long m_frames = 0;
};

/// The counts a frame costs: every batch is one draw call, shadow casters one more each.
RenderStats CountFrame(const RenderFrame& frame);

}  // namespace engine
