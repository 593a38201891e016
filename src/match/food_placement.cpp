/*
 * Creates food objects from their prefabs and finds each a pose that is free of obstacles and,
 * outside battle royale, out of the camera's sight. Create builds the object and Place chooses a
 * strategy by its special type; the strategies propose poses within tryLimit attempts, and TryPose
 * accepts or refuses them. Fences leave pen markers behind, which later animals and gardens look
 * up as places, so pens have to be placed before the foods meant to live in them. Segments and
 * plants made beyond the requested food are collected in extraFoods.
 */
#include "match/food_placement.h"

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "match/food_object.h"
#include "match/spawn_filters.h"
#include "match/waypoint_walker.h"
#include "world/ground_aligner.h"
#include "world/human_waypoint.h"
#include "world/lights_city.h"

#include <algorithm>

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

/// Candidate footprints tried per attempt for buildings and props.
constexpr int kFootprintCandidates = 15;
// Much longer than the heights the corner rays start from, 0.11 for buildings and 1.1 for props.
constexpr float kCornerRayLength = 100.0f;
/// Layer of the pen zones: physics queries by ray must not see them.
constexpr int kIgnoreRaycastLayer = 2;

Quaternion Yaw(float degrees) { return engine::EulerDegrees(0.0f, degrees, 0.0f); }

// The list must not be empty. The integer Range leaves out its upper bound, so the index stays
// below size().
template <class T>
T& PickUniform(std::vector<T>& items) {
    return items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

void MoveFood(FoodObject& food, const Vector3& position, const Quaternion& rotation) {
    food.transform().SetPositionAndRotation(position, rotation);
}

/// The four corner rays of a footprint. For buildings a corner passes when its ray hits a
/// foundation, and every corner must hit the foundation the first hit found; for props a corner
/// passes when its ray hits neither a road nor a foundation.
class FootprintProbe {
public:
    FootprintProbe(bool onFoundation, std::uint32_t mask) : m_onFoundation(onFoundation), m_mask(mask) {}

    // Call it before each candidate. Otherwise the corners would be held to the foundation that
    // the previous candidate stood on.
    void Reset() { m_foundation = nullptr; }

    bool Corner(const Vector3& point) {
        engine::RaycastHit hit;
        // A mask of 0 counts as no hit, so every prop corner passes and every building corner
        // fails. Trigger colliders count as hits too.
        const bool hits = m_mask != 0 && engine::Physics::Raycast(point, engine::Vec3::down, hit, kCornerRayLength,
                                                                  m_mask, engine::QueryTriggerInteraction::Collide);
        if (!m_onFoundation) return !hits;
        if (!hits) return false;
        if (!m_foundation) m_foundation = hit.collider;
        return hit.collider == m_foundation;
    }

    /// Tests the corners of (q, r), nudging q inward once per failing corner in a fixed order;
    /// true when all four pass.
    bool TestWithRepairs(Vector3& q, const Quaternion& r, const Vector3& e, const Vector3& a) {
        // The corners are q + re, q - re, q + ra and q - ra, where e and a are the two half
        // diagonals. For half sizes 2 and 3, e is (2, 0, 3) and a is (-2, 0, 3). After each step
        // below, all the corners handled so far pass at the current q. On failure q keeps its
        // nudges, so callers pass a copy.
        const Vector3 re = r * e;
        const Vector3 ra = r * a;
        if (!Corner(q + re)) {
            // Half a half diagonal, away from the failing corner: with re at (2, 0, 3) the
            // footprint moves by (-1, 0, -1.5).
            q -= re * 0.5f;
            if (!Corner(q + re)) return false;
        }
        if (!Corner(q - re)) {
            q += re * 0.5f;
            // The nudge moved the whole footprint, so the corner that had already passed must be
            // tested again. The later steps retest more corners for the same reason.
            if (!(Corner(q + re) && Corner(q - re))) return false;
        }
        if (!Corner(q + ra)) {
            q -= ra * 0.5f;
            if (!(Corner(q + re) && Corner(q - re) && Corner(q + ra))) return false;
        }
        if (!Corner(q - ra)) {
            q += ra * 0.5f;
            if (!(Corner(q + re) && Corner(q - re) && Corner(q + ra) && Corner(q - ra))) return false;
        }
        return true;
    }

private:
    bool m_onFoundation;
    std::uint32_t m_mask;
    engine::Collider* m_foundation = nullptr;
};

}  // namespace

