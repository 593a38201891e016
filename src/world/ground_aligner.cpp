/*
 * Builds the ground of a level as a grid of tiles, numbered row by row, under this object's
 * transform. Most biomes draw random tiles and keep water apart and out of the centre, and the
 * park then lays road pieces from an image. The city instead picks whole rows and columns as
 * roads, numbers the street blocks left between them and fills those with basements and linked
 * waypoints. The size of a cell is not configured but measured on the tiles as they are created,
 * so whatever needs it runs after the tile loop. Each run first destroys the result of the one
 * before.
 */
#include "world/ground_aligner.h"

#include "config/config_levels.h"
#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "world/biome_tint.h"
#include "world/human_waypoint.h"
#include "world/spawn_obstacle.h"
#include "world/world_twister.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {

// These labels are stored with each entry of the tiles list and tell what was laid there; they do
// not choose the template.
constexpr const char* kKindGround = "ground";
constexpr const char* kKindWater = "water";
constexpr const char* kKindRoadNormal = "road_normal";
constexpr const char* kKindRoadCrosswalk = "road_crosswalk";
constexpr const char* kKindRoadCrossroads = "road_crossroads";
constexpr const char* kKindStreet = "street";

/// Whether a template tree (nested templates included) holds a SpawnObstacle of type Water.
bool HoldsWaterObstacle(const nlohmann::json& node, int depth = 0) {
    // The depth grows with each nested template and each child level, so the limit of 16 also ends
    // the recursion when a template includes itself.
    if (!node.is_object() || depth > 16) return false;
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const nlohmann::json& c : *it) {
            if (!c.is_object() || c.value("type", std::string()) != SpawnObstacle::kTypeName) continue;
            if (c.value("obstacleType", 0) == static_cast<int>(SpawnObstacle::ObstacleType::Water)) return true;
        }
    }
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        if (HoldsWaterObstacle(engine::Prefabs::Load(it->get<std::string>())->json(), depth + 1)) return true;
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const nlohmann::json& child : *it)
            if (HoldsWaterObstacle(child, depth + 1)) return true;
    return false;
}

/// A shuffle the way the designers' tools do it: every element gets a random key, then a sort.
std::vector<int> ShuffledRange(int count) {
    std::vector<std::pair<float, int>> keyed;
    for (int i = 0; i < count; ++i) keyed.emplace_back(engine::Random::Value(), i);
    // The sort is stable, so equal keys keep their index order and the result depends on the drawn
    // keys alone.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> out;
    for (const auto& k : keyed) out.push_back(k.second);
    return out;
}

/// One direction's road lines: a border line (first or last, by the draw) and up to
/// `lines` - 1 inner lines at least 6 apart.
std::vector<int> RoadList(int maxIndex, int lines, float draw) {
    // The spare lines are what the inner roads may be shifted by: a maxIndex of 23 gives 13 % 5 =
    // 3, so the numbers come from 0, 1 and 2. In C++ the remainder of a negative value is negative
    // or zero, hence the clamp for small grids.
    int spare = (maxIndex - 10) % 5;
    if (spare < 0) spare = 0;
    std::vector<int> numbers = ShuffledRange(spare);
    // The border line takes one of the `lines`, and no more inner lines are kept than there are
    // spare numbers. With `lines` at 0 or 1 nothing is kept, yet the border line is still
    // returned.
    const int keep = std::clamp(lines - 1, 0, static_cast<int>(numbers.size()));
    numbers.resize(static_cast<std::size_t>(keep));
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> out;
    if (draw < 0.5f) {
        out.push_back(0);
        for (int k = 0; k < keep; ++k) out.push_back(numbers[static_cast<std::size_t>(k)] + 5 * k + 6);
    } else {
        for (int k = 0; k < keep; ++k) out.push_back(numbers[static_cast<std::size_t>(k)] + 5 * k + 5);
        out.push_back(maxIndex);
    }
    return out;
}

bool Holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

