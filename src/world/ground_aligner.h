#pragma once
// The ground generator of a match. It lays square tiles on a grid of maxWidth columns as its own
// children and registers each with the world wrapper:
//   - random grounds pick tile templates at random, keeping water tiles out of the 3 x 3 centre
//     block and away from earlier water (Farm, Xmas, Beach and every biome without its own);
//   - the Park adds road pieces read from a road map image over its random ground;
//   - the City lays straight road lines with crossroads and crosswalks, and in every street block
//     of at least 3 x 3 tiles building foundations and a ladder of pedestrian waypoints.
// Tiles measure themselves by their first mesh renderer and are expected to share one footprint
// with their origin at the corner of their base with the smallest x and z.
#include "config/biom.h"
#include "core/game_mode.h"
#include "world/crossroads.h"

#include "engine/assets/prefab.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
class Transform;
}  // namespace engine
class HumanWaypoint;

/// The red channel of a road map image; pixel (x, y) counts y from the bottom row.
struct RoadMap {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> red;
    bool loaded = false;

    /// Loads data/<path>.png; logs the file and the problem and stays empty when it cannot.
    void ReadValue(const engine::ConfigReader& r);
    /// The red value at (x, y), or nothing outside the image.
    int Red(int x, int y) const;
};

class GroundAligner final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "GroundAligner";

    struct FarmZoneSetup {
        std::vector<engine::PrefabRef> prefabs;
        void Read(engine::ConfigReader& r) { r.Field("prefabs", prefabs); }
    };
    using XmasZoneSetup = FarmZoneSetup;
    using BeachZoneSetup = FarmZoneSetup;
    struct ParkZoneSetup {
        std::vector<engine::PrefabRef> prefabs;
        engine::PrefabRef roadPrefab;
        RoadMap roadMap;
        void Read(engine::ConfigReader& r);
    };
    struct CityZoneSetup {
        engine::PrefabRef prefabStreet, prefabRoadNormal, prefabRoadCrosswalk, prefabRoadCrossroads, prefabBasement,
            prefabWaypoint;
        std::int32_t totalRoadLines = 6;
        void Read(engine::ConfigReader& r);
    };

    /// What each created tile was, in creation order (for tools and tests).
    struct TileRecord {
        int index = 0;
        int row = 0;
        int col = 0;
        std::string templatePath;
        /// "ground", "water", "road_normal", "road_crosswalk", "road_crossroads" or "street".
        std::string kind;
        int orientation = 0;
        engine::Vector3 position{0.0f};
        engine::Ref<engine::Transform> transform;
    };

    FarmZoneSetup farmZoneSetup;
    ParkZoneSetup parkZoneSetup;
    CityZoneSetup cityZoneSetup;
    XmasZoneSetup xmasZoneSetup;
    BeachZoneSetup beachZoneSetup;
    std::int32_t tilesTotal = 0;
    std::int32_t maxWidth = 1;
    std::int32_t minWaterDistance = 2;

    // Results.
    engine::Vector3 size{0.0f};
    std::vector<engine::Ref<HumanWaypoint>> humanWaypoints;
    std::vector<std::shared_ptr<Crossroads::BridgeSpecials>> crossroadBridges;
    std::vector<engine::Bounds> foundationsBounds;
    // Details of the last generation.
    std::vector<TileRecord> tiles;
    std::vector<int> xRoads, zRoads;
    std::vector<engine::Vector3> parkRoads;

    /// Clears, then builds the ground of the biome for the current game mode and level.
    void Generate(Biom biom);
    /// Same, with the mode and the end-game flag given (the Park's roads depend on them).
    void Generate(Biom biom, GameMode mode, bool endGame);
    /// Destroys every child at once and empties the result lists (size stays).
    void Clear();

    /// Rows of the grid: the last one is partial when tilesTotal is not a multiple of maxWidth.
    int RowCount() const;
    /// The water-distance test of the random ground against the water tiles placed so far.
    bool WaterDistanceTest(int tile, const std::vector<bool>& water) const;
    /// Sets rotation and the offset that keeps a rotated square tile on its footprint
    /// (orientation 0 to 3, quarter turns about the vertical).
    static void DoOrientation(engine::Transform& tile, const engine::Vector3& measured, int orientation);

    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void GenerateRandomGroundFromPrefabs(const std::vector<engine::PrefabRef>& prefabs, Biom biom);
    void GenerateParkRoads(GameMode mode, bool endGame);
    void GenerateCityBlocks();
    engine::GameObject* CreateTile(const engine::PrefabRef& prefab, int index, int orientation, const char* kind,
                                   Biom biom, engine::Vector3& measured);
    void Register(engine::Transform& t);

    Biom m_biom = Biom::Undefined;
};