Quaternion RandomYaw() { return Yaw(360.0f * engine::Random::Value()); }

// Gives 0, 90, 180 or 270 degrees, which keeps the footprint's sides parallel to the world axes.
Quaternion QuarterYaw() { return Yaw(90.0f * static_cast<float>(engine::Random::Range(0, 4))); }

FoodPlacement::FoodPlacement(PlacementSetup setup) : m_setup(std::move(setup)) {}

// Returns the placed food, or nullptr when the template has no FoodObject or no place was found;
// in both cases the new object is destroyed.
FoodObject* FoodPlacement::Create(const ConfigFood::BiomUnit& unit, std::int32_t spawnId) {
    const engine::PrefabPtr prefab = unit.prefab.Get();
    engine::GameObject& object = engine::Instantiate(*prefab, m_setup.foodParent);
    FoodObject* food = object.GetComponent<FoodObject>();
    if (!food) {
        engine::Log::Error("FoodSpawner: template {} has no FoodObject on its root", unit.prefab.path);
        object.scene().Destroy(object);
        return nullptr;
    }
    // Set before Place, which reads them: the mass decides whether a near view spot is wanted, and
    // pens and gardens copy all three values to their extra foods.
    food->spawnId = spawnId;
    food->mass = unit.mass;
    food->nutrition = unit.nutrition;
    if (!Place(*food)) {
        engine::Log::Debug("FoodSpawner: no place found for {}", unit.prefab.path);
        // Destruction waits for the end of the frame, so the object is switched off to take it out
        // of the world until then.
        object.SetActive(false);
        object.scene().Destroy(object);
        return nullptr;
    }
    return food;
}

bool FoodPlacement::Place(FoodObject& food) {
    // The strategies below use the collider without testing it again, so a food without one stops
    // here.
    if (!food.foodCollider) {
        engine::Log::Error("FoodSpawner: food {} has no food collider to place", food.gameObject().name);
        return false;
    }
    // Waypoints are tried before the special type is looked at. A food with no agent, or one that
    // finds no free waypoint, goes on to the switch.
    if (PlaceWalker(food)) return true;
    using Type = SpawnSpecial::Type;
    switch (food.specialType) {
        case Type::Reed:
            return PlaceReed(food);
        case Type::Fence:
            return PlaceFence(food);
        case Type::InsideFence:
            return food.isGarden ? PlaceGarden(food) : PlaceInsideFence(food);
        case Type::CityCar:
            return PlaceCityCar(food);
        case Type::CityLights:
            return PlaceCityLights(food);
        case Type::CityBuilding:
            return PlaceCityBuilding(food);
        case Type::None:
        default:
            return m_setup.biom == Biom::City ? PlaceCityProp(food) : PlaceAnywhere(food);
    }
}

bool FoodPlacement::IsVisible(const FoodObject& food) const {
    // With no view test to ask, or in battle royale, nothing counts as visible and foods may
    // appear anywhere.
    if (m_setup.battleRoyale || !m_setup.cameraCanSee || !food.foodCollider) return false;
    // Collider bounds follow the transform directly; no physics sync is needed to test the view.
    return m_setup.cameraCanSee(food.foodCollider->bounds());
}

// The obstacle test uses testPosition while the food ends up at placePosition, since city foods
// are tested slightly above the height they stand at. The food is moved before the view test
// because that test reads its collider's bounds. After a refusal for visibility it is left at the
// refused pose, which the next attempt overwrites.
bool FoodPlacement::TryPose(FoodObject& food, Filter filter, const Vector3& testPosition, const Quaternion& rotation,
                            const Vector3& placePosition) {
    if (SpawnObstacle::TestCollision(true, filter, *food.foodCollider, testPosition, rotation)) return false;
    MoveFood(food, placePosition, rotation);
    return !IsVisible(food);
}

// A band or radius of 0 turns near view placement off, and foods of mass massBelow or more are
// left to the whole space.
bool FoodPlacement::WantsNearView(const FoodObject& food) const {
    const PlacementSetup::NearView& near = m_setup.nearView;
    return near.band > 0.0f && near.radius > 0.0f && food.mass < near.massBelow && m_setup.cameraCanSee &&
           !m_setup.battleRoyale && food.foodCollider;
}

