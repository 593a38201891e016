/*
 * Waits on the runtime's end-of-frame event and, when the chosen frame comes, has the scene's
 * Renderer write the PNG once and keeps the result.
 */
#include "engine/render/screenshot_at_frame.h"

#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"

namespace engine {

ScreenshotAtFrame::ScreenshotAtFrame(Runtime& runtime, std::string path, long frame) {
    Runtime* owner = &runtime;
    // The callback holds its own reference to the state, not to this object.
    m_subscription = runtime.onFrameEnd.Subscribe([state = m_state, owner, path, frame](long index) {
        if (state->done || index != frame) return;
        state->done = true;
        state->ok = owner->scene().Service<Renderer>().Screenshot(path);
    });
}

}  // namespace engine
