// The offline mix: what the voices sum to, sample for sample, so the peak it reports is the game's.
#include "engine/audio/mixing_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using engine::AudioClip;
using engine::MixingAudioBackend;

namespace {

// A constant signal makes the expected mix easy to work out, since the index of the sample read
// does not matter while the clip plays. The default rate equals the mixers' 1000 Hz, so one clip
// frame gives one output sample.
engine::AudioClipPtr Constant(float value, int frames, int rate = 1000) {
    return std::make_shared<const AudioClip>("c", 1, rate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// The clip and the parameters are set before Play, so the first mixed sample already has the right
// gain, pitch and position.
engine::VoiceId Start(MixingAudioBackend& mix, const engine::AudioClipPtr& clip, engine::VoiceParams p = {}) {
    const engine::VoiceId v = mix.CreateVoice();
    mix.SetVoiceClip(v, clip);
    mix.SetVoiceParams(v, p);
    mix.Play(v);
    return v;
}

}  // namespace

TEST(MixingAudioBackend, VoicesSumWithTheirGainsAndTheMasterGain) {
    MixingAudioBackend mix(1000);
    engine::VoiceParams half;
    half.gain = 0.5f;
    Start(mix, Constant(0.4f, 1000), half);
    Start(mix, Constant(0.3f, 1000));
    mix.SetMasterGain(0.5f);
    // 0.1 s at 1000 Hz gives 100 samples. The voices add up to 0.5 * 0.4 + 0.3 = 0.5, and the
    // master gain halves that to 0.25.
    mix.Update(0.1);
    ASSERT_EQ(mix.samples().size(), 100u);
    EXPECT_NEAR(mix.samples()[50], 0.5f * (0.5f * 0.4f + 0.3f), 1e-6f);
    EXPECT_NEAR(mix.Levels().peak, 0.25f, 1e-6f);
    EXPECT_NEAR(mix.Levels().seconds, 0.1, 1e-9);
}

TEST(MixingAudioBackend, NothingIsClippedSoAnOverloadShowsInThePeak) {
    MixingAudioBackend mix(1000);
    for (int i = 0; i < 3; ++i) Start(mix, Constant(0.5f, 1000));
    mix.Update(0.05);
    // Three voices of 0.5 reach 1.5, above the full scale of 1.0. Clamping in the mix would hide
    // that.
    EXPECT_NEAR(mix.Levels().peak, 1.5f, 1e-6f);
}

TEST(MixingAudioBackend, AOneShotEndsAndALoopWraps) {
    MixingAudioBackend mix(1000);
    const engine::VoiceId once = Start(mix, Constant(0.2f, 30));
    engine::VoiceParams looping;
    looping.loop = true;
    Start(mix, Constant(0.1f, 30), looping);
    // Both clips last 30 samples. At sample 10 they sum to 0.2 + 0.1; at sample 80 the loop is in
    // its third pass and is heard alone.
    mix.Update(0.1);
    EXPECT_NEAR(mix.samples()[10], 0.3f, 1e-6f);
    EXPECT_NEAR(mix.samples()[80], 0.1f, 1e-6f) << "the loop goes on after the one-shot has ended";
    EXPECT_EQ(mix.State(once), engine::VoiceState::Stopped);
}

TEST(MixingAudioBackend, PitchPlaysFasterAndPausedOrSilentVoicesAddNothing) {
    MixingAudioBackend mix(1000);
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    engine::VoiceParams fast;
    fast.pitch = 2.0f;
    Start(mix, std::make_shared<const AudioClip>("ramp", 1, 1000, ramp), fast);
    const engine::VoiceId paused = Start(mix, Constant(0.5f, 1000));
    mix.Pause(paused);
    engine::VoiceParams silent;
    silent.gain = 0.0f;
    Start(mix, Constant(0.5f, 1000), silent);
    mix.Update(0.1);
    // At pitch 2, output sample 40 reads ramp frame 80, whose value is 0.08. If the paused or the
    // zero-gain voice leaked in, 0.5 would be added.
    EXPECT_NEAR(mix.samples()[40], 0.08f, 1e-4f) << "twice the rate reads twice as far into the clip";
}

TEST(MixingAudioBackend, WorldVoicesFadeWithDistanceAsOpenAlDoes) {
    struct Case {
        float distance;
        float gain;
    };
    // The gain is minDistance divided by the distance, with the distance first held between 10 and
    // 100. So 5 counts as 10 and gives 1, 40 gives 10 / 40 = 0.25, and 1000 counts as 100 and
    // gives 0.1. The listener is left at its default pose.
    for (const Case c : {Case{5.0f, 1.0f}, Case{10.0f, 1.0f}, Case{40.0f, 0.25f}, Case{1000.0f, 0.1f}}) {
        MixingAudioBackend mix(1000);
        engine::VoiceParams p;
        p.spatial = true;
        p.minDistance = 10.0f;
        p.maxDistance = 100.0f;
        p.position = engine::Vector3(c.distance, 0.0f, 0.0f);
        Start(mix, Constant(0.5f, 1000), p);
        mix.Update(0.01);
        EXPECT_NEAR(mix.samples()[5], 0.5f * c.gain, 1e-5f) << c.distance;
    }
}

TEST(MixingAudioBackend, TheMixIsWrittenAsAWavAndABadPathIsNamed) {
    MixingAudioBackend mix(1000);
    Start(mix, Constant(0.5f, 1000));
    mix.Update(0.2);
    const auto path = std::filesystem::temp_directory_path() / "gobblehog_mix_test.wav";
    ASSERT_TRUE(mix.WriteWav(path));
    // A 44-byte header is followed by 200 mono samples, from 0.2 s at 1000 Hz, of two bytes each.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 200u * 2u);
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(mix.WriteWav("/no/such/folder/mix.wav", &error));
    EXPECT_NE(error.find("/no/such/folder/mix.wav"), std::string::npos) << error;
    // Decibels of an amplitude are 20 * log10(value), so half the amplitude is about -6.02.
    EXPECT_NEAR(engine::ToDecibels(0.5f), -6.02f, 0.01f);
}
