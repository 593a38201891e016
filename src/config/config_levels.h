#pragma once
// The Classic campaign ("Data/ConfigLevels"): the level table, the endless level used after it,
// and the player's place in it. The index lives in memory and is persisted only at checkpoints
// (SaveCurrentLevelIndex), so a lost game falls back to the last checkpoint.
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"

#include <cstdint>
#include <optional>
#include <vector>

struct ConfigLevels {
    /// Levels with an evolution stage of their own; from this index on the game is in its end stage.
    static constexpr std::int32_t LIMIT_END_GAME_BORDER = 10;

    struct LevelInfo {
        engine::PrefabRef playerAgent;
        std::int32_t playerBigMass = 0;
        std::int32_t playerMassHalfLife = 100;
        engine::PrefabRef botAgent;
        engine::PrefabRef botActor;
        std::int32_t botMaxStartMass = 10;
        std::int32_t botMassHalfLife = 100;
        std::int32_t botsAmount = 5;
        /// The target mass of the level.
        std::int32_t limitMass = 100;
        /// Widens the camera's smallest view for this level's pig: later levels start with a
        /// bigger, more evolved body at the same mass, which would otherwise fill the screen.
        float cameraZoom = 1.0f;

        /// Half-lives and the target must be positive: a load error names the field otherwise.
        void Read(engine::ConfigReader& r);
    };

    std::vector<LevelInfo> infos;
    LevelInfo infiniteModeInfo;

    /// The in-memory index; read from "Current_Level_Index" (default 0) when empty.
    std::int32_t CurrentIndex();
    /// Sets the in-memory index only and reports the level reached to the skin conditions.
    void SetCurrentIndex(std::int32_t index);
    /// The checkpoint: persists CurrentIndex.
    void SaveCurrentLevelIndex();
    /// Forgets the in-memory index, so the next read returns the last checkpoint.
    void ResetCurrentLevelIndex();

    bool IsInfiniteMode();
    const LevelInfo& CurrentInfo();
    const LevelInfo& GetInfoByIndex(std::int32_t index) const;
    bool IsEndGame();
    /// CurrentIndex, at most LIMIT_END_GAME_BORDER - 1: the evolution stage shown.
    std::int32_t CurrentIndexLimitEndGame();
    /// The number of levels in the table.
    std::int32_t SafeLevelBorder() const { return static_cast<std::int32_t>(infos.size()); }

    /// Fraction of the way from `initialMass` to the level's target, clamped to [0, 1].
    static float ProgressFraction(std::int32_t extraMass, std::int32_t limitMass, std::int32_t initialMass);

    /// Called with the new level number (index + 1) whenever the index is set; the skins'
    /// conditions listen here (the progression code connects it).
    static inline void (*onLevelReached)(std::int32_t levelNumber) = nullptr;

    /// Requires a non-empty "infos" and an "infiniteModeInfo".
    void Read(engine::ConfigReader& r);

private:
    std::optional<std::int32_t> m_index;
};