// Integer arithmetic: a tryLimit of 10 gives 30 / 4 = 7 near attempts, and the remaining 3 draw
// from the whole space.
int FoodPlacement::NearViewAttempts(const FoodObject& food) const {
    return WantsNearView(food) ? m_setup.tryLimit * 3 / 4 : 0;
}

Vector3 FoodPlacement::NearViewPosition(float y) const {
    // A point in the flat disc around the centre; the y of the 2D draw becomes the world z.
    const Vector2 p = engine::Random::InsideUnitCircle() * m_setup.nearView.radius;
    return {m_setup.nearView.centre.x + p.x, y, m_setup.nearView.centre.z + p.y};
}

// Asks whether the food would come into view if it stood up to `band` closer to the centre. Call
// it after the food has been moved, as it starts from the collider's present bounds.
bool FoodPlacement::IsJustOutOfView(const FoodObject& food) const {
    if (!food.foodCollider || !m_setup.cameraCanSee || IsVisible(food)) return false;
    engine::Bounds closer = food.foodCollider->bounds();
    Vector3 toPig = m_setup.nearView.centre - closer.center;
    toPig.y = 0.0f;
    const float distance = glm::length(toPig);
    // At the centre itself there is no direction to move in, and the division below would be by
    // nearly zero.
    if (distance < 1e-3f) return false;
    // With a band of 5 and a distance of 20 the box moves a quarter of the way. At a distance of 3
    // it moves 3 and stops at the centre instead of passing it.
    closer.center += toPig * (std::min(m_setup.nearView.band, distance) / distance);
    return m_setup.cameraCanSee(closer);
}

Vector3 FoodPlacement::RandomSpacePosition(float marginX, float marginZ, float y) const {
    const Vector3& c = m_setup.spaceCenter;
    // The margin keeps a footprint inside the space: a size of 100 with a margin of 10 draws
    // offsets from -40 to 40. A margin beyond half the size would turn the range round.
    const float hx = m_setup.spaceSize.x * 0.5f - marginX;
    const float hz = m_setup.spaceSize.z * 0.5f - marginZ;
    return {c.x + engine::Random::Range(-hx, hx), y, c.z + engine::Random::Range(-hz, hz)};
}

// With a cache the places come from it and not from a scene lookup. Cached entries may have died
// or been switched off since they were added, so each is checked here. The result is a snapshot
// and does not follow later UsePlace calls.
std::vector<engine::Transform*> FoodPlacement::Places(SpawnSpecial::Type type) const {
    if (!m_setup.placeCache) return SpawnSpecial::GetPlaces(type);
    std::vector<engine::Transform*> places;
    for (const engine::Ref<SpawnSpecial>& ref : *m_setup.placeCache) {
        const SpawnSpecial* special = ref.Get();
        if (special && special->type == type && !special->isDestroyPending() &&
            special->gameObject().activeInHierarchy() && !special->gameObject().isDestroyPending())
            places.push_back(&special->transform());
    }
    return places;
}

void FoodPlacement::UsePlace(engine::Transform& place) {
    SpawnSpecial* special = place.gameObject().GetComponent<SpawnSpecial>();
    if (!special) return;
    if (m_setup.placeCache)
        std::erase_if(*m_setup.placeCache,
                      [special](const engine::Ref<SpawnSpecial>& r) { return r.Get() == special; });
    // Destroys the component, not its object. A pen's marker therefore keeps its fence zone, and
    // still turns away foods whose filter does not allow one, after its spot has been used.
    special->scene().Destroy(*special);
}

bool FoodPlacement::PlaceWalker(FoodObject& food) {
    if (!food.navAgent || !m_setup.ground || m_setup.ground->humanWaypoints.empty()) return false;
    auto& waypoints = m_setup.ground->humanWaypoints;
    for (int attempt = 0; attempt < m_setup.tryLimit; ++attempt) {
        HumanWaypoint* waypoint = PickUniform(waypoints).Get();
        if (!waypoint) continue;
        const engine::Transform& t = waypoint->transform();
        // The obstacle test is made at the waypoint itself, while the food is then scattered up to
        // 2 units around it on the ground plane.
        if (SpawnObstacle::TestCollision(true, SpawnFilters::NO_SPAWN_FILTER_BASIC, *food.foodCollider, t.position(),
                                         t.rotation()))
            continue;
        const Vector3 scatter = engine::Random::InsideUnitSphere() * 2.0f;
        MoveFood(food, t.position() + Vector3(scatter.x, 0.0f, scatter.z), t.rotation());
        if (IsVisible(food)) continue;
        // Filled in on success alone. FoodObject::Start takes an empty list to mean that the food
        // wanders, so a walker that found no waypoint still moves about.
        food.navWaypoints = waypoints;
        if (!food.GetComponent<WaypointWalker>()) food.gameObject().AddComponent<WaypointWalker>();
        // Brings the agent to the place the transform has just been given.
        if (engine::NavMeshAgent* agent = food.navAgent.Get()) agent->Warp(food.transform().position());
        return true;
    }
    return false;
}

