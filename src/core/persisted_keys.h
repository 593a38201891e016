#pragma once
// Every key of the settings store, with its value type and the value a first start reads. Owners
// read and write through these, so a key is spelled, typed and defaulted in one place.
//
//   int coins = PersistedKeys::coin.Get();
//   PersistedKeys::UnlockItem(3).Set(true);
#include "core/player_prefs_utility.h"

#include <string>

template <class T>
struct PersistedSetting {
    Murlo::PlayerPrefsUtility::StrictKey<T> key;
    T defaultValue;

    T Get() const { return Murlo::PlayerPrefsUtility::Get(key, defaultValue); }
    void Set(const T& value) const { Murlo::PlayerPrefsUtility::Set(key, value); }
    bool IsSet() const { return Murlo::PlayerPrefsUtility::HasKey(key.key); }
};

namespace PersistedKeys {

// clang-format off
inline const PersistedSetting<int>         Current_Game_Mode{"Current_Game_Mode", 1};
inline const PersistedSetting<std::string> Player_Nickname{"Player_Nickname", "Player"};
inline const PersistedSetting<int>         Consumed_Enemies{"Consumed_Enemies", 0};
inline const PersistedSetting<int>         Current_Biom{"Current_Biom", 1};
/// Written when a match chooses its biome; never read.
inline const PersistedSetting<int>         Last_Biom{"Last_Biom", 0};
inline const PersistedSetting<int>         Player_Pig_Level{"Player_Pig_Level", 0};
inline const PersistedSetting<int>         Current_Level_Index{"Current_Level_Index", 0};
inline const PersistedSetting<int>         BattleRoyaleLevelIndex{"BattleRoyaleLevelIndex", 0};
inline const PersistedSetting<int>         BattleRoyaleFoodSpawnIndex{"BattleRoyaleFoodSpawnIndex", 0};
inline const PersistedSetting<int>         BattleRoyaleWinStrikeIndex{"BattleRoyaleWinStrikeIndex", 0};
inline const PersistedSetting<int>         coin{"coin", 0};
inline const PersistedSetting<int>         Apply_Item_{"Apply_Item_", 0};
inline const PersistedSetting<std::string> Daily_Quest_Timer_DateTime{"Daily_Quest_Timer_DateTime", ""};
inline const PersistedSetting<int>         Daily_Quest_Timer_Value{"Daily_Quest_Timer_Value", 0};
inline const PersistedSetting<int>         Lives_Available{"Lives_Available", 5};
inline const PersistedSetting<std::string> Timer_DateTime{"Timer_DateTime", ""};
inline const PersistedSetting<int>         Timer_Value{"Timer_Value", 0};
inline const PersistedSetting<std::string> Bonus_Chest_Timer_DateTime{"Bonus_Chest_Timer_DateTime", ""};
inline const PersistedSetting<int>         Bonus_Chest_Timer_Value{"Bonus_Chest_Timer_Value", 0};
inline const PersistedSetting<int>         gifts{"gifts", 0};
/// 1 when done.
inline const PersistedSetting<int>         save_santa_complete{"save_santa_complete", 0};
inline const PersistedSetting<int>         save_santa_complete_popup_showed{"save_santa_complete_popup_showed", 0};
inline const PersistedSetting<bool>        Mute_Music{"Mute_Music", false};
inline const PersistedSetting<bool>        Mute_Sounds{"Mute_Sounds", false};
inline const PersistedSetting<bool>        Vibration_Enabled{"Vibration_Enabled", true};
inline const PersistedSetting<int>         FinishComics{"FinishComics", 0};
inline const PersistedSetting<bool>        Shown_Tutorial{"Shown_Tutorial", false};
inline const PersistedSetting<bool>        Shown_Tutorial_Death{"Shown_Tutorial_Death", false};
inline const PersistedSetting<bool>        Shown_Tutorial_Menu{"Shown_Tutorial_Menu", false};
inline const PersistedSetting<bool>        ShowInitialLoadingThisRun{"ShowInitialLoadingThisRun", false};
/// Marker of the last new-features notice shown; absent until one was shown.
inline const PersistedSetting<std::string> Update_Code{"Update_Code", ""};
inline const PersistedSetting<bool>        ShowRateUsThisRun{"ShowRateUsThisRun", false};
inline const PersistedSetting<bool>        DidRateUs{"DidRateUs", false};
inline const PersistedSetting<int>         PrivacyPolicyAccepted{"PrivacyPolicyAccepted", 0};
/// Absent means sign-in was never tried: ask IsSet() first.
inline const PersistedSetting<bool>        GPG_WasSignedIn{"GPG_WasSignedIn", false};
inline const PersistedSetting<int>         AnalyticOpenApp{"AnalyticOpenApp", 0};
// clang-format on

/// The notice marker of the current version.
// The language the player picked in the settings (a table code such as "KO"); empty: the
// device's language.
inline const PersistedSetting<std::string> Chosen_Language{"Chosen_Language", ""};

inline constexpr const char* CURRENT_UPDATE_CODE = "City_Update";

/// "Unlock_Item_" + n: skin n is unlocked.
inline PersistedSetting<bool> Unlock_Item_(int skinIndex) {
    return {"Unlock_Item_" + std::to_string(skinIndex), false};
}

}  // namespace PersistedKeys
