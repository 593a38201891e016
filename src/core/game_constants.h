#pragma once

struct GameConstants {
    /// State files under <data folder>/data/.
    static constexpr const char* gameDataFileName = "gameData";
    static constexpr const char* achieveDataFileName = "achieveData";
    /// Far clipping distance of the main camera per kind of match.
    static constexpr float baseModeCameraDistance = 200.0f;
    static constexpr float timeModeCameraDistance = 700.0f;
};
