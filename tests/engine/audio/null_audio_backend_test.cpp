/*
 * Drives the silent backend directly, with no scene or source in between. A voice is created,
 * given a clip and parameters, and played; its position then moves as Update is called with a time
 * step, so the results do not depend on the real clock. The state and the offset, in seconds of
 * the clip, are what the tests read back.
 */
#include "audio_test_support.h"

#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using audio_test::TestClip;

namespace {

// `elapsed` is time on the backend's clock, while `offset` is the place in the clip, so the two
// differ when the pitch is not 1.
struct PlaybackCase {
    const char* name;
    bool loop;
    float pitch;
    double elapsed;
    VoiceState state;
    float offset;
};

class NullPlayback : public ::testing::TestWithParam<PlaybackCase> {};

}  // namespace

TEST_P(NullPlayback, ClockMovesVoices) {
    const PlaybackCase& c = GetParam();
    NullAudioBackend backend;
    const VoiceId v = backend.CreateVoice();
    backend.SetVoiceClip(v, TestClip(1.0f));
    VoiceParams p;
    p.loop = c.loop;
    p.pitch = c.pitch;
    backend.SetVoiceParams(v, p);
    backend.Play(v);
    // Time is passed in small steps, as a game loop would do. The step count is rounded, because a
    // quotient such as 0.55 / 0.05 may land just below a whole number and truncation would lose a
    // step.
    for (long i = std::lround(c.elapsed / 0.05); i > 0; --i) backend.Update(0.05);
    EXPECT_EQ(backend.State(v), c.state);
    EXPECT_NEAR(backend.Offset(v), c.offset, 1e-3);
}

// With the 1 s clip, 0.55 s at pitch 2 covers 1.1 s and ends it, while 1.5 s at pitch 0.5 covers
// 0.75 s. A stopped voice reports offset 0. The ending cases run past the end so that rounding in
// the summed steps cannot leave the voice just short of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NullPlayback,
    ::testing::Values(PlaybackCase{"midway", false, 1.0f, 0.5, VoiceState::Playing, 0.5f},
                      PlaybackCase{"ended", false, 1.0f, 1.05, VoiceState::Stopped, 0.0f},
                      PlaybackCase{"loopWraps", true, 1.0f, 1.25, VoiceState::Playing, 0.25f},
                      PlaybackCase{"doublePitchEndsEarly", false, 2.0f, 0.55, VoiceState::Stopped, 0.0f},
                      PlaybackCase{"halfPitchIsSlower", false, 0.5f, 1.5, VoiceState::Playing, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NullAudioBackend, PauseHoldsTheOffsetAndResumeGoesOn) {
    NullAudioBackend backend;
    const VoiceId v = backend.CreateVoice();
    backend.SetVoiceClip(v, TestClip(1.0f));
    backend.Play(v);
    backend.Update(0.25);
    backend.Pause(v);
    // These 0.5 s must not count: the offset goes from 0.25 s to 0.5 s through the resumed quarter
    // second alone. Stop differs from Pause in that it also rewinds.
    backend.Update(0.5);
    EXPECT_EQ(backend.State(v), VoiceState::Paused);
    EXPECT_NEAR(backend.Offset(v), 0.25f, 1e-4);
    backend.Resume(v);
    backend.Update(0.25);
    EXPECT_EQ(backend.State(v), VoiceState::Playing);
    EXPECT_NEAR(backend.Offset(v), 0.5f, 1e-4);
    backend.Stop(v);
    EXPECT_EQ(backend.State(v), VoiceState::Stopped);
    EXPECT_EQ(backend.Offset(v), 0.0f);
}

TEST(NullAudioBackend, VoiceWithoutClipAndUnknownIdsStayStopped) {
    NullAudioBackend backend;
    const VoiceId v = backend.CreateVoice();
    backend.Play(v);
    EXPECT_EQ(backend.State(v), VoiceState::Stopped);
    // Id 999 was not created. Calls on it must do nothing, and queries must answer as for a
    // stopped voice.
    backend.Play(999);
    backend.Pause(999);
    backend.DestroyVoice(999);
    EXPECT_EQ(backend.State(999), VoiceState::Stopped);
    EXPECT_EQ(backend.Offset(999), 0.0f);
    backend.SetVoiceClip(v, TestClip(1.0f));
    backend.Play(v);
    // The voice is playing when its clip is swapped, and it has to be started again with Play to
    // be heard.
    backend.SetVoiceClip(v, TestClip(2.0f));
    EXPECT_EQ(backend.State(v), VoiceState::Stopped) << "a new clip stops the voice";
    backend.DestroyVoice(v);
    EXPECT_EQ(backend.voiceCount(), 0u);
}
