/*
 * Adds up what a frame costs in draw calls. For example, 4 batches, 2 shadow batches and 5 overlay
 * commands make 11 draw calls. The null backend does this count in place of drawing.
 */
#include "engine/render/render_backend.h"

#include "engine/ui/ui_draw_list.h"

namespace engine {

RenderStats CountFrame(const RenderFrame& frame) {
    RenderStats stats;
    stats.passes = static_cast<int>(frame.passes.size());
    for (const CameraPass& pass : frame.passes) {
        stats.batches += static_cast<int>(pass.batches.size());
        for (const DrawBatch& b : pass.batches) stats.instances += b.count;
    }
    stats.drawCalls = stats.batches;
    // Shadow batches count only when an enabled light casts shadows.
    if (frame.light.enabled && frame.light.shadows) stats.drawCalls += static_cast<int>(frame.shadowBatches.size());
    if (frame.overlay) {
        stats.overlayCommands = static_cast<int>(frame.overlay->commands.size());
        stats.drawCalls += stats.overlayCommands;
    }
    return stats;
}

void NullRenderBackend::Render(const RenderFrame& frame) {
    m_stats = CountFrame(frame);
    ++m_frames;
}

}  // namespace engine
