#pragma once
// The food of each biome and the placement limits ("Data/ConfigFood"). GetLevelUnits and
// GetLevelBooster share a one-entry cache keyed by the last biome asked for, since the spawner
// asks for the same biome thousands of times per match.
#include "config/biom.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"

#include <cstdint>
#include <vector>

struct ConfigFood {
    struct BiomUnit {
        /// The food's template (the "template" field).
        engine::PrefabRef prefab;
        std::int32_t mass = 1;
        std::int32_t nutrition = 1;
        /// Relative weight of this unit when the spawner picks a food.
        float spawnFactor = 1.0f;
        void Read(engine::ConfigReader& r);
    };
    struct BiomSetup {
        Biom biom = Biom::Undefined;
        std::vector<BiomUnit> units;
        BiomUnit booster;
        void Read(engine::ConfigReader& r);
    };
    struct IntLimits {
        std::int32_t min = 0;
        std::int32_t max = 0;
        /// Uniform from min to max, both included (min when max <= min).
        std::int32_t RandomValueWithin() const;
        void Read(engine::ConfigReader& r);
    };

    std::int32_t totalFoodAmount = 300;
    std::vector<BiomSetup> bioms;
    std::int32_t trySpawnLimit = 20;
    IntLimits gardenSizeX{2, 4};
    IntLimits gardenSizeZ{2, 4};
    IntLimits fenceSizeX{2, 3};
    IntLimits fenceSizeZ{2, 3};
    /// How many of the first foods the pig can eat are put just outside its first view (0: none),
    /// how far outside the view's edge they may lie and how far from the pig they are looked for
    /// (world units).
    std::int32_t startViewFoods = 0;
    float startViewBand = 6.0f;
    float startViewRadius = 32.0f;

    /// The foods of the first setup of that biome. Throws std::out_of_range when there is none.
    const std::vector<BiomUnit>& GetLevelUnits(Biom biom);
    /// The booster of the first setup of that biome. Throws std::out_of_range when there is none.
    const BiomUnit& GetLevelBooster(Biom biom);

    // The cache (run-time state, not designer data).
    Biom lastRequestedBiom = Biom::Undefined;
    const BiomSetup* lastReturnedSetup = nullptr;
    /// How many times the list was searched (the cache's tests read it).
    int searchCount = 0;

    ConfigFood() = default;
    // A copy gets its own cache: the pointer would otherwise point into the original's list.
    ConfigFood(const ConfigFood& other);
    ConfigFood& operator=(const ConfigFood& other);

    void Read(engine::ConfigReader& r);

private:
    const BiomSetup& Setup(Biom biom);
};
