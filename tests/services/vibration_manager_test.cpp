// Each haptic effect the game asks for reaches the device as its pulse, unless the player has
// switched vibration off.
#include "services/vibration_manager.h"

#include "core/persisted_keys.h"
#include "engine/haptics/haptics.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using engine::Haptics;
using engine::HapticType;
using engine::RumblePulse;

namespace {

// Stands in for the device and notes what it is asked to do. The results are kept in the fixture
// through references, since the backend itself is handed over to Haptics.
class Recording final : public engine::HapticsBackend {
public:
    Recording(std::vector<RumblePulse>& log, int& prepared) : m_log(log), m_prepared(prepared) {}
    const char* name() const override { return "recording"; }
    void Prepare() override { ++m_prepared; }
    bool Rumble(const RumblePulse& pulse) override {
        m_log.push_back(pulse);
        // True tells the caller that the pulse was played, which is what the manager's played
        // count relies on.
        return true;
    }

private:
    std::vector<RumblePulse>& m_log;
    int& m_prepared;
};

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a string literal, because mkdtemp replaces the XXXXXX in place
        // with the unique name.
        char pattern[] = "/tmp/gobblehog-vibration-XXXXXX";
        if (!mkdtemp(pattern)) ADD_FAILURE() << "mkdtemp failed";
        m_folder = pattern;
        engine::Files::SetDataFolder(m_folder);
        engine::Prefs::SetFile({});
        // Installed before the test body first asks for the manager, so the Prepare call made
        // during its creation is counted here.
        Haptics::UseBackend(std::make_unique<Recording>(log, prepared));
        scene.MakeActive();
    }
    void TearDown() override {
        // Goes first, while `log` and `prepared` still exist. The data folder setting is likewise
        // dropped before the folder is deleted.
        Haptics::UseBackend(nullptr);
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(m_folder);
    }
    std::vector<RumblePulse> log;
    int prepared = 0;
    engine::Scene scene;
    std::filesystem::path m_folder;
};

}  // namespace

TEST_F(VibrationTest, EveryEffectReachesTheDeviceAsItsPulse) {
    VibrationManager* haptics = VibrationManager::Instance();
    ASSERT_NE(haptics, nullptr);
    EXPECT_EQ(prepared, 1) << "the manager prepares the haptics when it is made";
    struct Case {
        // A pointer to a member function, so one loop can run every trigger in the table.
        void (VibrationManager::*trigger)();
        RumblePulse pulse;
    };
    const Case cases[] = {
        {&VibrationManager::TriggerDefault, Haptics::DefaultPulse()},
        {&VibrationManager::TriggerVibrate, Haptics::VibratePulse()},
        {&VibrationManager::TriggerSelection, Haptics::PulseFor(HapticType::Selection)},
        {&VibrationManager::TriggerSuccess, Haptics::PulseFor(HapticType::Success)},
        {&VibrationManager::TriggerWarning, Haptics::PulseFor(HapticType::Warning)},
        {&VibrationManager::TriggerFailure, Haptics::PulseFor(HapticType::Failure)},
        {&VibrationManager::TriggerLightImpact, Haptics::PulseFor(HapticType::LightImpact)},
        {&VibrationManager::TriggerMediumImpact, Haptics::PulseFor(HapticType::MediumImpact)},
        {&VibrationManager::TriggerHeavyImpact, Haptics::PulseFor(HapticType::HeavyImpact)},
    };
    for (const Case& c : cases) (haptics->*c.trigger)();
    // Stops the test if a trigger sent no pulse or more than one; otherwise the index into `cases`
    // below could run past the end or compare the wrong rows.
    ASSERT_EQ(log.size(), std::size(cases));
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], cases[i].pulse) << i;
    // One for each row of the table.
    EXPECT_EQ(haptics->playedCount(), 9);
}

TEST_F(VibrationTest, SwitchedOffNothingReachesTheDeviceAndWithoutOneNothingPlays) {
    VibrationManager* haptics = VibrationManager::Instance();
    // Set after the manager was made, so the switch has to be read at each trigger and not once at
    // creation.
    PersistedKeys::Vibration_Enabled.Set(false);
    haptics->TriggerMediumImpact();
    EXPECT_TRUE(log.empty());
    PersistedKeys::Vibration_Enabled.Set(true);
    Haptics::UseBackend(nullptr);
    haptics->TriggerMediumImpact();
    // Both triggers count as requests, the one made while switched off and the one made without a
    // backend, but neither counts as played.
    EXPECT_EQ(haptics->requestCount(), 2);
    EXPECT_EQ(haptics->playedCount(), 0) << "no gamepad: the request is taken and nothing happens";
}
