#pragma once
// A scene with a fresh null audio backend, stepped at a fixed 1/60 s.
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace audio_test {

/// A silent clip of exactly `seconds` (1000 frames a second keeps it small).
inline engine::AudioClipPtr TestClip(float seconds, const char* name = "test") {
    const auto frames = static_cast<std::size_t>(seconds * 1000.0f);
    return std::make_shared<const engine::AudioClip>(name, 1, 1000, std::vector<float>(frames, 0.25f));
}

class AudioSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        null = backend.get();
        engine::Audio::UseBackend(std::move(backend));
        engine::Audio::SetPause(false);
        engine::Audio::SetMasterVolume(1.0f);
        scene.MakeActive();
    }
    void TearDown() override {
        engine::Audio::SetPause(false);
        engine::Audio::SetMasterVolume(1.0f);
    }
    /// Steps whole frames covering `seconds` of real time.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Tick(1.0 / 60.0);
    }

    engine::Scene scene;
    engine::NullAudioBackend* null = nullptr;
};

}  // namespace audio_test
