/*
 * Maps impulse types to fixed rumble strengths and lengths, and owns the single active backend
 * that plays them. The backend slot is filled by UseBackend or, when empty, on first access.
 */
#include "engine/haptics/haptics.h"

namespace engine {

namespace {

std::unique_ptr<HapticsBackend>& Backend() {
    static std::unique_ptr<HapticsBackend> backend;
    return backend;
}

}  // namespace

RumblePulse Haptics::PulseFor(HapticType type) {
    // Short pulses read as taps on a gamepad; under about 20 ms most motors do not spin up.
    switch (type) {
        case HapticType::Selection: return {0.0f, 0.25f, 20};
        case HapticType::Success: return {0.25f, 0.5f, 90};
        case HapticType::Warning: return {0.5f, 0.45f, 140};
        case HapticType::Failure: return {0.8f, 0.35f, 220};
        case HapticType::LightImpact: return {0.15f, 0.35f, 25};
        case HapticType::MediumImpact: return {0.35f, 0.55f, 40};
        case HapticType::HeavyImpact: return {0.7f, 0.8f, 60};
    }
    // A value cast from outside the enum gets a pulse of zero strength and length.
    return {};
}

RumblePulse Haptics::DefaultPulse() { return {0.6f, 0.6f, 200}; }

RumblePulse Haptics::VibratePulse() { return {0.6f, 0.6f, 400}; }

void Haptics::UseBackend(std::unique_ptr<HapticsBackend> backend) {
    if (Backend()) Backend()->Release();
    Backend() = std::move(backend);
}

HapticsBackend& Haptics::backend() {
    // After UseBackend(nullptr) the slot stays empty until this creates the null backend, so
    // callers get a valid reference.
    if (!Backend()) Backend() = std::make_unique<NullHapticsBackend>();
    return *Backend();
}

}  // namespace engine
