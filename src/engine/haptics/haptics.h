#pragma once
// The device's haptics: typed impulses (selection, success, ..., heavy impact) and a plain
// vibration, each played as one rumble of a strength and a length. Desktop has no phone motor, so
// the backend is a gamepad's rumble (backends/sdl2_rumble); with none attached, or headless, the
// null backend takes every request and does nothing.
#include <memory>

namespace engine {

/// In the platform's numbering (selection 0 ... heavy impact 6).
enum class HapticType : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

/// One rumble: the strength of the low (heavy, slow) and high (light, fast) motors, 0..1, and
/// how long it lasts.
struct RumblePulse {
    float low = 0.0f;
    float high = 0.0f;
    int milliseconds = 0;
    bool operator==(const RumblePulse&) const = default;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual const char* name() const = 0;
    /// Opens what it needs (a gamepad attached later is still found when asked).
    virtual void Prepare() {}
    /// Lets go of it.
    virtual void Release() {}
    /// Plays the pulse on every attached device that can; false when none could.
    virtual bool Rumble(const RumblePulse& pulse) = 0;
};

class Haptics {
public:
    /// The pulse each typed impulse is played as: taps for selection and impacts (light to heavy),
    /// longer and stronger for warning and failure.
    static RumblePulse PulseFor(HapticType type);
    /// The plain vibrations: the device's default, and the facility's own (longer).
    static RumblePulse DefaultPulse();
    static RumblePulse VibratePulse();

    /// nullptr selects the null backend.
    static void UseBackend(std::unique_ptr<HapticsBackend> backend);
    static HapticsBackend& backend();

    static void Prepare() { backend().Prepare(); }
    static void Release() { backend().Release(); }
    /// Plays a typed impulse; false when no device took it.
    static bool Play(HapticType type) { return backend().Rumble(PulseFor(type)); }
    static bool PlayDefault() { return backend().Rumble(DefaultPulse()); }
    static bool PlayVibrate() { return backend().Rumble(VibratePulse()); }
};

/// Takes every request and plays nothing (no gamepad, headless, tests).
class NullHapticsBackend final : public HapticsBackend {
public:
    const char* name() const override { return "null"; }
    bool Rumble(const RumblePulse&) override { return false; }
};

}  // namespace engine