/// Foundation centres along one axis of a block: `first` and `last` are the grid numbers of the
/// block's first and last line, `inner(i)` that of its line i. One centre for 3 or 4 lines.
template <class Inner>
std::vector<float> BlockCentres(float cell, int count, int first, int last, Inner inner) {
    // Line n covers n to n + 1 cells, so + 1.5 is the middle of the block's second line, and the -
    // 0.5 used below is the middle of the last but one. This leaves one line free at each edge of
    // the block.
    std::vector<float> centres{cell * (static_cast<float>(first) + 1.5f)};
    if (count >= 5) {
        const float e = count % 2 == 1 ? 0.5f : 0.0f;
        // Inner centres step by two lines. For an odd count they sit mid-line, for an even count
        // on the edge between two lines. Seven lines from 1 to 7 give 2.5, 4.5 and 6.5 cells; six
        // lines from 1 to 6 give 2.5, 4.0 and 5.5.
        for (int i = 3; i < count - 2; i += 2) centres.push_back(cell * (static_cast<float>(inner(i)) + e));
        centres.push_back(cell * (static_cast<float>(last) - 0.5f));
    }
    return centres;
}

/// Waypoint lines around and between foundation centres.
std::vector<float> LadderLines(const std::vector<float>& centres, float cell) {
    // Gives one line more than there are centres: one cell before the first, the midpoints between
    // neighbours, and one cell past the last. Centres 2.5, 4.5 and 6.5 with a cell of 1 give 1.5,
    // 3.5, 5.5 and 7.5. The centres must not be empty; BlockCentres returns at least one.
    std::vector<float> out{centres.front() - cell};
    for (std::size_t i = 1; i < centres.size(); ++i) out.push_back((centres[i - 1] + centres[i]) * 0.5f);
    out.push_back(centres.back() + cell);
    return out;
}

bool IsEndGameLevel() {
    if (const std::shared_ptr<ConfigLevels> levels = StaticData::Levels()) return levels->IsEndGame();
    // Without the levels asset (already logged), the persisted index still tells.
    return PersistedKeys::Current_Level_Index.Get() >= ConfigLevels::LIMIT_END_GAME_BORDER;
}

}  // namespace

void RoadMap::ReadValue(const engine::ConfigReader& r) {
    r.Value(path);
    // The old map is dropped before loading, so a failed reload leaves an empty map and not the
    // previous picture.
    width = height = 0;
    red.clear();
    loaded = false;
    const std::string file = engine::Resources::PathOf(path, ".png").string();
    int channels = 0;
    // The last argument makes stb_image deliver four bytes per pixel whatever the file holds,
    // which the stride of 4 in the copy below relies on.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::Log::Error("{}: road map '{}' cannot be read ({}); the park gets no roads", r.file(), file,
                           stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        width = height = 0;
        return;
    }
    red.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // stb_image delivers the top row first, while y = 0 means the bottom row here, so rows are
    // flipped: with a height of 4, y = 0 reads image row 3. The first of a pixel's four bytes is
    // its red value.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            red[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                pixels[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       4];
    stbi_image_free(pixels);
    loaded = true;
}

