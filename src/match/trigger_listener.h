#pragma once
#include "engine/scene/component.h"

#include <functional>

namespace engine {
class Collider;
}

/// Passes the trigger contacts of its object to callbacks (an eater's mouth); unset ones are skipped.
class TriggerListener : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerListener";

    std::function<void(engine::Collider&)> TriggerEnterCb;
    std::function<void(engine::Collider&)> TriggerExitCb;

    void OnTriggerEnter(engine::Collider& other) override {
        if (TriggerEnterCb) TriggerEnterCb(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (TriggerExitCb) TriggerExitCb(other);
    }
};
