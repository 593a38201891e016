/*
 * Covers the typed layer over the settings store: values of the four supported types, keys that
 * carry their type, refusal of other types, and the defaults of the game's persisted keys. Several
 * tests write through one layer and read through the other, which pins down how values are stored
 * and under which names.
 */
#include "core/player_prefs_utility.h"

#include "core/persisted_keys.h"
#include "engine/platform/prefs.h"
#include "temp_data_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Murlo::PlayerPrefsUtility;

namespace {
class PlayerPrefsUtilityTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

// Lives in the unnamed namespace so that the error text can be checked for the fully qualified
// type name.
struct Unsupported {};
}  // namespace

TEST_F(PlayerPrefsUtilityTest, FourTypesRoundTrip) {
    PlayerPrefsUtility::Set<bool>("b", true);
    PlayerPrefsUtility::Set<int>("i", -7);
    PlayerPrefsUtility::Set<float>("f", 2.5f);
    PlayerPrefsUtility::Set<std::string>("s", "Хрюша");
    ASSERT_TRUE(engine::Prefs::Save());
    // Drops the values held in memory, so the reads below prove what reached the file.
    engine::Prefs::Reset();
    EXPECT_TRUE(PlayerPrefsUtility::Get<bool>("b", false));
    EXPECT_EQ(PlayerPrefsUtility::Get<int>("i", 0), -7);
    EXPECT_EQ(PlayerPrefsUtility::Get<float>("f", 0.0f), 2.5f);
    EXPECT_EQ(PlayerPrefsUtility::Get<std::string>("s", ""), "Хрюша");
    // With no explicit type, a string literal as default is handled as std::string.
    EXPECT_EQ(PlayerPrefsUtility::Get("missing", "fallback"), "fallback");
}

TEST_F(PlayerPrefsUtilityTest, BoolIsStoredAsOneOrZeroAndReadTrueOnlyForOne) {
    PlayerPrefsUtility::Set("b", true);
    EXPECT_EQ(engine::Prefs::GetInt("b", -1), 1);
    PlayerPrefsUtility::Set("b", false);
    EXPECT_EQ(engine::Prefs::GetInt("b", -1), 0);
    engine::Prefs::SetInt("b", 2);
    // The stored value decides, not the default: 2 is present, so the default of true is not used
    // and the comparison with 1 gives false.
    EXPECT_FALSE(PlayerPrefsUtility::Get<bool>("b", true)) << "2 is not 1";
    EXPECT_TRUE(PlayerPrefsUtility::Get<bool>("absent", true)) << "the default goes in as 1";
}

TEST_F(PlayerPrefsUtilityTest, StrictKeysForwardToTheirString) {
    const PlayerPrefsUtility::StrictKey<int> coins = "coin";
    PlayerPrefsUtility::Set(coins, 12);
    EXPECT_EQ(PlayerPrefsUtility::Get(coins, 0), 12);
    // The typed key adds nothing to the name, so a plain string reaches the same entry.
    EXPECT_EQ(PlayerPrefsUtility::Get<int>("coin", 0), 12);
    // PlayerPrefsUtility::Get(coins, 1.5f) or Set(coins, "x") do not compile: the key fixes the type.
}

TEST_F(PlayerPrefsUtilityTest, UnsupportedTypeRaisesBeforeTouchingTheStore) {
    const std::string expected =
        "PlayerPrefs for type double are NOT SUPPORTED. Feel free to fix this issue by improving the "
        "PlayerPrefsUtility.";
    try {
        PlayerPrefsUtility::Get<double>("d", 1.0);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
    EXPECT_THROW(PlayerPrefsUtility::Set<double>("d", 1.0), std::invalid_argument);
    // The type is checked before anything is written, so the refused Set left no entry behind.
    EXPECT_FALSE(engine::Prefs::HasKey("d"));
    // Types must match exactly: long is refused although int is supported.
    EXPECT_THROW(PlayerPrefsUtility::Get<long>("l", 1L), std::invalid_argument);
    try {
        PlayerPrefsUtility::AssertType<Unsupported>();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("(anonymous namespace)::Unsupported"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(PlayerPrefsUtility::AssertType<std::string>());
}

TEST_F(PlayerPrefsUtilityTest, EveryPersistedKeyStartsAtItsDefault) {
    // Nothing has been stored yet, so each Get returns the default built into its key. Changing
    // one of these alters what a new player starts with.
    EXPECT_EQ(PersistedKeys::Current_Game_Mode.Get(), 1);
    EXPECT_EQ(PersistedKeys::Player_Nickname.Get(), "Player");
    EXPECT_EQ(PersistedKeys::Current_Biom.Get(), 1);
    EXPECT_EQ(PersistedKeys::Lives_Available.Get(), 5);
    EXPECT_TRUE(PersistedKeys::Vibration_Enabled.Get());
    EXPECT_FALSE(PersistedKeys::Mute_Music.Get());
    EXPECT_EQ(PersistedKeys::coin.Get(), 0);
    EXPECT_EQ(PersistedKeys::Timer_DateTime.Get(), "");
    EXPECT_FALSE(PersistedKeys::GPG_WasSignedIn.IsSet()) << "absent means never tried";
    EXPECT_FALSE(PersistedKeys::Unlock_Item_(3).Get());
    PersistedKeys::Unlock_Item_(3).Set(true);
    // The index becomes part of the stored name, giving each item its own entry. Players' files
    // hold these names, so a changed pattern would no longer find their unlocks.
    EXPECT_TRUE(engine::Prefs::HasKey("Unlock_Item_3"));
    EXPECT_TRUE(PersistedKeys::Unlock_Item_(3).Get());
}