// Draws with repetition, so one spot may be tried several times. The filter is the one that allows
// water, and the spot is not used up by a reed.
bool FoodPlacement::PlaceReed(FoodObject& food) {
    std::vector<engine::Transform*> places = Places(SpawnSpecial::Type::Reed);
    if (places.empty()) return false;
    for (int attempt = 0; attempt < m_setup.tryLimit; ++attempt) {
        const engine::Transform* place = PickUniform(places);
        if (TryPose(food, SpawnFilters::NO_SPAWN_FILTER_ALLOW_WATER, place->position(), place->rotation())) return true;
    }
    return false;
}

// The fence's own box collider is stretched to the size of the whole pen, so a single TryPose
// tests the entire area. It gets its segment size back before the pen is built.
bool FoodPlacement::PlaceFence(FoodObject& food) {
    auto* box = dynamic_cast<engine::BoxCollider*>(food.foodCollider.Get());
    if (!box) {
        engine::Log::Error("FoodSpawner: fence {} needs a box collider", food.gameObject().name);
        return false;
    }
    const Vector3 segment = box->size();
    const float length = segment.x, height = segment.y, thickness = segment.z;
    for (int attempt = 0; attempt < m_setup.tryLimit; ++attempt) {
        const int nx = m_setup.fenceSizeX.RandomValueWithin();
        const int nz = m_setup.fenceSizeZ.RandomValueWithin();
        // The thickness is added once to make room for the corners. With length 4, thickness 0.5,
        // nx 3 and nz 2 the pen measures 12.5 by 8.5.
        const float w = length * static_cast<float>(nx) + thickness;
        const float d = length * static_cast<float>(nz) + thickness;
        box->SetSize({w, height, d});
        const Vector3 centre = RandomSpacePosition(w * 0.5f, d * 0.5f, 0.0f);
        if (!TryPose(food, SpawnFilters::NO_SPAWN_FILTER_BASIC, centre, engine::kIdentityRotation)) continue;
        CreatePenMarker(centre, {w, height, d}, box->center().y);
        box->SetSize(segment);
        // The last argument is a shape number from 0 to 8.
        BuildPen(food, centre, nx, nz, length, thickness, engine::Random::Range(0, 9));
        return true;
    }
    return false;
}

// Leaves an invisible zone over the pen that does two jobs: its SpawnSpecial offers the pen as a
// place to animals and gardens, and its SpawnObstacle keeps out foods whose filter does not allow
// fence zones.
engine::GameObject& FoodPlacement::CreatePenMarker(const Vector3& centre, const Vector3& size, float centerY) {
    engine::Scene& scene = engine::Scene::Current();
    engine::GameObject& marker = scene.CreateGameObject("Inside Fence", m_setup.foodParent);
    marker.layer = kIgnoreRaycastLayer;
    marker.transform().SetPosition(centre);
    auto& zone = marker.AddComponent<engine::BoxCollider>();
    // As a trigger the zone does not push anything that walks into the pen.
    zone.SetIsTrigger(true);
    zone.SetSize(size);
    zone.SetCenter({0.0f, centerY, 0.0f});
    SpawnSpecial& special = marker.AddComponent<SpawnSpecial>();
    special.type = SpawnSpecial::Type::InsideFence;
    // The cache was filled earlier, and Places reads nothing else when there is one, so the new
    // pen has to be added by hand.
    if (m_setup.placeCache) m_setup.placeCache->emplace_back(&special);
    auto& obstacle = marker.AddComponent<SpawnObstacle>();
    obstacle.obstacleType = SpawnObstacle::ObstacleType::FenceZone;
    obstacle.obstacleCollider = &zone;
    penMarkers.push_back(&marker);
    return marker;
}

