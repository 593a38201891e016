/*
 * Builds one ground in a temporary scene and writes what the generator recorded as a single JSON
 * object. DumpGround parses the biome name, makes its own scene active, seeds the global random
 * generator, lets BuildGround do the work and hands the resulting GroundAligner to Describe.
 * Describe reads the public result fields, so it has to run after generation and while that scene
 * is still alive. Errors go to stderr and into the return code, which keeps `out` free of
 * everything but JSON.
 */
#include "world/ground_dump.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "world/ground_aligner.h"
#include "world/ground_scene.h"
#include "world/human_waypoint.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <unordered_map>

namespace {

using Json = nlohmann::ordered_json;

// The order must follow the numeric values of Biom: ParseBiom casts an index into this array to
// the enum and BiomName indexes it with the enum. "City" stands at index 3, so it parses to the
// member whose value is 3.
constexpr std::string_view kBiomNames[] = {"Undefined", "Farm", "Park", "City", "Xmas", "Beach", "Suburban"};

Json Vec(const engine::Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// ordered_json keeps keys in insertion order, so the order of the assignments below is the order
// of the printed fields.
Json Describe(const GroundAligner& ground) {
    Json out;
    out["size"] = Vec(ground.size);
    out["maxWidth"] = ground.maxWidth;
    out["tilesTotal"] = ground.tilesTotal;
    out["minWaterDistance"] = ground.minWaterDistance;
    out["totalRoadLines"] = ground.cityZoneSetup.totalRoadLines;
    Json tiles = Json::array();
    for (const GroundAligner::TileRecord& t : ground.tiles)
        tiles.push_back({{"index", t.index},
                         {"row", t.row},
                         {"col", t.col},
                         {"template", t.templatePath},
                         {"kind", t.kind},
                         {"orientation", t.orientation},
                         {"position", Vec(t.position)}});
    out["tiles"] = std::move(tiles);
    out["xRoads"] = ground.xRoads;
    out["zRoads"] = ground.zRoads;
    Json foundations = Json::array();
    for (const engine::Bounds& b : ground.foundationsBounds)
        foundations.push_back({{"min", Vec(b.min())}, {"max", Vec(b.max())}});
    out["foundations"] = std::move(foundations);
    // Pointers mean nothing in a dump, so connections are written as positions in
    // ground.humanWaypoints. This map is filled completely before the loop below, because a
    // waypoint may be connected to one that comes later in the list.
    std::unordered_map<const HumanWaypoint*, int> indexOf;
    for (std::size_t i = 0; i < ground.humanWaypoints.size(); ++i)
        if (const HumanWaypoint* w = ground.humanWaypoints[i].Get()) indexOf[w] = static_cast<int>(i);
    Json waypoints = Json::array();
    for (const auto& ref : ground.humanWaypoints) {
        const HumanWaypoint* w = ref.Get();
        if (!w) continue;
        // A neighbour that is missing from the map is left out. Since Connect links both ways, a
        // connection normally shows up under both of its ends.
        Json connected = Json::array();
        for (const auto& other : w->connectedWaypoints)
            if (auto it = indexOf.find(other.Get()); it != indexOf.end()) connected.push_back(it->second);
        waypoints.push_back({{"position", Vec(w->transform().position())},
                             {"bridgeProperties", static_cast<int>(w->BridgeProperties)},
                             {"connected", std::move(connected)}});
    }
    out["waypoints"] = std::move(waypoints);
    Json crossings = Json::array();
    for (const auto& special : ground.crossroadBridges) {
        if (!special) continue;
        // A crossing whose lights transform is gone still gets an entry, with null as its
        // position.
        const engine::Transform* lights = special->lightsTransform.Get();
        crossings.push_back({{"bridge", static_cast<int>(special->bridge)},
                             {"lightsPosition", lights ? Vec(lights->position()) : Json(nullptr)}});
    }
    out["crossings"] = std::move(crossings);
    Json parkRoads = Json::array();
    for (const engine::Vector3& p : ground.parkRoads) parkRoads.push_back(Vec(p));
    out["parkRoads"] = std::move(parkRoads);
    return out;
}

}  // namespace

std::optional<Biom> ParseBiom(std::string_view name) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    // "undefined" is a successful match too and yields Biom::Undefined, so a caller that needs a
    // real ground must reject it, as DumpGround does.
    for (std::size_t i = 0; i < std::size(kBiomNames); ++i)
        if (lower(kBiomNames[i]) == lower(name)) return static_cast<Biom>(i);
    return std::nullopt;
}

std::string_view BiomName(Biom biom) {
    // The cast to an unsigned type turns a negative value into a huge one, so the single
    // upper-bound test below covers both ends.
    const auto i = static_cast<std::size_t>(biom);
    return i < std::size(kBiomNames) ? kBiomNames[i] : kBiomNames[0];
}

const char* GroundGeneratorTemplate(bool battleRoyale) {
    return battleRoyale ? "Prefabs/Ground/GroundGeneratorBattleRoyale" : "Prefabs/Ground/GroundGenerator";
}

int DumpGround(const std::string& biomeName, bool battleRoyale, std::uint64_t seed, std::ostream& out) {
    const std::optional<Biom> biom = ParseBiom(biomeName);
    // Undefined names no ground: generating one would quietly give the farm's.
    if (!biom || *biom == Biom::Undefined) {
        std::cerr << "unknown biome '" << biomeName << "' (expected one of Farm, Park, City, Xmas, Beach, Suburban)\n";
        return 2;
    }
    // The caller's active scene is remembered because MakeActive below replaces it. It is made
    // active again before the closing brace destroys the temporary scene, also after a caught
    // exception.
    engine::Scene* previous = engine::Scene::Active();
    int code = 0;
    {
        engine::Scene scene;
        scene.MakeActive();
        // Seeding has to come before BuildGround, which runs the generation; a later call would
        // leave the random tile picks independent of `seed`.
        engine::Random::InitState(seed);
        try {
            GroundAligner& ground = BuildGround(scene, *biom, battleRoyale);
            // The whole text is built before the first character is written, so an exception from
            // building or describing the ground leaves `out` untouched.
            out << Describe(ground).dump(1) << "\n";
        } catch (const std::exception& e) {
            std::cerr << "cannot build the ground: " << e.what() << "\n";
            code = 1;
        }
        if (previous) previous->MakeActive();
    }
    return code;
}
