// The haptic impulses as rumble pulses, and requests reaching the backend in charge.
#include "engine/haptics/haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Haptics;
using engine::HapticType;
using engine::RumblePulse;

namespace {

// Stands in as the backend and keeps the pulses in the order they arrive. The vector is borrowed,
// so it must outlive the backend.
class Recording final : public engine::HapticsBackend {
public:
    explicit Recording(std::vector<RumblePulse>& log) : m_log(log) {}
    const char* name() const override { return "recording"; }
    bool Rumble(const RumblePulse& pulse) override {
        m_log.push_back(pulse);
        return true;
    }

private:
    std::vector<RumblePulse>& m_log;
};

}  // namespace

TEST(Haptics, EveryImpulseIsAPulseAndImpactsGrowFromLightToHeavy) {
    // Casts the numbers 0 to 6 to the enum; a type with a higher number would not be checked until
    // the bound is raised.
    for (int t = 0; t <= 6; ++t) {
        const RumblePulse p = Haptics::PulseFor(static_cast<HapticType>(t));
        EXPECT_GE(p.milliseconds, 20) << "shorter pulses do not spin a pad's motors up; type " << t;
        EXPECT_LE(p.milliseconds, 250) << t;
        // Either motor alone may carry the pulse, so the stronger of the two has to be above zero
        // and at most full strength.
        EXPECT_GT(std::max(p.low, p.high), 0.0f) << t;
        EXPECT_LE(std::max(p.low, p.high), 1.0f) << t;
    }
    const RumblePulse light = Haptics::PulseFor(HapticType::LightImpact);
    const RumblePulse medium = Haptics::PulseFor(HapticType::MediumImpact);
    const RumblePulse heavy = Haptics::PulseFor(HapticType::HeavyImpact);
    // Strength is compared as the sum of both motors, so an impact may shift weight between low
    // and high and still count as stronger.
    EXPECT_LT(light.low + light.high, medium.low + medium.high);
    EXPECT_LT(medium.low + medium.high, heavy.low + heavy.high);
    EXPECT_LE(light.milliseconds, medium.milliseconds);
    EXPECT_LE(medium.milliseconds, heavy.milliseconds);
    EXPECT_GT(Haptics::PulseFor(HapticType::Failure).milliseconds, Haptics::PulseFor(HapticType::Success).milliseconds);
    EXPECT_GT(Haptics::VibratePulse().milliseconds, Haptics::DefaultPulse().milliseconds);
}

TEST(Haptics, RequestsGoToTheBackendAndTheNullOneTakesThemQuietly) {
    // Needs a process in which no backend has been chosen yet, so it must come before UseBackend.
    EXPECT_FALSE(Haptics::Play(HapticType::MediumImpact)) << "no backend chosen: nothing plays, nothing fails";
    std::vector<RumblePulse> log;
    Haptics::UseBackend(std::make_unique<Recording>(log));
    EXPECT_TRUE(Haptics::Play(HapticType::MediumImpact));
    EXPECT_TRUE(Haptics::PlayVibrate());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], Haptics::PulseFor(HapticType::MediumImpact));
    EXPECT_EQ(log[1], Haptics::VibratePulse());
    // Passing null brings the null backend back, before the log that Recording refers to goes out
    // of scope. Its requests return false, like the one at the top.
    Haptics::UseBackend(nullptr);
    EXPECT_STREQ(Haptics::backend().name(), "null");
    EXPECT_FALSE(Haptics::PlayDefault());
}
