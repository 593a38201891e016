/*
 * Loads each configuration on first request, keeps it in its slot, and holds the game mode in the
 * persisted store. An accessor hands its slot and path to Get, which returns the cached asset or
 * loads it and runs the post-load step. A failure marks the slot and leaves its text in Problems,
 * where Unavailable finds it.
 */
#include "config/static_data.h"

#include "config/config_battle_royale.h"
#include "config/config_bots.h"
#include "config/config_daily_quests.h"
#include "config/config_food.h"
#include "config/config_levels.h"
#include "config/config_player.h"
#include "config/config_skins.h"
#include "config/config_sounds.h"
#include "config/config_time_mode.h"
#include "core/persisted_keys.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

// Has three states: not tried (no asset, not failed), loaded, and failed. Clear returns to the
// first, so the next request loads again.
template <class T>
struct Slot {
    std::shared_ptr<T> asset;
    bool failed = false;  // logged once; retried after the next clear
    void Clear() {
        asset.reset();
        failed = false;
    }
};

// Why each configuration that failed could not be loaded, for the callers that need it.
std::map<std::string, std::string, std::less<>>& Problems() {
    static std::map<std::string, std::string, std::less<>> problems;
    return problems;
}

template <class T, class PostLoad>
std::shared_ptr<T> Get(Slot<T>& slot, const char* path, PostLoad postLoad) {
    // A slot marked as failed has an empty asset, so this returns null without another load or log
    // entry.
    if (slot.asset || slot.failed) return slot.asset;
    try {
        slot.asset = engine::LoadConfig<T>(path);
        // Drops the text of an earlier failure; clearing the slots leaves that text in place.
        Problems().erase(path);
    } catch (const std::exception& e) {
        slot.failed = true;
        Problems()[path] = e.what();
        // The message names the file and the field, so it is shown whatever the log level.
        engine::Log::Problem(engine::LogLevel::Error, "StaticData: cannot load \"{}\": {}", path, e.what());
        return nullptr;
    }
    // Reached only after a fresh load, so the encoding or table building runs once per loaded
    // object, before the accessor returns it.
    postLoad(*slot.asset);
    return slot.asset;
}

template <class T>
std::shared_ptr<T> Get(Slot<T>& slot, const char* path) {
    return Get(slot, path, [](T&) {});
}

struct Slots {
    Slot<ConfigPlayer> player;
    Slot<ConfigBots> bots;
    Slot<ConfigFood> food;
    Slot<ConfigLevels> levels;
    Slot<ConfigSkins> skins;
    Slot<ConfigBattleRoyale> battleRoyale;
    Slot<ConfigTimeMode> timeMode;
    Slot<ConfigDailyQuests> dailyQuests;
    Slot<ConfigSounds> sounds;
};

Slots& S() {
    static Slots slots;
    return slots;
}

}  // namespace

std::shared_ptr<ConfigPlayer> StaticData::Player() { return Get(S().player, "Data/ConfigPlayer"); }
std::shared_ptr<ConfigBots> StaticData::Bots() { return Get(S().bots, "Data/ConfigBots"); }
std::shared_ptr<ConfigFood> StaticData::Food() { return Get(S().food, "Data/ConfigFood"); }
std::shared_ptr<ConfigLevels> StaticData::Levels() { return Get(S().levels, "Data/ConfigLevels"); }
std::shared_ptr<ConfigSkins> StaticData::Skins() { return Get(S().skins, "Data/ConfigSkins"); }

std::shared_ptr<ConfigBattleRoyale> StaticData::BattleRoyale() {
    return Get(S().battleRoyale, "Data/ConfigBattleRoyale", [](ConfigBattleRoyale& c) { c.InitialObfuscation(); });
}

std::shared_ptr<ConfigTimeMode> StaticData::TimeMode() {
    return Get(S().timeMode, "Data/ConfigTimeMode", [](ConfigTimeMode& c) { c.InitialObfuscation(); });
}

std::shared_ptr<ConfigDailyQuests> StaticData::DailyQuests() {
    return Get(S().dailyQuests, "Data/ConfigDailyQuests", [](ConfigDailyQuests& c) { c.Init(); });
}

std::shared_ptr<ConfigSounds> StaticData::SoundConfig() {
    // Init builds the biome table; without it GetMapSound would give defaultClip for every biome.
    return Get(S().sounds, "Data/ConfigSounds", [](ConfigSounds& c) { c.Init(); });
}

// Reports what earlier loads left behind and starts none itself, so ask after an accessor has
// returned null.
std::string StaticData::Unavailable(std::string_view path) {
    // The map's std::less<> lets find take the string_view without building a string.
    const auto it = Problems().find(path);
    if (it == Problems().end()) return "the configuration " + std::string(path) + " is missing";
    return "the configuration " + std::string(path) + " could not be loaded: " + it->second;
}

GameMode StaticData::CurrentGameMode() { return static_cast<GameMode>(PersistedKeys::Current_Game_Mode.Get()); }

void StaticData::SetCurrentGameMode(GameMode value) {
    if (!IsDefined(value))
        throw std::invalid_argument("The value of argument 'value' (" + std::to_string(static_cast<int>(value)) +
                                    ") is invalid for Enum type 'GameMode'. (Parameter 'value')");
    PersistedKeys::Current_Game_Mode.Set(static_cast<int>(value));
}

// Drops only the cached references: a caller still holding a shared_ptr keeps the old object,
// while the next accessor call loads a new one. For the skins this also discards the cached
// applied index, which the new object reads from the store again.
void StaticData::ClearStaticData() {
    Slots& s = S();
    s.player.Clear();
    s.bots.Clear();
    s.food.Clear();
    s.levels.Clear();
    s.skins.Clear();
    s.battleRoyale.Clear();
    s.timeMode.Clear();
}

void StaticData::ResetForTesting() {
    ClearStaticData();
    S().dailyQuests.Clear();
    S().sounds.Clear();
    needShowSkinPopup = false;
    needShopMainPopup = true;
    isLevelCompleted = true;
}