int RoadMap::Red(int x, int y) const {
    // The -1 can never equal a stored value of 0 to 255, so cells beyond the map do not count as
    // road in GenerateParkRoads.
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return red[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void GroundAligner::ParkZoneSetup::Read(engine::ConfigReader& r) {
    r.Field("prefabs", prefabs);
    r.Field("roadPrefab", roadPrefab);
    r.Field("roadMap", roadMap);
}

void GroundAligner::CityZoneSetup::Read(engine::ConfigReader& r) {
    r.Field("prefabStreet", prefabStreet);
    r.Field("prefabRoadNormal", prefabRoadNormal);
    r.Field("prefabRoadCrosswalk", prefabRoadCrosswalk);
    r.Field("prefabRoadCrossroads", prefabRoadCrossroads);
    r.Field("prefabBasement", prefabBasement);
    r.Field("prefabWaypoint", prefabWaypoint);
    r.Field("totalRoadLines", totalRoadLines);
}

void GroundAligner::Load(const engine::ConfigReader& r, engine::TemplateContext&) {
    r.Field("farmZoneSetup", farmZoneSetup);
    r.Field("parkZoneSetup", parkZoneSetup);
    r.Field("cityZoneSetup", cityZoneSetup);
    r.Field("xmasZoneSetup", xmasZoneSetup);
    r.Field("beachZoneSetup", beachZoneSetup);
    r.Field("tilesTotal", tilesTotal);
    r.Field("maxWidth", maxWidth);
    r.Field("minWaterDistance", minWaterDistance);
    // Row and column of a tile come from dividing its index by maxWidth, so zero would mean a
    // division by zero.
    if (maxWidth < 1) r.Fail(r.FieldPath("maxWidth"), "must be positive");
}

int GroundAligner::RowCount() const {
    if (tilesTotal < 1 || maxWidth < 1) return 0;
    // Rounds up, so a last row that is only partly filled still counts: 25 tiles at a width of 10
    // give 24 / 10 + 1 = 3 rows.
    return (tilesTotal - 1) / maxWidth + 1;
}

void GroundAligner::Generate(Biom biom) { Generate(biom, StaticData::CurrentGameMode(), IsEndGameLevel()); }

void GroundAligner::Generate(Biom biom, GameMode mode, bool endGame) {
    Clear();
    m_biom = biom;
    if (maxWidth < 1) {
        engine::Log::Error("GroundAligner: maxWidth must be positive (is {}); no ground", maxWidth);
        size = engine::Vec3::zero;
        return;
    }
    try {
        switch (biom) {
            case Biom::Park:
                GenerateRandomGroundFromPrefabs(parkZoneSetup.prefabs, biom);
                // Must follow the ground, because the roads are centred on the `size` that the
                // ground step sets.
                GenerateParkRoads(mode, endGame);
                break;
            case Biom::City:
                GenerateCityBlocks();
                break;
            case Biom::Xmas:
                GenerateRandomGroundFromPrefabs(xmasZoneSetup.prefabs, biom);
                break;
            case Biom::Beach:
                GenerateRandomGroundFromPrefabs(beachZoneSetup.prefabs, biom);
                break;
            default:
                GenerateRandomGroundFromPrefabs(farmZoneSetup.prefabs, biom);
                break;
        }
    } catch (const std::exception& e) {
        // A broken template leaves the ground as far as it got; the log names the file.
        engine::Log::Error("GroundAligner: generation stopped: {}", e.what());
    }
}

// Destroys every child of this transform, including any that was not generated here, so nothing
// lasting should be parented to it. The lists are emptied along with the objects because they hold
// pointers to them or describe them. `size` is not touched here; the generators reset it
// themselves.
void GroundAligner::Clear() {
    engine::Scene& s = scene();
    // Copy first: destroying detaches children from the list being walked.
    const std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) s.DestroyImmediate(child->gameObject());
    humanWaypoints.clear();
    crossroadBridges.clear();
    foundationsBounds.clear();
    tiles.clear();
    xRoads.clear();
    zRoads.clear();
    parkRoads.clear();
}

// Without a WorldTwister instance this does nothing, and the object simply stays unregistered.
void GroundAligner::Register(engine::Transform& t) {
    if (WorldTwister* twister = WorldTwister::Instance()) twister->RegisterTwister(t, nullptr);
}

void GroundAligner::DoOrientation(engine::Transform& tile, const engine::Vector3& measured, int orientation) {
    static const engine::Vector3 offsets[4] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    // Brings any number of quarter turns into 0 to 3, negative ones too: -1 % 4 is -1, and (-1 +
    // 4) % 4 is 3.
    const int o = ((orientation % 4) + 4) % 4;
    tile.SetLocalRotation(engine::EulerDegrees(0.0f, 90.0f * static_cast<float>(o), 0.0f));
    // Turning a tile about a corner pivot swings it off its cell, and the offset moves it back by
    // its measured size. This overwrites the local position, so CreateTile adds the grid position
    // only afterwards.
    tile.SetLocalPosition(offsets[o] * measured);
}

// Creates one tile, measures it, turns it and puts it on its grid cell. `measured` is an output:
// the callers keep the value of the last tile as the cell size of the whole field, so the
// templates of one biome should share one size.
engine::GameObject* GroundAligner::CreateTile(const engine::PrefabRef& prefab, int index, int orientation,
                                              const char* kind, Biom biom, engine::Vector3& measured) {
    engine::PrefabPtr source = prefab.Get();
    if (!source) throw engine::AssetError(prefab.path, "", "tile template is missing");
    engine::GameObject& go = engine::Instantiate(*source, &transform());
    if (BiomeTint* tint = go.GetComponentInChildren<BiomeTint>(true)) tint->Apply(biom);
    if (const engine::MeshRenderer* renderer = go.GetComponentInChildren<engine::MeshRenderer>()) {
        // Measured before DoOrientation turns the tile, so the bounds are those of the template's
        // own pose.
        measured = renderer->bounds().size();
    } else {
        engine::Log::Error("GroundAligner: tile template '{}' has no mesh renderer to measure; taken as 1 x 1 x 1",
                           prefab.path);
        measured = engine::Vec3::one;
    }
    const int row = index / maxWidth, col = index % maxWidth;
    DoOrientation(go.transform(), measured, orientation);
    // Index 23 at a width of 10 becomes row 2, column 3. The tile is also lowered by its own
    // height, so one with its pivot at the bottom has its top at local height 0, the level at
    // which park roads, basements and waypoints are placed.
    go.transform().SetLocalPosition(
        go.transform().localPosition() +
        engine::Vector3(measured.x * static_cast<float>(col), -measured.y, measured.z * static_cast<float>(row)));
    Register(go.transform());
    // The entry records the world position, so it must be added after the tile has reached its
    // final place.
    tiles.push_back({index, row, col, prefab.path, kind, orientation, go.transform().position(), &go.transform()});
    return &go;
}

// Tells whether a water tile may be laid at `tile`, by walking minWaterDistance steps to the left,
// to the right and to lower rows. Higher rows need no walk, as tiles are laid in index order and
// nothing is there yet. With a width of 10 and a distance of 1, tile 23 looks at 22, 13 and 24,
// the last of which is still unset.
bool GroundAligner::WaterDistanceTest(int tile, const std::vector<bool>& water) const {
    const int w = maxWidth;
    auto isWater = [&](int i) {
        // Indices outside the field count as dry, so the walks need no extra check at its end.
        return i >= 0 && static_cast<std::size_t>(i) < water.size() && water[static_cast<std::size_t>(i)];
    };
    // These bounds hold a sideways step within its row. At tile 20 with a width of 10, a step left
    // gives max(20, 19) = 20, so the walk stays there and does not slip to the end of the row
    // below.
    auto rowStart = [w](int i) { return w * (i / w); };
    auto rowEnd = [w, rowStart](int i) { return rowStart(i) + w - 1; };
    // The three walks call each other; each fails on water and passes when out of steps.
    struct Walk {
        const decltype(isWater)& water;
        const decltype(rowStart)& start;
        const decltype(rowEnd)& end;
        int w;
        // Each call passes on one step less, which ends the recursion even where a walk stands
        // still at the edge of a row. The calls branch, so the cost grows exponentially with
        // minWaterDistance.
        bool Left(int i, int s) const {
            if (water(i)) return false;
            if (s == 0) return true;
            if (!Left(std::max(start(i), i - 1), s - 1)) return false;
            if (i >= w) return Bottom(i - w, s - 1);
            return true;
        }
        bool Bottom(int i, int s) const {
            if (water(i)) return false;
            if (s == 0) return true;
            if (i >= w && !Bottom(i - w, s - 1)) return false;
            if (!Left(std::max(start(i), i - 1), s - 1)) return false;
            return Right(std::min(end(i), i + 1), s - 1);
        }
        bool Right(int i, int s) const {
            if (water(i)) return false;
            if (s == 0) return true;
            if (!Right(std::min(end(i), i + 1), s - 1)) return false;
            if (i >= w) return Bottom(i - w, s - 1);
            return true;
        }
    };
    const Walk walk{isWater, rowStart, rowEnd, w};
    // A negative distance counts as 0, and then only the tile itself is tested.
    const int depth = std::max(0, minWaterDistance);
    return walk.Left(tile, depth) && walk.Bottom(tile, depth);
}

void GroundAligner::GenerateRandomGroundFromPrefabs(const std::vector<engine::PrefabRef>& prefabs, Biom biom) {
    // Reset first, so an early return leaves a zero size, and GenerateParkRoads then finds no room
    // and lays nothing.
    size = engine::Vec3::zero;
    if (tilesTotal < 1) return;
    if (prefabs.empty()) {
        engine::Log::Error("GroundAligner: the tile list of biome {} is empty; no ground", static_cast<int>(biom));
        return;
    }
    // Finds the middle tile and the 3 x 3 block around it, where no water may lie. 100 tiles at a
    // width of 10 give c = 10 * 5 + 5 = 55, which bars 44 to 46, 54 to 56 and 64 to 66.
    const int rc = tilesTotal / maxWidth;
    const int c = maxWidth * (rc / 2) + maxWidth / 2;
    const int forbidden[] = {c + maxWidth - 1, c + maxWidth, c + maxWidth + 1, c - 1, c, c + 1,
                             c - maxWidth - 1, c - maxWidth, c - maxWidth + 1};
    std::vector<bool> isWaterTemplate;
    for (const engine::PrefabRef& p : prefabs) {
        engine::PrefabPtr source = p.Get();
        if (!source) throw engine::AssetError(p.path, "", "tile template is missing");
        isWaterTemplate.push_back(HoldsWaterObstacle(source->json()));
    }
    // The draw below repeats until a tile is accepted, and water is refused in the centre. With
    // nothing but water in the list it would never end, so that case stops here.
    if (std::all_of(isWaterTemplate.begin(), isWaterTemplate.end(), [](bool b) { return b; })) {
        engine::Log::Error("GroundAligner: every tile template of biome {} is water; no ground",
                           static_cast<int>(biom));
        return;
    }
    std::vector<bool> water(static_cast<std::size_t>(tilesTotal), false);
    engine::Vector3 measured{0.0f};
    const int count = static_cast<int>(prefabs.size());
    for (int t = 0; t < tilesTotal; ++t) {
        int d = 0;
        // A refused water tile leads to a fresh draw from the full list, so dry templates take its
        // place. A template listed twice is twice as likely to be drawn.
        while (true) {
            d = engine::Random::Range(0, count);
            if (!isWaterTemplate[static_cast<std::size_t>(d)]) break;
            const bool inCentre = std::find(std::begin(forbidden), std::end(forbidden), t) != std::end(forbidden);
            if (inCentre || !WaterDistanceTest(t, water)) continue;
            // Marked only once accepted, so later distance tests see just the water that is really
            // laid.
            water[static_cast<std::size_t>(t)] = true;
            break;
        }
        const bool isWater = isWaterTemplate[static_cast<std::size_t>(d)];
        CreateTile(prefabs[static_cast<std::size_t>(d)], t, 0, isWater ? kKindWater : kKindGround, biom, measured);
    }
    // RowCount rounds up, so a partly filled last row adds its full depth to the size.
    size = {measured.x * static_cast<float>(maxWidth), measured.y, measured.z * static_cast<float>(RowCount())};
}

void GroundAligner::GenerateParkRoads(GameMode mode, bool endGame) {
    ParkZoneSetup& park = parkZoneSetup;
    // At the end of the game, outside battle royale, about four parks in five get no roads. The
    // random value is drawn only when the first two conditions hold.
    if (mode != GameMode::BattleRoyale && endGame && engine::Random::Value() < 0.8f) return;
    engine::PrefabPtr road = park.roadPrefab.Get();
    if (!road) {
        engine::Log::Error("GroundAligner: the park has no road template; no roads");
        return;
    }
    float blockSize = 0.0f;
    {
        // The piece's own collider says how big a cell is; a probe copy measures it exactly.
        engine::GameObject& probe = engine::Instantiate(*road, &transform());
        if (const engine::BoxCollider* box = probe.GetComponentInChildren<engine::BoxCollider>(true))
            blockSize = box->bounds().size().x;
        scene().DestroyImmediate(probe);
    }
    if (blockSize <= 0.0f) {
        engine::Log::Error("GroundAligner: road template '{}' has no box collider to measure; no roads",
                           park.roadPrefab.path);
        return;
    }
    // Keeps 40 units free along each axis and asks for room for at least two road cells in what is
    // left. A size of 200 with cells of 20 gives (200 - 40) / 20 = 8 cells.
    if (size.x < 2.0f * blockSize + 40.0f || size.z < 2.0f * blockSize + 40.0f) return;
    const int xSpace = static_cast<int>(std::floor((size.x - 40.0f) / blockSize));
    const int zSpace = static_cast<int>(std::floor((size.z - 40.0f) / blockSize));
    engine::Log::Debug("x: {}, z: {}", xSpace, zSpace);
    if (!park.roadMap.loaded) return;
    // An even number of cells has no middle cell, so all are shifted by half a cell to stay
    // centred. With 8 cells of 20 on a size of 200, the first lies at 100 - 80 + 10 = 30 and the
    // last at 100 + 60 + 10 = 170.
    auto half = [blockSize](int n) { return n % 2 == 0 ? blockSize * 0.5f : 0.0f; };
    for (int i = 0; i < xSpace; ++i) {
        for (int j = 0; j < zSpace; ++j) {
            // One map pixel stands for one road cell, counted from the map's bottom left corner,
            // and only a red value of exactly 0 lays a piece. A map larger than the grid is cut
            // off, not scaled.
            if (park.roadMap.Red(i, j) != 0) continue;
            const engine::Vector3 at(size.x / 2.0f + blockSize * static_cast<float>(i - xSpace / 2) + half(xSpace),
                                     0.0f,
                                     size.z / 2.0f + blockSize * static_cast<float>(j - zSpace / 2) + half(zSpace));
            engine::GameObject& piece = engine::Instantiate(*road, &transform());
            piece.transform().SetLocalPosition(at);
            // Road pieces wrap with the tiles they lie on, or the field would not repeat.
            Register(piece.transform());
            parkRoads.push_back(piece.transform().position());
        }
    }
}

// Works in three stages: it picks the road lines, lays the tiles while numbering the street
// blocks, then furnishes each block. The last stage needs the cell size measured in the second and
// the complete list of street tiles.
void GroundAligner::GenerateCityBlocks() {
    CityZoneSetup& city = cityZoneSetup;
    size = engine::Vec3::zero;
    const int rows = RowCount();
    if (rows == 0) return;
    const int maxRow = rows - 1, maxCol = maxWidth - 1;
    if (maxRow < 10 || maxCol < 10)
        engine::Log::Warning("GroundAligner: a city grid of {} x {} is below 11 x 11; it gets border roads only",
                             maxWidth, rows);
    // With an odd total the extra line goes to the columns: 5 gives 2 rows and 3 columns.
    const int nx = city.totalRoadLines / 2;
    const int nz = city.totalRoadLines - nx;
    // Both border draws come before the shuffles in RoadList draw theirs; another order would turn
    // the same random sequence into a different city.
    const float xDraw = engine::Random::Value();
    const float zDraw = engine::Random::Value();
    xRoads = RoadList(maxRow, nx, xDraw);
    zRoads = RoadList(maxCol, nz, zDraw);
    engine::Log::Debug("X_Roads: {}", fmt::join(xRoads, ", "));
    engine::Log::Debug("Z_Roads: {}", fmt::join(zRoads, ", "));

    std::vector<Crossroads*> collected;
    std::vector<std::pair<int, int>> streets;  // (tile, zone)
    std::unordered_map<int, int> zoneOfTile;
    int nextZone = 0;
    engine::Vector3 measured{0.0f};
    for (int t = 0; t < tilesTotal; ++t) {
        const int row = t / maxWidth, col = t % maxWidth;
        // xRoads holds row numbers, for roads running along x, and zRoads holds column numbers.
        const bool onX = Holds(xRoads, row), onZ = Holds(zRoads, col);
        if (onX && onZ) {
            engine::GameObject* go =
                CreateTile(city.prefabRoadCrossroads, t, 0, kKindRoadCrossroads, Biom::City, measured);
            if (Crossroads* c = go->GetComponentInChildren<Crossroads>(true))
                collected.push_back(c);
            else
                engine::Log::Error("GroundAligner: crossroads template '{}' has no Crossroads",
                                   city.prefabRoadCrossroads.path);
        } else if (onX) {
            // The neighbour columns wrap around because the field repeats: at a width of 20,
            // column 0 has column 19 as its neighbour, (0 + 19) % 20. A road tile next to a
            // crossroads thus gets its crosswalk across the seam as well.
            const bool beside = Holds(zRoads, (col + 1) % maxWidth) || Holds(zRoads, (col + maxWidth - 1) % maxWidth);
            CreateTile(beside ? city.prefabRoadCrosswalk : city.prefabRoadNormal, t, 0,
                       beside ? kKindRoadCrosswalk : kKindRoadNormal, Biom::City, measured);
        } else if (onZ) {
            const bool beside = Holds(xRoads, (row + 1) % rows) || Holds(xRoads, (row + maxRow) % rows);
            // Column roads use the same templates as row roads, given a quarter turn by the
            // orientation of 1.
            CreateTile(beside ? city.prefabRoadCrosswalk : city.prefabRoadNormal, t, 1,
                       beside ? kKindRoadCrosswalk : kKindRoadNormal, Biom::City, measured);
        } else {
            CreateTile(city.prefabStreet, t, 0, kKindStreet, Biom::City, measured);
            int zone;
            // A street tile joins the block of the tile one row lower, else of the tile to its
            // left; both have been visited already. Roads are full lines, so blocks are rectangles
            // and never need merging. In column 0 the tile t - 1 ends the previous row, but it is
            // looked up only when that row is a road or does not exist, so it has no zone.
            if (auto below = zoneOfTile.find(t - maxWidth); below != zoneOfTile.end())
                zone = below->second;
            else if (auto left = zoneOfTile.find(t - 1); left != zoneOfTile.end())
                zone = left->second;
            else
                zone = nextZone++;
            zoneOfTile[t] = zone;
            streets.emplace_back(t, zone);
        }
    }
    // The shared pointers are copied, not the crossings, so a change of IsOccupied through this
    // list is seen by the crossroads too.
    for (Crossroads* c : collected)
        for (const auto& special : c->bridgeSpecials) crossroadBridges.push_back(special);
    const float sx = measured.x, sz = measured.z;
    size = {sx * static_cast<float>(maxWidth), measured.y, sz * static_cast<float>(rows)};

    // Zones in order of first appearance, each cut into rows of consecutive tiles.
    std::vector<std::vector<int>> zones(static_cast<std::size_t>(nextZone));
    for (const auto& [tile, zone] : streets) zones[static_cast<std::size_t>(zone)].push_back(tile);
    for (const std::vector<int>& zoneTiles : zones) {
        std::vector<std::vector<int>> zoneRows;
        for (int tile : zoneTiles) {
            // Tiles of a zone are in ascending order, so a jump in the index starts a new row: at
            // a width of 12, 13, 14, 15, 25, 26, 27 become two rows. RoadList always returns a
            // border line, so one border column is road and no block spans the full width, which
            // would hide the jump.
            if (zoneRows.empty() || tile != zoneRows.back().back() + 1) zoneRows.emplace_back();
            zoneRows.back().push_back(tile);
        }
        // BlockCentres keeps a free line on both sides of a foundation, so a block under 3 x 3
        // tiles has no room for one and stays empty.
        if (zoneRows.size() < 3 || zoneRows.front().size() < 3) continue;
        const std::vector<int>& firstRow = zoneRows.front();
        const int m = static_cast<int>(firstRow.size()), n = static_cast<int>(zoneRows.size());
        auto colOf = [this](int tile) { return tile % maxWidth; };
        auto rowOf = [this](int tile) { return tile / maxWidth; };
        const std::vector<float> xs = BlockCentres(sx, m, colOf(firstRow.front()), colOf(firstRow.back()),
                                                   [&](int i) { return colOf(firstRow[static_cast<std::size_t>(i)]); });
        // Rows of a block are located by their first tile, as columns are by the tiles of the
        // first row.
        const std::vector<float> zs =
            BlockCentres(sz, n, rowOf(firstRow.front()), rowOf(zoneRows.back().front()),
                         [&](int i) { return rowOf(zoneRows[static_cast<std::size_t>(i)].front()); });

        for (float z : zs) {
            for (float x : xs) {
                engine::PrefabPtr basement = city.prefabBasement.Get();
                if (!basement) throw engine::AssetError(city.prefabBasement.path, "", "basement template is missing");
                engine::GameObject& go = engine::Instantiate(*basement, &transform());
                go.transform().SetLocalPosition({x, 0.0f, z});
                Register(go.transform());
                // The basement has just been moved, and its collider's bounds are read next; the
                // sync brings the physics side up to date so that they match the new position.
                engine::Physics::SyncTransforms();
                if (const engine::Collider* collider = go.GetComponentInChildren<engine::Collider>(true))
                    foundationsBounds.push_back(collider->bounds());
                else
                    engine::Log::Error("GroundAligner: basement template '{}' has no collider",
                                       city.prefabBasement.path);
            }
        }

        const std::vector<float> columns = LadderLines(xs, sx), ladderRows = LadderLines(zs, sz);
        const std::size_t cols = columns.size(), lines = ladderRows.size();
        // Laid out row by row, with waypoint (k, l) at k * cols + l. A block with a single
        // foundation gets 2 x 2 waypoints around it. An entry stays null when the template holds
        // no HumanWaypoint, and the links to it are then skipped.
        std::vector<HumanWaypoint*> ladder(cols * lines, nullptr);
        engine::PrefabPtr waypointTemplate = city.prefabWaypoint.Get();
        if (!waypointTemplate) throw engine::AssetError(city.prefabWaypoint.path, "", "waypoint template is missing");
        for (std::size_t k = 0; k < lines; ++k) {
            for (std::size_t l = 0; l < cols; ++l) {
                engine::GameObject& go = engine::Instantiate(*waypointTemplate, &transform());
                go.transform().SetLocalPosition({columns[l], 0.0f, ladderRows[k]});
                HumanWaypoint* waypoint = go.GetComponentInChildren<HumanWaypoint>(true);
                if (!waypoint) {
                    engine::Log::Error("GroundAligner: waypoint template '{}' has no HumanWaypoint",
                                       city.prefabWaypoint.path);
                    Register(go.transform());
                    continue;
                }
                using B = Crossroads::Bridge;
                const bool firstRowK = k == 0, lastRowK = k + 1 == lines, firstCol = l == 0, lastCol = l + 1 == cols;
                // Only the four corners of a block get bridge directions here, each pointing away
                // from the block. The corner with the lowest x and z gets Left, toward -x, and
                // Back, toward -z. The other waypoints keep what their template gave them.
                if (firstRowK && firstCol)
                    waypoint->BridgeProperties = B::Left | B::Back;
                else if (firstRowK && lastCol)
                    waypoint->BridgeProperties = B::Right | B::Back;
                else if (lastRowK && firstCol)
                    waypoint->BridgeProperties = B::Left | B::Forward;
                else if (lastRowK && lastCol)
                    waypoint->BridgeProperties = B::Right | B::Forward;
                // Lower and left neighbours have been created by now, so linking just to these two
                // covers each adjacent pair exactly once.
                if (k > 0)
                    if (HumanWaypoint* below = ladder[(k - 1) * cols + l]) waypoint->Connect(*below);
                if (l > 0)
                    if (HumanWaypoint* left = ladder[k * cols + l - 1]) waypoint->Connect(*left);
                ladder[k * cols + l] = waypoint;
                humanWaypoints.emplace_back(waypoint);
                Register(go.transform());
            }
        }
    }
}