void FoodPlacement::BuildPen(FoodObject& first, const Vector3& p, int nx, int nz, float length, float thickness,
                             int shape) {
    struct Side {
        int mask;  // bit per shape number that builds this side
        bool alongX;
        float yaw;
    };
    auto bits = [](std::initializer_list<int> shapes) {
        int mask = 0;
        // One bit per shape: {0, 3} becomes 1 + 8 = 9.
        for (int s : shapes) mask |= 1 << s;
        return mask;
    };
    // The sides lie at minimum x, maximum z, maximum x and minimum z. Read by shape, 0 to 3 build
    // two adjoining sides, 4 to 7 leave one side open, and 8 closes the pen.
    const Side sides[4] = {{bits({0, 3, 4, 6, 7, 8}), false, -90.0f},
                           {bits({0, 1, 4, 5, 7, 8}), true, 0.0f},
                           {bits({1, 2, 4, 5, 6, 8}), false, 90.0f},
                           {bits({2, 3, 5, 6, 7, 8}), true, 180.0f}};
    const float w = length * static_cast<float>(nx) + thickness;
    const float d = length * static_cast<float>(nz) + thickness;
    const float l = length, t = thickness;
    bool firstUsed = false;
    for (int s = 0; s < 4; ++s) {
        if (!(sides[s].mask & (1 << shape))) continue;
        const int n = sides[s].alongX ? nx : nz;
        for (int k = 0; k < n; ++k) {
            const float fk = static_cast<float>(k);
            Vector3 position{0.0f};
            // Each side starts flush at one corner and stops one thickness short of the next,
            // where the following side begins. With the centre at x 0, length 4, thickness 0.5 and
            // nx 3, the second side has its segments at -4.25, -0.25 and 3.75. It ends at 5.75,
            // and the third side fills 5.75 to 6.25.
            switch (s) {
                case 0:
                    position = {p.x - w / 2 + t / 2, 0.0f, p.z - d / 2 + l / 2 + l * fk};
                    break;
                case 1:
                    position = {p.x - w / 2 + l / 2 + l * fk, 0.0f, p.z + d / 2 - t / 2};
                    break;
                case 2:
                    position = {p.x + w / 2 - t / 2, 0.0f, p.z + d / 2 - l / 2 - l * fk};
                    break;
                default:
                    position = {p.x + w / 2 - l / 2 - l * fk, 0.0f, p.z - d / 2 + t / 2};
                    break;
            }
            const Quaternion rotation = Yaw(sides[s].yaw);
            // The food being placed becomes the first segment; the others are copies of it.
            if (!firstUsed) {
                MoveFood(first, position, rotation);
                firstUsed = true;
            } else {
                CopyOf(first, position, rotation);
            }
        }
    }
}

// Instantiates the food's source template and repeats the values Create set, which come from the
// biome unit. No obstacle or view test is made, because the callers have tested the whole area
// first. Returns nullptr when the food has no source template or the new object has no FoodObject.
FoodObject* FoodPlacement::CopyOf(const FoodObject& food, const Vector3& position, const Quaternion& rotation) {
    const engine::PrefabPtr prefab = engine::SourceTemplateOf(food.gameObject());
    if (!prefab) return nullptr;
    engine::GameObject& object = engine::Instantiate(*prefab, position, rotation, m_setup.foodParent);
    FoodObject* copy = object.GetComponent<FoodObject>();
    if (!copy) {
        object.scene().Destroy(object);
        return nullptr;
    }
    copy->spawnId = food.spawnId;
    copy->mass = food.mass;
    copy->nutrition = food.nutrition;
    extraFoods.push_back(copy);
    return copy;
}

bool FoodPlacement::PlaceInsideFence(FoodObject& food) {
    std::vector<engine::Transform*> places = Places(SpawnSpecial::Type::InsideFence);
    // No more attempts than there are places, so with no pen the loop is skipped and PickUniform
    // is not given an empty list. Draws can repeat, so a free pen may be missed and the animal
    // placed anywhere.
    const int attempts = std::min(static_cast<int>(places.size()), m_setup.tryLimit);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        engine::Transform* place = PickUniform(places);
        if (!TryPose(food, SpawnFilters::NO_SPAWN_FILTER_ALLOW_FENCE_ZONE, place->position(), place->rotation()))
            continue;
        UsePlace(*place);  // one animal per pen spot
        return true;
    }
    return PlaceAnywhere(food);
}

