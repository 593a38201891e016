// The configuration records: every record type reads the same input as its file, as StaticData
// loads it, post-load step included.
#include "bots/bot_programs.h"
#include "config/config_battle_royale.h"
#include "config/config_bots.h"
#include "config/config_daily_quests.h"
#include "config/config_food.h"
#include "config/config_levels.h"
#include "config/config_player.h"
#include "config/config_skins.h"
#include "config/config_sounds.h"
#include "config/config_time_mode.h"
#include "engine/assets/config_reader.h"
#include "fuzz_support.h"
#include "match/booster_config.h"

namespace {
// One fuzz input is written once as a JSON resource, then loaded as each record type in turn. Load
// swallows AssetError, the expected answer to bad content, so a refusal by one type does not keep
// the next from being tried; other exceptions escape to the fuzzer. The post-load step runs inside
// the same try, and only once the record has loaded, so an AssetError it throws is tolerated too.
template <class T, class PostLoad>
void Load(const char* path, PostLoad postLoad) {
    try {
        auto record = engine::LoadConfig<T>(path);
        postLoad(*record);
    } catch (const engine::AssetError&) {
    }
}
template <class T>
void Load(const char* path) {
    Load<T>(path, [](T&) {});
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The returned path carries no extension: the file is Config.json, while the loaders are given
    // "Fuzz/Config".
    const std::string path = fuzz::WriteResource("Config", ".json", data, size);
    Load<ConfigPlayer>(path.c_str());
    Load<ConfigBots>(path.c_str());
    Load<ConfigFood>(path.c_str());
    Load<ConfigLevels>(path.c_str());
    Load<ConfigSkins>(path.c_str());
    Load<ConfigBattleRoyale>(path.c_str(), [](ConfigBattleRoyale& c) { c.InitialObfuscation(); });
    Load<ConfigTimeMode>(path.c_str(), [](ConfigTimeMode& c) { c.InitialObfuscation(); });
    Load<ConfigDailyQuests>(path.c_str(), [](ConfigDailyQuests& c) { c.Init(); });
    Load<ConfigSounds>(path.c_str(), [](ConfigSounds& c) { c.Init(); });
    Load<BoostersConfig>(path.c_str());
    Load<BoostersInfoConfig>(path.c_str());
    return 0;
}
