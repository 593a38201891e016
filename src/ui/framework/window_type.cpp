/*
 * Turns window types into names and names back into types through one table, so both directions
 * stay in step. Both functions walk the table from the top and stop at the first match. The two
 * are not full inverses: a value without a row is written as its number, but a number in text is
 * not read back.
 */
#include "ui/framework/window_type.h"

#include <array>
#include <utility>

namespace {

// The row count is part of the type. One row too many does not compile, while a missing row leaves
// a zeroed entry that pairs MainMenu with an empty name, so a new member needs its row and a
// raised count.
constexpr std::array<std::pair<WindowType, std::string_view>, 33> kNames{{
    {WindowType::MainMenu, "MainMenu"},
    {WindowType::PreGameplay, "PreGameplay"},
    {WindowType::Gameplay, "Gameplay"},
    {WindowType::GameOver, "GameOver"},
    {WindowType::GameOverWin, "GameOverWin"},
    {WindowType::Pause, "Pause"},
    {WindowType::EndBattleRoyale, "EndBattleRoyale"},
    {WindowType::EndTimeMode, "EndTimeMode"},
    {WindowType::DailyQuests, "DailyQuests"},
    {WindowType::EndEvolution, "EndEvolution"},
    {WindowType::MainSettings, "MainSettings"},
    {WindowType::MainLevelSelect, "MainLevelSelect"},
    {WindowType::MainAvatarSelect, "MainAvatarSelect"},
    {WindowType::MainAvatarUnlock, "MainAvatarUnlock"},
    {WindowType::SkinUnlockForAds, "SkinUnlockForAds"},
    {WindowType::SkinUnlockedBar, "SkinUnlockedBar"},
    {WindowType::MainLevelLoading, "MainLevelLoading"},
    {WindowType::InitialFakeLoading, "InitialFakeLoading"},
    {WindowType::Resurrection, "Resurrection"},
    {WindowType::Victory, "Victory"},
    {WindowType::RateApp, "RateApp"},
    {WindowType::ReviewApp, "ReviewApp"},
    {WindowType::Tutorial_1, "Tutorial_1"},
    {WindowType::Tutorial_2, "Tutorial_2"},
    {WindowType::Tutorial_3_1, "Tutorial_3_1"},
    {WindowType::Tutorial_3_2, "Tutorial_3_2"},
    {WindowType::Tutorial_4_1, "Tutorial_4_1"},
    {WindowType::Tutorial_4_2, "Tutorial_4_2"},
    {WindowType::Tutorial_4_3, "Tutorial_4_3"},
    {WindowType::WhatsNew, "WhatsNew"},
    {WindowType::GameServiceLeaderboard, "GameServiceLeaderboard"},
    {WindowType::GameServiceAchievements, "GameServiceAchievements"},
    {WindowType::Exit, "Exit"},
}};

}  // namespace

std::string WindowTypeName(WindowType type) {
    for (const auto& [member, name] : kNames)
        if (member == type) return std::string(name);
    // A value cast from a number lands here when it has no row: 7 gives "EndTimeMode", 11 gives
    // "11".
    return std::to_string(static_cast<std::int32_t>(type));
}

// The match is exact and case-sensitive: "Gameplay" is found, "gameplay" and "2" are not.
std::optional<WindowType> ParseWindowType(std::string_view name) {
    for (const auto& [member, memberName] : kNames)
        if (memberName == name) return member;
    return std::nullopt;
}