// Works like PlaceFence: the collider is stretched over the whole bed for one test, then restored
// for the first plant. Cells of 2 by 2 with gx 3 and gz 4 test an area of 6 by 8.
bool FoodPlacement::PlaceGarden(FoodObject& food) {
    auto* box = dynamic_cast<engine::BoxCollider*>(food.foodCollider.Get());
    if (!box) {
        engine::Log::Error("FoodSpawner: garden food {} needs a box collider", food.gameObject().name);
        return false;
    }
    const Vector3 cell = box->size();
    for (int attempt = 0; attempt < m_setup.tryLimit; ++attempt) {
        const int gx = m_setup.gardenSizeX.RandomValueWithin();
        const int gz = m_setup.gardenSizeZ.RandomValueWithin();
        const float w = cell.x * static_cast<float>(gx);
        const float d = cell.z * static_cast<float>(gz);
        box->SetSize({w, cell.y, d});
        std::vector<engine::Transform*> places = Places(SpawnSpecial::Type::InsideFence);
        engine::Transform* place = places.empty() ? nullptr : PickUniform(places);
        // A pen spot is preferred, and the open space is used when no spot is left.
        Vector3 centre = place ? place->position() : RandomSpacePosition(w * 0.5f, d * 0.5f, 0.0f);
        centre.y = place ? centre.y : 0.0f;
        if (!TryPose(food, SpawnFilters::NO_SPAWN_FILTER_ALLOW_FENCE_ZONE, centre, engine::kIdentityRotation)) continue;
        // Gives up the pen spot, so no animal or other garden is sent to the same pen.
        if (place) UsePlace(*place);
        box->SetSize(cell);
        FillGarden(food, centre, gx, gz, cell.x, cell.z);
        return true;
    }
    return false;
}

void FoodPlacement::FillGarden(FoodObject& first, const Vector3& p, int gx, int gz, float cellX, float cellZ) {
    const float w = cellX * static_cast<float>(gx);
    const float d = cellZ * static_cast<float>(gz);
    for (int i = 0; i < gx; ++i) {
        for (int j = 0; j < gz; ++j) {
            // The centre of cell (i, j), counted from the corner with the smallest x and z. For gx
            // 3, a cell width of 2 and p.x 0, the x values are -2, 0 and 2.
            const Vector3 position{p.x - w / 2 + cellX / 2 + cellX * static_cast<float>(i), 0.0f,
                                   p.z - d / 2 + cellZ / 2 + cellZ * static_cast<float>(j)};
            if (i == 0 && j == 0)
                MoveFood(first, position, engine::kIdentityRotation);
            else
                CopyOf(first, position, engine::kIdentityRotation);
        }
    }
}

// Nothing marks a parking place as taken, so a place that is occupied has to be refused by the
// obstacle test in TryPose.
bool FoodPlacement::PlaceCityCar(FoodObject& food) {
    std::vector<engine::Transform*> places = Places(SpawnSpecial::Type::CityCar);
    const int attempts = std::min(static_cast<int>(places.size()), m_setup.tryLimit);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const engine::Transform* place = PickUniform(places);
        if (TryPose(food, SpawnFilters::NO_SPAWN_FILTER_BASIC, place->position(), place->rotation())) return true;
    }
    return false;
}

bool FoodPlacement::PlaceCityLights(FoodObject& food) {
    if (!m_setup.ground || m_setup.ground->crossroadBridges.empty()) return PlaceAnywhere(food);
    // Slots are tried in their stored order, not at random, and each is tried once. A slot is
    // marked occupied after the pose is accepted, so a refused one stays open for later lights.
    for (const auto& slot : m_setup.ground->crossroadBridges) {
        if (!slot || slot->IsOccupied) continue;
        const engine::Transform* t = slot->lightsTransform.Get();
        if (!t || !TryPose(food, SpawnFilters::NO_SPAWN_FILTER_BASIC, t->position(), t->rotation())) continue;
        // Links the lights to the bridge and crossroads of their slot. The slot counts as occupied
        // even if the food has no LightsCity.
        if (LightsCity* lights = food.gameObject().GetComponentInChildren<LightsCity>(true)) {
            lights->BridgeIndicator = slot->bridge;
            lights->RefCrossroads = slot->RefCrossroads;
        }
        slot->IsOccupied = true;
        return true;
    }
    return false;
}

bool FoodPlacement::PlaceCityBuilding(FoodObject& food) { return PlaceOnFootprint(food, true); }

