/*
 * Reads the food tables and tells which foods and which booster belong to a biome. Both getters go
 * through Setup, which searches the list from the front and remembers its last hit as a pointer
 * into that list. Copying and reading therefore reset the pointer, and it stays usable only while
 * the elements of bioms are neither moved nor removed.
 */
#include "config/config_food.h"

#include "config/config_limits.h"
#include "engine/core/random.h"

#include <limits>
#include <stdexcept>
#include <string>

void ConfigFood::BiomUnit::Read(engine::ConfigReader& r) {
    using namespace ConfigLimits;
    r.Field("template", prefab);
    r.Field("mass", mass, 1, kMaxMass);
    r.Field("nutrition", nutrition, 0, kMaxMass);
    r.Field("spawnFactor", spawnFactor, 0.0f, kMaxQuantity);
}

void ConfigFood::BiomSetup::Read(engine::ConfigReader& r) {
    r.Field("biom", biom);
    // The field can carry a number outside the enumeration, so it is compared as an integer with
    // the first and last members. A biome added after Suburban needs this upper bound moved.
    if (static_cast<int>(biom) < static_cast<int>(Biom::Undefined) ||
        static_cast<int>(biom) > static_cast<int>(Biom::Suburban))
        r.Fail(r.FieldPath("biom"), "not a biome (0 to 6)");
    r.Field("units", units);
    // A biome with nothing to eat cannot be played; the spawner would pick from an empty list.
    if (units.empty()) r.Fail(r.FieldPath("units"), "a biome needs at least one food");
    r.Field("booster", booster);
}

void ConfigFood::IntLimits::Read(engine::ConfigReader& r) {
    constexpr std::int32_t kMaxCells = 1000;
    r.Field("min", min, 0, kMaxCells);
    r.Field("max", max, 0, kMaxCells);
    if (max < min) r.Fail(r.FieldPath("max"), "must not be below min (" + std::to_string(min) + ")");
}

std::int32_t ConfigFood::IntLimits::RandomValueWithin() const {
    // Limits built in code do not pass through Read, so max may be below min here. Equal bounds
    // also return at once, without using up a random number.
    if (max <= min) return min;
    if (max == std::numeric_limits<std::int32_t>::max()) {
        // max + 1 would overflow: draw from the generator directly.
        std::uniform_int_distribution<std::int32_t> draw(min, max);
        return draw(engine::Random::Generator());
    }
    // Range leaves out its upper bound, hence the + 1: limits of 2 and 4 call Range(2, 5) and give
    // 2, 3 or 4.
    return engine::Random::Range(min, max + 1);
}

// The cache members are left out of the list and so start from their empty defaults. A new data
// field must be added both here and in the assignment below, or copies silently lose its value.
ConfigFood::ConfigFood(const ConfigFood& other)
    : totalFoodAmount(other.totalFoodAmount),
      bioms(other.bioms),
      trySpawnLimit(other.trySpawnLimit),
      gardenSizeX(other.gardenSizeX),
      gardenSizeZ(other.gardenSizeZ),
      fenceSizeX(other.fenceSizeX),
      fenceSizeZ(other.fenceSizeZ),
      startViewFoods(other.startViewFoods),
      startViewBand(other.startViewBand),
      startViewRadius(other.startViewRadius) {}

ConfigFood& ConfigFood::operator=(const ConfigFood& other) {
    if (this == &other) return *this;
    totalFoodAmount = other.totalFoodAmount;
    bioms = other.bioms;
    trySpawnLimit = other.trySpawnLimit;
    gardenSizeX = other.gardenSizeX;
    gardenSizeZ = other.gardenSizeZ;
    fenceSizeX = other.fenceSizeX;
    fenceSizeZ = other.fenceSizeZ;
    startViewFoods = other.startViewFoods;
    startViewBand = other.startViewBand;
    startViewRadius = other.startViewRadius;
    // Assigning bioms may free or overwrite the element the old pointer refers to, so the next
    // request must search again.
    lastRequestedBiom = Biom::Undefined;
    lastReturnedSetup = nullptr;
    searchCount = 0;
    return *this;
}

const ConfigFood::BiomSetup& ConfigFood::Setup(Biom biom) {
    // The pointer is tested as well as the key because the key starts as Undefined, which a caller
    // may also ask for; the key alone would match while the pointer is still null.
    if (lastReturnedSetup && biom == lastRequestedBiom) return *lastReturnedSetup;
    // Failed searches count too; requests answered from the cache do not.
    ++searchCount;
    for (const BiomSetup& setup : bioms) {
        if (setup.biom != biom) continue;
        // The cache moves only on success, so a failed request cannot leave another biome's
        // setup behind under this biome's key.
        lastRequestedBiom = biom;
        lastReturnedSetup = &setup;
        return setup;
    }
    throw std::out_of_range("ConfigFood: no food setup for biome " + std::to_string(static_cast<int>(biom)));
}

const std::vector<ConfigFood::BiomUnit>& ConfigFood::GetLevelUnits(Biom biom) { return Setup(biom).units; }
const ConfigFood::BiomUnit& ConfigFood::GetLevelBooster(Biom biom) { return Setup(biom).booster; }

void ConfigFood::Read(engine::ConfigReader& r) {
    r.Field("totalFoodAmount", totalFoodAmount, 0, ConfigLimits::kMaxFoodAmount);
    r.Field("bioms", bioms);
    r.Field("trySpawnLimit", trySpawnLimit, 1, 10000);
    r.Field("gardenSizeX", gardenSizeX);
    r.Field("gardenSizeZ", gardenSizeZ);
    r.Field("fenceSizeX", fenceSizeX);
    r.Field("fenceSizeZ", fenceSizeZ);
    r.Field("startViewFoods", startViewFoods);
    r.Field("startViewBand", startViewBand);
    r.Field("startViewRadius", startViewRadius);
    // The list may just have been rebuilt, so a pointer from before the read cannot be kept.
    // searchCount carries on.
    lastRequestedBiom = Biom::Undefined;
    lastReturnedSetup = nullptr;
}
