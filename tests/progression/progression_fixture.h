#pragma once
// A private data folder, a fixed wall clock and a scene that can be torn down and built again,
// as a quit and a later start would: the settings store is saved and read back from its file.
#include "config/static_data.h"
#include "core/real_clock.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

class ProgressionTest : public ::testing::Test {
protected:
    /// 2026-06-01T12:00:00Z.
    static constexpr std::int64_t kStart = 1780315200;

    void SetUp() override {
        char pattern[] = "/tmp/gobblehog-progression-XXXXXX";
        if (!mkdtemp(pattern)) ADD_FAILURE() << "mkdtemp failed";
        m_folder = pattern;
        engine::Files::SetDataFolder(m_folder);
        engine::Prefs::SetFile({});
        engine::Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        engine::Time::Reset();
        engine::Random::InitState(11);
        StaticData::ResetForTesting();
        RealClock::SetForTesting(kStart);
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
    }
    void TearDown() override {
        scene.reset();
        RealClock::SetForTesting(std::nullopt);
        StaticData::ResetForTesting();
        engine::Prefs::Reset();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(m_folder);
    }

    /// Quits (saving as the runtime does), lets `closedSeconds` of wall time pass, starts again.
    void Restart(std::int64_t closedSeconds) {
        scene->BroadcastApplicationQuit();
        scene.reset();
        ASSERT_TRUE(engine::Prefs::Save());
        engine::Prefs::Reset();
        RealClock::Shift(closedSeconds);
        engine::Time::Reset();
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
    }

    /// Frames of `step` real seconds (at most a third of a second counts per frame).
    /// The wall clock moves with them.
    void Tick(int frames, double step = 0.25) {
        for (int i = 0; i < frames; ++i) {
            scene->Tick(step);
            m_wallFraction += step;
            const auto whole = static_cast<std::int64_t>(m_wallFraction);
            RealClock::Shift(whole);
            m_wallFraction -= static_cast<double>(whole);
        }
    }
    /// Real seconds, at four frames a second.
    void Seconds(double seconds) { Tick(static_cast<int>(seconds * 4.0 + 0.5)); }

    const std::filesystem::path& folder() const { return m_folder; }

    std::unique_ptr<engine::Scene> scene;

private:
    std::filesystem::path m_folder;
    double m_wallFraction = 0.0;
};
