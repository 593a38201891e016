/*
 * Sends a walking food onward from a waypoint it touches by giving its navigation agent a random
 * destination of that waypoint.
 */
#include "match/waypoint_walker.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "match/food_object.h"
#include "world/human_waypoint.h"

void WaypointWalker::OnTriggerEnter(engine::Collider& other) {
    const FoodObject* food = GetComponent<FoodObject>();
    // Requires waypoint mode, so a food that has left it ignores waypoints.
    if (!food || !food->isNavigatingByWaypoins || !other.CompareTag(FoodObject::TAG_WAYPOINT)) return;
    engine::NavMeshAgent* agent = food->navAgent.Get();
    if (!agent) return;
    if (HumanWaypoint* waypoint = other.GetComponent<HumanWaypoint>()) agent->SetDestination(waypoint->RandomDestination());
}
