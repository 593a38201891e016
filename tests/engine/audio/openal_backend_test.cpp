/*
 * Checks the OpenAL backend and the choice between it and the silent one at startup. The first
 * test takes one voice through its whole life on a device that makes no sound; the others call
 * StartAudioOutput and compare its result with the backend that Audio then holds. The driver is
 * picked through an environment variable, which has to be set before OpenAL is first used in the
 * process. Tests that start the output end with Shutdown, so the next one does not inherit their
 * backend.
 */
#include "audio_test_support.h"

#include "backends/openal/openal_backend.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace engine;

// With ALSOFT_DRIVERS=null OpenAL Soft opens a device that plays to nowhere; on a machine where
// even that fails the backend is simply absent. Either way nothing crashes.
TEST(OpenAlBackend, OpensOnTheNullDriverOrReportsThatSoundIsOff) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    LogCapture log;
    std::unique_ptr<AudioBackend> backend = CreateOpenAlBackend();
    if (!backend) {
        // Only the first failure of a run is reported.
        SUCCEED() << "no OpenAL device here";
        // A machine with no usable device is a valid result, and there is no backend to test any
        // further.
        return;
    }
    EXPECT_STREQ(backend->name(), "openal");
    const VoiceId v = backend->CreateVoice();
    ASSERT_NE(v, 0u);
    backend->SetVoiceClip(v, audio_test::TestClip(2.0f));
    VoiceParams p;
    p.gain = 0.5f;
    p.loop = true;
    // OpenAL places mono sounds in space, and the test clip has one channel.
    p.spatial = true;
    p.position = {1, 2, 3};
    backend->SetVoiceParams(v, p);
    backend->SetListenerPose({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    backend->SetMasterGain(0.5f);
    backend->Play(v);
    EXPECT_EQ(backend->State(v), VoiceState::Playing);
    backend->Pause(v);
    EXPECT_EQ(backend->State(v), VoiceState::Paused);
    // The offset is set while the voice is paused, so playback cannot move it before it is read
    // back. 1 s is the middle of the 2 s clip.
    backend->SetOffset(v, 1.0f);
    EXPECT_NEAR(backend->Offset(v), 1.0f, 0.05f);
    backend->Resume(v);
    EXPECT_EQ(backend->State(v), VoiceState::Playing);
    backend->Stop(v);
    EXPECT_EQ(backend->State(v), VoiceState::Stopped);
    backend->SetVoiceClip(v, nullptr);
    backend->Play(v);
    EXPECT_EQ(backend->State(v), VoiceState::Stopped) << "no clip, no sound";
    backend->DestroyVoice(v);
    // Asking about a destroyed voice must still give an answer, and the Update after it must cope
    // with having no voices left.
    EXPECT_EQ(backend->State(v), VoiceState::Stopped);
    backend->Update(0.1);
}

TEST(OpenAlBackend, HeadlessStartUsesTheNullBackend) {
    EXPECT_FALSE(StartAudioOutput(true));
    EXPECT_STREQ(Audio::backend().name(), "null");
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // getenv returns null for an unset variable, and building a std::string from null is
    // undefined, so this has to stop the test.
    ASSERT_NE(drivers, nullptr);
    EXPECT_EQ(std::string(drivers), "null");
    Audio::Shutdown();
}

TEST(OpenAlBackend, WindowedStartFallsBackWithoutADevice) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    LogCapture log;
    const bool audible = StartAudioOutput(false);
    // Whether a device opens depends on the machine, so both outcomes are accepted as long as the
    // return value, isAudible and the backend's name agree.
    EXPECT_EQ(audible, Audio::backend().isAudible());
    EXPECT_STREQ(Audio::backend().name(), audible ? "openal" : "null");
    Audio::Shutdown();
    // Audio still has a backend after Shutdown, so callers can go on using it.
    EXPECT_STREQ(Audio::backend().name(), "null");
}

// OpenAL Soft reads its driver list once per process, so the no-device case runs in a child.
TEST(OpenAlBackendDeathTest, NoDeviceMeansSoundOffNeverAFailure) {
    // This style runs the test program anew for the child, so OpenAL Soft has not yet read its
    // driver list there. A plain fork would carry over whatever the parent had already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child would not reach the parent, so all conditions are folded
    // into the exit code: 0 when the sound is off, the silent backend is in use and exactly one
    // warning was logged.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
            LogCapture log;
            const bool audible = StartAudioOutput(false);
            const bool ok = !audible && std::string(Audio::backend().name()) == "null" &&
                            log.Contains("sound is off") && log.Count(LogLevel::Warning) == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
