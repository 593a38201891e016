#pragma once
// Anything a city car may have to wait for: a crossroads, or the car in front of it. Cars react
// to trigger colliders tagged TAG_TRAFFIC and ask the CarTraffic above the trigger whether they
// may pass; when they may not, they wait for its OnTrafficStateSet.
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

class CarTraffic : public engine::Behaviour {
public:
    static constexpr const char* TAG_TRAFFIC = "Traffic";

    /// Raised whenever the state a waiting car depends on may have changed.
    virtual engine::Event<>& OnTrafficStateSet() = 0;
    /// Whether a car that reached `trigger` may drive on.
    virtual bool CanTheCarPass(const engine::Collider& trigger) const = 0;
};
