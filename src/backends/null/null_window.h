#pragma once
#include "engine/runtime/window_backend.h"

namespace engine {

/// No window and no events: headless runs and tests. The size is what the screen would be.
class NullWindow final : public WindowBackend {
public:
    explicit NullWindow(Vector2Int size = {540, 960}) : m_size(size) {}
    WindowEvents PumpEvents() override { return {}; }
    Vector2Int drawableSize() const override { return m_size; }

private:
    Vector2Int m_size;
};

}  // namespace engine
