#pragma once
// A scene with the null audio backend, a fresh settings store and the real designer data, stepped
// at a fixed 1/60 s; what a voice plays at is read back from the backend.
#include "audio/audio_manager.h"
#include "config/static_data.h"
#include "core/time_utility.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

class AudioGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gobblehog-audio-XXXXXX";
        if (!mkdtemp(pattern)) ADD_FAILURE() << "mkdtemp failed";
        m_folder = pattern;
        engine::Files::SetDataFolder(m_folder);
        engine::Prefs::SetFile({});
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        StaticData::ResetForTesting();
        engine::Time::Reset();
        TimeUtility::Reset();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        null = backend.get();
        engine::Audio::UseBackend(std::move(backend));
        engine::Audio::SetPause(false);
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
    }
    void TearDown() override {
        scene.reset();
        TimeUtility::Reset();
        engine::Time::SetTimeScale(1.0f);
        StaticData::ResetForTesting();
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(m_folder);
    }
    /// A new run: the scene and everything in it go, the settings are read from disk again.
    void Restart() {
        engine::Prefs::Save();
        scene.reset();
        engine::Prefs::Reset();
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Tick(1.0 / 60.0);
    }
    static engine::AudioClipPtr Clip(const char* name) { return engine::AudioLibrary::Get(name); }
    /// The gain the backend plays a source's main voice at (-1 when it has none).
    float Gain(const engine::AudioSource* source) const {
        const auto* voice = source ? null->Find(source->voice()) : nullptr;
        return voice ? voice->params.gain : -1.0f;
    }
    AudioManager& manager() { return *AudioManager::Instance(); }

    std::unique_ptr<engine::Scene> scene;
    engine::NullAudioBackend* null = nullptr;

private:
    std::filesystem::path m_folder;
};
