// The settings store's file: whatever is on disk, reading it never fails, a bad file is set aside,
// and what the store saves afterwards reads back as the same values.
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::Root() / "private";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    fuzz::WriteFile(folder / "prefs.json", data, size);
    engine::Prefs::SetFile({});

    const int coin = engine::Prefs::GetInt("coin", 7);
    const float volume = engine::Prefs::GetFloat("volume", 0.5f);
    const std::string name = engine::Prefs::GetString("Player_Nickname", "Player");
    engine::Prefs::SetInt("coin", coin + (coin < 2147483647 ? 1 : 0));
    engine::Prefs::SetFloat("volume", volume);
    engine::Prefs::SetString("Player_Nickname", name);
    if (!engine::Prefs::Save()) return 0;  // a file that could not be set aside is never overwritten

    engine::Prefs::Reset();
    if (engine::Prefs::GetInt("coin", 7) != coin + (coin < 2147483647 ? 1 : 0)) std::abort();
    if (engine::Prefs::GetString("Player_Nickname", "Player") != name) std::abort();
    const float back = engine::Prefs::GetFloat("volume", 0.5f);
    if (!(back == volume)) std::abort();
    engine::Prefs::Reset();
    return 0;
}