bool FoodPlacement::PlaceCityProp(FoodObject& food) { return PlaceOnFootprint(food, false); }

// Each attempt draws candidate footprints until one passes the corner rays, then puts it to the
// obstacle and view tests. Buildings must stand on one foundation; props must keep clear of roads
// and foundations.
bool FoodPlacement::PlaceOnFootprint(FoodObject& food, bool onFoundation) {
    if (onFoundation && (!m_setup.ground || m_setup.ground->foundationsBounds.empty())) return false;
    // Measured once, before the loop, because TryPose turns and moves the food and would change
    // the box from one attempt to the next.
    const engine::Bounds bounds = food.foodCollider->bounds();
    const Vector3 e{bounds.extents.x, 0.0f, bounds.extents.z};
    const Vector3 a{-bounds.extents.x, 0.0f, bounds.extents.z};
    const std::uint32_t mask = onFoundation ? engine::Layers::GetMask({"CityFoundation"})
                                            : engine::Layers::GetMask({"CityRoads", "CityFoundation"});
    FootprintProbe probe(onFoundation, mask);
    bool reachedObstacleTest = false;
    const int nearAttempts = onFoundation ? 0 : NearViewAttempts(food);
    for (int attempt = 0; attempt < m_setup.tryLimit; ++attempt) {
        const bool near = attempt < nearAttempts;
        Vector3 q{0.0f};
        Quaternion r = engine::kIdentityRotation;
        bool found = false;
        for (int candidate = 0; candidate < kFootprintCandidates && !found; ++candidate) {
            if (onFoundation) {
                const engine::Bounds& lot = PickUniform(m_setup.ground->foundationsBounds);
                // Keeps the centre at least 1 unit from the lot's edges: a lot from 0 to 20 draws
                // from 1 to 19. The corner rays check that the rest of the footprint fits.
                q = {engine::Random::Range(lot.min().x + 1.0f, lot.max().x - 1.0f), 0.11f,
                     engine::Random::Range(lot.min().z + 1.0f, lot.max().z - 1.0f)};
            } else {
                q = near ? NearViewPosition(1.1f) : RandomSpacePosition(1.0f, 1.0f, 1.1f);
            }
            r = QuarterYaw();
            // A failed test leaves its nudges in the copy, so q stays as drawn for the fallback
            // below.
            Vector3 repaired = q;
            probe.Reset();
            if (probe.TestWithRepairs(repaired, r, e, a)) {
                q = repaired;
                found = true;
            }
        }
        // With every candidate dropped the attempt is lost, unless an earlier attempt already got
        // as far as the obstacle test: then the last candidate is tried as drawn.
        if (near && !found) continue;
        // If attempt 0 found a footprint that TryPose refused, and attempt 1 finds none, the
        // fifteenth candidate of attempt 1 is still put to TryPose.
        if (!found && !reachedObstacleTest) continue;
        reachedObstacleTest = true;
        // Tested at the height of the rays, 0.11 or 1.1, and set down at 0.1 on a foundation or at
        // 0 on the ground.
        if (!TryPose(food, SpawnFilters::NO_SPAWN_FILTER_BASIC, q, r, {q.x, onFoundation ? 0.1f : 0.0f, q.z})) continue;
        // Has to follow TryPose, which moved the food to the spot being judged. A near spot too
        // far from the edge of the view is given up for another attempt.
        if (near && !IsJustOutOfView(food)) continue;
        placedNearView = near;
        return true;
    }
    return false;
}

// The general strategy, also used when an animal finds no pen or the ground has no crossroad
// bridges. With a tryLimit of 20, the first 15 attempts of a light food look just outside the view
// and the last 5 accept any free, unseen spot in the space.
bool FoodPlacement::PlaceAnywhere(FoodObject& food) {
    const int nearAttempts = NearViewAttempts(food);
    for (int attempt = 0; attempt < m_setup.tryLimit; ++attempt) {
        const bool near = attempt < nearAttempts;
        const Vector3 position = near ? NearViewPosition(0.0f) : RandomSpacePosition(1.0f, 1.0f, 0.0f);
        if (!TryPose(food, SpawnFilters::NO_SPAWN_FILTER_BASIC, position, RandomYaw())) continue;
        if (near && !IsJustOutOfView(food)) continue;
        placedNearView = near;
        return true;
    }
    return false;
}
