/*
 * Links waypoints into a network and picks where a pedestrian goes next. RandomDestination first
 * asks BridgeDirection whether a crossing is open, which depends on the current phase of the
 * nearest crossroads, and otherwise chooses among the connected neighbours. The crossroads is
 * looked up lazily and kept in m_crossroads, so later calls skip the scene search.
 */
#include "world/human_waypoint.h"

#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

#include <algorithm>

// Nothing checks for an existing link. Connecting the same pair twice stores it twice and doubles
// the chance of that neighbour being drawn, so call it once per pair.
void HumanWaypoint::Connect(HumanWaypoint& other) {
    connectedWaypoints.emplace_back(&other);
    other.connectedWaypoints.emplace_back(this);
}

Crossroads::Bridge HumanWaypoint::BridgeDirection() {
    if (BridgeProperties == Crossroads::Bridge::None) return Crossroads::Bridge::None;
    if (!m_crossroads) {
        const engine::Vector3 here = transform().position();
        std::vector<Crossroads*> all = scene().FindObjectsOfType<Crossroads>();
        // Squared distances sort in the same order as real ones and save the square root.
        auto sqr = [&](const Crossroads* c) {
            const engine::Vector3 d = c->transform().position() - here;
            return glm::dot(d, d);
        };
        // The stable sort settles ties: of two crossroads equally far away, the one found first in
        // the scene wins.
        std::stable_sort(all.begin(), all.end(),
                         [&](const Crossroads* a, const Crossroads* b) { return sqr(a) < sqr(b); });
        if (!all.empty()) m_crossroads = all.front();
    }
    const Crossroads* crossroads = m_crossroads.Get();
    if (!crossroads) return Crossroads::Bridge::None;
    // Bits survive when both sides have them: a corner with Left and Forward, at a crossroads
    // whose phase opens Forward and Back, yields Forward.
    return BridgeProperties & crossroads->BridgeState();
}

engine::Vector3 HumanWaypoint::RandomDestination() {
    const engine::Vector3 here = transform().position();
    // The random number is drawn only when a crossing is open; then about half of the pedestrians
    // cross and the rest stay on the block.
    if (BridgeDirection() != Crossroads::Bridge::None && engine::Random::Value() < 0.5f) {
        engine::Vector3 direction = engine::Vec3::forward;
        switch (BridgeDirection()) {
            case Crossroads::Bridge::Left:
                direction = engine::Vec3::left;
                break;
            case Crossroads::Bridge::Right:
                direction = engine::Vec3::right;
                break;
            case Crossroads::Bridge::Back:
                direction = engine::Vec3::back;
                break;
            default:  // Forward, or several directions open at once
                break;
        }
        return here + direction * CROSSING_DISTANCE;
    }
    std::vector<HumanWaypoint*> neighbours;
    for (const auto& ref : connectedWaypoints)
        if (HumanWaypoint* w = ref.Get()) neighbours.push_back(w);
    if (neighbours.empty()) return here;
    HumanWaypoint* next =
        neighbours[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(neighbours.size())))];
    // The offset is flattened after scaling, so the destination lies within 2 units of the
    // neighbour horizontally and keeps its height.
    engine::Vector3 spread = engine::Random::InsideUnitSphere() * 2.0f;
    spread.y = 0.0f;
    return next->transform().position() + spread;
}

void HumanWaypoint::Load(const engine::ConfigReader& r, engine::TemplateContext&) {
    r.Field("BridgeProperties", BridgeProperties);
}
