#include "config/config_food.h"

#include "engine/core/random.h"

#include <limits>
#include <stdexcept>
#include <string>

void ConfigFood::BiomUnit::Read(engine::ConfigReader& r) {
    r.Field("template", prefab);
    r.Field("mass", mass);
    r.Field("nutrition", nutrition);
    r.Field("spawnFactor", spawnFactor);
}

void ConfigFood::BiomSetup::Read(engine::ConfigReader& r) {
    r.Field("biom", biom);
    if (static_cast<int>(biom) < static_cast<int>(Biom::Undefined) ||
        static_cast<int>(biom) > static_cast<int>(Biom::Suburban))
        r.Fail(r.FieldPath("biom"), "not a biome (0 to 6)");
    r.Field("units", units);
    r.Field("booster", booster);
}

void ConfigFood::IntLimits::Read(engine::ConfigReader& r) {
    r.Field("min", min);
    r.Field("max", max);
}

std::int32_t ConfigFood::IntLimits::RandomValueWithin() const {
    if (max <= min) return min;
    if (max == std::numeric_limits<std::int32_t>::max()) {
        // max + 1 would overflow: draw from the generator directly.
        std::uniform_int_distribution<std::int32_t> draw(min, max);
        return draw(engine::Random::Generator());
    }
    return engine::Random::Range(min, max + 1);
}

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
    lastRequestedBiom = Biom::Undefined;
    lastReturnedSetup = nullptr;
    searchCount = 0;
    return *this;
}

const ConfigFood::BiomSetup& ConfigFood::Setup(Biom biom) {
    if (lastReturnedSetup && biom == lastRequestedBiom) return *lastReturnedSetup;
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
    r.Field("totalFoodAmount", totalFoodAmount);
    r.Field("bioms", bioms);
    r.Field("trySpawnLimit", trySpawnLimit);
    r.Field("gardenSizeX", gardenSizeX);
    r.Field("gardenSizeZ", gardenSizeZ);
    r.Field("fenceSizeX", fenceSizeX);
    r.Field("fenceSizeZ", fenceSizeZ);
    r.Field("startViewFoods", startViewFoods);
    r.Field("startViewBand", startViewBand);
    r.Field("startViewRadius", startViewRadius);
    lastRequestedBiom = Biom::Undefined;
    lastReturnedSetup = nullptr;
}
