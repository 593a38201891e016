#pragma once

/// Names the physics layers of the world ("CityRoads", "CityFoundation") in free slots, unless
/// they are named already. Templates that use them need this first. Safe to call more than once.
void DefineWorldLayers();

/// Defines the world layers and registers the world's components for templates: GroundAligner,
/// WorldTwister, Crossroads, CarCity, LightsCity, HumanWaypoint, SpawnObstacle, SpawnSpecial,
/// Sceneries, BiomeTint. Safe to call more than once.
void RegisterWorldComponents();
