#pragma once
// `--screenshot FILE --frames N`: saves frame N of a run as a PNG, between its rendering and
// its Present.
#include "engine/core/event.h"

#include <memory>
#include <string>

namespace engine {

class Runtime;

class ScreenshotAtFrame {
public:
    /// frame counts from 1, as Runtime::onFrameEnd does. Keep the object alive for the run.
    ScreenshotAtFrame(Runtime& runtime, std::string path, long frame);

    bool done() const { return m_state->done; }
    /// The PNG was written (false when not yet done or when it failed; the log says why).
    bool succeeded() const { return m_state->ok; }

private:
    struct State {
        bool done = false;
        bool ok = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    Subscription m_subscription;
};

}  // namespace engine
