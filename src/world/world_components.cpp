/*
 * Reserves slots for the world's layers and registers its components, in that order, so that both
 * are in place before a template needs them.
 */
#include "world/world_components.h"

#include "engine/assets/prefab.h"
#include "engine/scene/layers.h"
#include "world/biome_tint.h"
#include "world/car_city.h"
#include "world/crossroads.h"
#include "world/ground_aligner.h"
#include "world/human_waypoint.h"
#include "world/lights_city.h"
#include "world/sceneries.h"
#include "world/spawn_obstacle.h"
#include "world/spawn_special.h"
#include "world/world_twister.h"

#include <initializer_list>

namespace {

// A name that already has a slot keeps it. Otherwise the preferred slot is used if unnamed, or
// else the first unnamed one from 8 up: with 20 taken, "CityRoads" tries 8, then 9, and so on.
// When no slot is free the layer stays undefined and nothing is reported.
void DefineLayer(const char* name, int preferred) {
    if (engine::Layers::NameToLayer(name) >= 0) return;
    if (engine::Layers::LayerToName(preferred).empty()) {
        engine::Layers::Define(preferred, name);
        return;
    }
    for (int i = 8; i < engine::Layers::kCount; ++i) {
        if (engine::Layers::LayerToName(i).empty()) {
            engine::Layers::Define(i, name);
            return;
        }
    }
}

}  // namespace

void DefineWorldLayers() {
    DefineLayer("CityRoads", 20);
    DefineLayer("CityFoundation", 21);
}

void RegisterWorldComponents() {
    DefineWorldLayers();
    engine::RegisterComponent<GroundAligner>();
    engine::RegisterComponent<WorldTwister>();
    engine::RegisterComponent<Crossroads>();
    engine::RegisterComponent<CarCity>();
    engine::RegisterComponent<LightsCity>();
    engine::RegisterComponent<HumanWaypoint>();
    engine::RegisterComponent<SpawnObstacle>();
    engine::RegisterComponent<SpawnSpecial>();
    engine::RegisterComponent<Sceneries>();
    engine::RegisterComponent<BiomeTint>();
}
