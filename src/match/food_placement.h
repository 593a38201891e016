#pragma once
// Finds a place for one new food object. The food's kind picks one route: walkers start at a
// pedestrian waypoint, reeds in their water-side spots, a fence segment grows into a whole pen
// (with an "Inside Fence" zone for animals and garden beds), garden foods fill a bed of cells,
// cars take parking spots, street lights take free crossings, buildings stand on one foundation,
// city props on open ground, everything else anywhere free. Every route tries a bounded number of
// candidate poses, rejects the ones an obstacle blocks and, outside battle royale, the ones the
// player's camera sees, so that food never pops into view. Objects made on the side (the other
// segments of a pen, the other cells of a bed) and pen zones are handed back for registration.
#include "config/biom.h"
#include "config/config_food.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "world/spawn_obstacle.h"
#include "world/spawn_special.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class FoodObject;
class GroundAligner;

struct PlacementSetup {
    engine::Transform* foodParent = nullptr;
    /// The middle of the space food is spread over (the world wrapper's centre) and its extent.
    engine::Vector3 spaceCenter{0.0f};
    engine::Vector3 spaceSize{0.0f};
    /// In battle royale nothing is rejected for being in view.
    bool battleRoyale = false;
    Biom biom = Biom::Undefined;
    /// Waypoints, crossings and foundations of the match's ground; may be null.
    GroundAligner* ground = nullptr;
    std::int32_t tryLimit = 20;
    ConfigFood::IntLimits fenceSizeX{2, 3}, fenceSizeZ{2, 3};
    ConfigFood::IntLimits gardenSizeX{2, 4}, gardenSizeZ{2, 4};
    /// The match's place markers, collected once and kept up to date by the placement (pen zones
    /// join, used spots leave); null to ask the scene every time.
    std::vector<engine::Ref<SpawnSpecial>>* placeCache = nullptr;
    /// Whether the player camera sees a box; empty means there is no camera.
    std::function<bool(const engine::Bounds&)> cameraCanSee;
    /// At the start of a match a few foods the pig can already eat are put just outside the view,
    /// so the first steps bring them in. Off while band is 0.
    struct NearView {
        engine::Vector3 centre{0.0f};  // the pig
        float radius = 0.0f;           // candidates are drawn from this disc around the centre
        float band = 0.0f;             // how far outside the view's edge, world units
        std::int32_t massBelow = 0;    // only foods lighter than this (the pig's mass)
    } nearView;
};

class FoodPlacement {
public:
    using Filter = bool (*)(SpawnObstacle::ObstacleType);

    explicit FoodPlacement(PlacementSetup setup);

    /// Instantiates the unit's template under the food parent, gives it spawnId, mass and
    /// nutrition and places it. nullptr, with the object destroyed, when no place was found.
    FoodObject* Create(const ConfigFood::BiomUnit& unit, std::int32_t spawnId);
    /// Runs the one route the food's kind selects; true when it was placed.
    bool Place(FoodObject& food);

    /// Further foods made by the last calls (pen segments, bed cells), in the order made.
    std::vector<FoodObject*> extraFoods;
    /// Pen zones made by the last calls.
    std::vector<engine::GameObject*> penMarkers;

    // The routes, each true when the food was placed.
    bool PlaceWalker(FoodObject& food);
    bool PlaceReed(FoodObject& food);
    bool PlaceFence(FoodObject& food);
    bool PlaceInsideFence(FoodObject& food);
    bool PlaceGarden(FoodObject& food);
    bool PlaceCityCar(FoodObject& food);
    bool PlaceCityLights(FoodObject& food);
    bool PlaceCityBuilding(FoodObject& food);
    bool PlaceCityProp(FoodObject& food);
    bool PlaceAnywhere(FoodObject& food);

    /// Lays the sides of an nx by nz pen of shape 0 to 8 around `centre` (segment length L,
    /// thickness T): the first segment is `first`, the others new copies of it. Shapes 0-3 are
    /// L-shaped, 4-7 open on one side, 8 closed.
    void BuildPen(FoodObject& first, const engine::Vector3& centre, int nx, int nz, float length, float thickness,
                  int shape);
    /// Creates the "Inside Fence" zone of a pen: a place for animals and beds, and a fence-zone
    /// obstacle over the whole rectangle.
    engine::GameObject& CreatePenMarker(const engine::Vector3& centre, const engine::Vector3& size, float centerY);
    /// Fills a gx by gz bed of cells of size X by Z around `centre`; cell (0, 0) is `first`.
    void FillGarden(FoodObject& first, const engine::Vector3& centre, int gx, int gz, float cellX, float cellZ);

    /// Outside battle royale, whether the camera sees the food's collider where it stands now.
    bool IsVisible(const FoodObject& food) const;
    /// Out of view now, but seen once it is `nearView.band` closer to the pig.
    bool IsJustOutOfView(const FoodObject& food) const;
    const PlacementSetup& setup() const { return m_setup; }
    /// The last food was put in the band just outside the view.
    bool placedNearView = false;

private:
    /// Obstacle test, and on a free pose the move and the visibility test.
    bool TryPose(FoodObject& food, Filter filter, const engine::Vector3& testPosition,
                 const engine::Quaternion& rotation, const engine::Vector3& placePosition);
    bool TryPose(FoodObject& food, Filter filter, const engine::Vector3& position, const engine::Quaternion& rotation) {
        return TryPose(food, filter, position, rotation, position);
    }
    /// The footprint scheme of buildings (onFoundation) and city props.
    bool PlaceOnFootprint(FoodObject& food, bool onFoundation);
    FoodObject* CopyOf(const FoodObject& food, const engine::Vector3& position, const engine::Quaternion& rotation);
    engine::Vector3 RandomSpacePosition(float marginX, float marginZ, float y) const;
    /// Whether the first attempts for this food look just outside the view.
    bool WantsNearView(const FoodObject& food) const;
    /// How many of the attempts do; the rest fall back to the whole space.
    int NearViewAttempts(const FoodObject& food) const;
    engine::Vector3 NearViewPosition(float y) const;
    /// The live places of a kind, from the cache when there is one.
    std::vector<engine::Transform*> Places(SpawnSpecial::Type type) const;
    /// A spot is used: its marker goes at once (a pen's zone stays an obstacle).
    void UsePlace(engine::Transform& place);

    PlacementSetup m_setup;
};

/// A turn about the vertical axis by 360 degrees times a uniform number in [0, 1].
engine::Quaternion RandomYaw();
/// A turn about the vertical axis by 0, 90, 180 or 270 degrees.
engine::Quaternion QuarterYaw();
