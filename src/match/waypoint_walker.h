#pragma once
// The waypoint reaction of a food that walks between the ground's pedestrian waypoints: on
// reaching one it heads for a neighbour. Only such walkers carry it, so the other foods hear no
// triggers and the physics makes no trigger pairs for them.
#include "engine/scene/component.h"

class WaypointWalker final : public engine::Component {
public:
    static constexpr const char* kTypeName = "WaypointWalker";

    void OnTriggerEnter(engine::Collider& other) override;
};
