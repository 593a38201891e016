#pragma once
// A node of the pedestrian network around a city block. A pedestrian that reaches it asks for its
// next destination: a point near a neighbour, or, from a block corner whose crossing the nearest
// crossroads has open, a point 50 units across the road.
#include "world/crossroads.h"

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

class HumanWaypoint final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HumanWaypoint";
    static constexpr float CROSSING_DISTANCE = 50.0f;

    std::vector<engine::Ref<HumanWaypoint>> connectedWaypoints;
    Crossroads::Bridge BridgeProperties = Crossroads::Bridge::None;

    /// Links both ways.
    void Connect(HumanWaypoint& other);
    /// The crossing directions open from here now: BridgeProperties masked by the phase of the
    /// nearest crossroads (found once, on first need); None without a crossroads.
    Crossroads::Bridge BridgeDirection();
    /// The next destination of a pedestrian standing here. A waypoint without neighbours (the
    /// generator never builds one) sends it nowhere: its own position.
    engine::Vector3 RandomDestination();

    Crossroads* cachedCrossroads() const { return m_crossroads.Get(); }

    /// Fields: BridgeProperties.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Ref<Crossroads> m_crossroads;
};
