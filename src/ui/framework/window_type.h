#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The screens and popups. The values are fixed: the scene's window registry is set up by number.
enum class WindowType : std::int32_t {
    MainMenu = 0,
    PreGameplay = 1,
    Gameplay = 2,
    GameOver = 3,
    GameOverWin = 4,
    Pause = 5,
    EndBattleRoyale = 6,
    EndTimeMode = 7,
    DailyQuests = 8,
    EndEvolution = 9,
    MainSettings = 10,
    MainLevelSelect = 20,
    MainAvatarSelect = 30,
    MainAvatarUnlock = 40,
    SkinUnlockForAds = 41,
    SkinUnlockedBar = 42,
    MainLevelLoading = 50,
    InitialFakeLoading = 51,
    Resurrection = 60,
    Victory = 61,
    RateApp = 100,
    ReviewApp = 101,
    Tutorial_1 = 110,
    Tutorial_2 = 111,
    Tutorial_3_1 = 112,
    Tutorial_3_2 = 113,
    Tutorial_4_1 = 114,
    Tutorial_4_2 = 115,
    Tutorial_4_3 = 116,
    WhatsNew = 120,
    GameServiceLeaderboard = 130,
    GameServiceAchievements = 131,
    Exit = 666,
};

/// The member's name ("MainMenu"), or its number for a value that is no member.
std::string WindowTypeName(WindowType type);
/// A member by name ("Gameplay"), or nothing.
std::optional<WindowType> ParseWindowType(std::string_view name);
