#pragma once
// The one static access point to the configuration assets, the current game mode and the flags
// that coordinate a match with the menus. Each asset is loaded from its resource path on first
// use and cached until ClearStaticData(). A missing or malformed asset is logged (naming the file
// and the field) and yields an empty pointer; it is not tried again until the next clear.
#include "core/game_mode.h"

#include <memory>
#include <string>
#include <string_view>

struct ConfigPlayer;
struct ConfigBots;
struct ConfigFood;
struct ConfigLevels;
struct ConfigSkins;
struct ConfigBattleRoyale;
struct ConfigTimeMode;
struct ConfigDailyQuests;
struct ConfigSounds;

class StaticData {
public:
    static std::shared_ptr<ConfigPlayer> Player();
    static std::shared_ptr<ConfigBots> Bots();
    static std::shared_ptr<ConfigFood> Food();
    static std::shared_ptr<ConfigLevels> Levels();
    static std::shared_ptr<ConfigSkins> Skins();
    static std::shared_ptr<ConfigBattleRoyale> BattleRoyale();
    static std::shared_ptr<ConfigTimeMode> TimeMode();
    static std::shared_ptr<ConfigDailyQuests> DailyQuests();
    static std::shared_ptr<ConfigSounds> SoundConfig();

    /// The persisted mode ("Current_Game_Mode", Classic on a fresh install), read at every call.
    /// Why a configuration (its resource path, "Data/ConfigBattleRoyale") is not available: the
    /// load error with its file and field, or that it is missing. For the messages of callers
    /// that cannot go on without it.
    static std::string Unavailable(std::string_view path);

    static GameMode CurrentGameMode();
    /// Persists a defined mode; an undefined value throws std::invalid_argument naming the
    /// parameter "value" and stores nothing.
    static void SetCurrentGameMode(GameMode value);

    /// Forgets every cached asset but the daily quests and the sounds (called on quit).
    static void ClearStaticData();
    /// Forgets everything and resets the flags (tests).
    static void ResetForTesting();

    static inline bool needShowSkinPopup = false;
    static inline bool needShopMainPopup = true;
    /// True whenever no match is being played.
    static inline bool isLevelCompleted = true;
};
