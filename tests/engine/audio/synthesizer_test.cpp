/*
 * Checks the generated sounds by measuring their samples, since no test can listen to them. The
 * parameterized tests take every name the synthesizer lists, fetch the clip through the audio
 * library, and test its level, its length and how it begins and ends, with different rules for
 * music and effects. The remaining tests cover repeatability, differences between the tunes, and
 * the library's lookup and sharing of clips.
 */
#include "engine/audio/synthesizer.h"
#include "engine/audio/audio_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace engine;

namespace {

struct Stats {
    double rms = 0.0;
    float peak = 0.0f;
    bool finite = true;
};

// The squares are summed in double so that long clips do not lose precision, and the divisor is at
// least 1, so an empty clip gives an rms of 0. The finite flag is needed on its own: std::max
// keeps the old peak when compared with NaN, so the peak would not show it.
Stats Measure(const AudioClip& clip) {
    Stats s;
    double sum = 0.0;
    for (float v : clip.samples()) {
        if (!std::isfinite(v)) s.finite = false;
        sum += double(v) * v;
        s.peak = std::max(s.peak, std::abs(v));
    }
    s.rms = std::sqrt(sum / std::max<std::size_t>(clip.samples().size(), 1));
    return s;
}

/// A jump at the loop point no larger than the ordinary jumps inside the tune.
float SeamJump(const std::vector<float>& s) { return std::abs(s.front() - s.back()); }
// Returns the step between neighbouring samples at the 99.9% point. For 441000 samples there are
// 440999 steps and the index is 440558, which leaves the 440 steps ranked above it out of account,
// so a few sharp attacks do not set the limit. nth_element puts that one value in place without a
// full sort. The input needs at least two samples.
float TypicalLargeJump(const std::vector<float>& s) {
    std::vector<float> jumps(s.size() - 1);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) jumps[i] = std::abs(s[i + 1] - s[i]);
    const std::size_t at = jumps.size() * 999 / 1000;
    std::nth_element(jumps.begin(), jumps.begin() + static_cast<long>(at), jumps.end());
    return jumps[at];
}

class EveryClip : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(Synthesizer, KnowsEveryClipTheGameUses) {
    const auto& names = Synthesizer::ClipNames();
    for (const char* wanted :
         {"eat", "coin", "booster", "clone", "hit", "click", "chest", "win", "lose", "countdown", "countdown_go", "pig_eaten", "player_eaten",
          "music_farm", "music_park", "music_city", "music_xmas", "music_beach", "music_suburban", "music_menu", "music_comic"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    EXPECT_EQ(Synthesizer::Make("no_such_clip"), nullptr);
    EXPECT_TRUE(Synthesizer::IsMusic("music_city"));
    EXPECT_FALSE(Synthesizer::IsMusic("coin"));
}

TEST_P(EveryClip, IsAudibleCleanAndUnclipped) {
    const AudioClipPtr clip = AudioLibrary::Get(GetParam());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), GetParam());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    const Stats s = Measure(*clip);
    EXPECT_TRUE(s.finite);
    EXPECT_GT(s.rms, 0.03) << "silence";
    // The extra 0.001 leaves room for float rounding at a peak of 0.8.
    EXPECT_LE(s.peak, 0.801f);
    EXPECT_GE(s.peak, 0.5f);
}

TEST_P(EveryClip, EffectsStartAndEndSilentAndMusicLoopsWithoutASeam) {
    const AudioClipPtr clip = AudioLibrary::Get(GetParam());
    ASSERT_TRUE(clip);
    const auto& s = clip->samples();
    // A looping tune goes straight from its last sample to its first, so that step is held to the
    // size of steps within the tune. An effect starts from silence and returns to it, so it must
    // be near zero at both ends to avoid a click.
    if (Synthesizer::IsMusic(GetParam())) {
        EXPECT_GE(clip->length(), 8.0f);
        EXPECT_LE(clip->length(), 17.0f);
        EXPECT_LE(SeamJump(s), TypicalLargeJump(s)) << "the end does not flow into the start";
    } else {
        EXPECT_LT(clip->length(), 3.0f);
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_LT(std::abs(s.back()), 1e-3f);
    }
}

// A clip added to ClipNames is tested without further work here. Its name becomes part of the test
// name, so it may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clips, EveryClip, ::testing::ValuesIn(Synthesizer::ClipNames()),
                         [](const auto& info) { return info.param; });

TEST(Synthesizer, SameNameGivesTheSameSamples) {
    for (const char* name : {"eat", "music_suburban"}) {
        // Make is called directly, because the library would return the same clip twice and the
        // comparison would prove nothing.
        const AudioClipPtr a = Synthesizer::Make(name);
        const AudioClipPtr b = Synthesizer::Make(name);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->samples(), b->samples()) << name;
    }
}

TEST(Synthesizer, EachBiomeHasItsOwnTune) {
    std::set<std::size_t> lengths;
    std::set<float> openings;
    int music = 0;
    for (const std::string& name : Synthesizer::ClipNames()) {
        if (!Synthesizer::IsMusic(name)) continue;
        ++music;
        const AudioClipPtr clip = AudioLibrary::Get(name);
        lengths.insert(clip->frameCount());
        // One sample a third of the way in serves as a cheap fingerprint of the tune. Sets drop
        // duplicates, so a set as large as the number of tunes means that no two share a length or
        // a fingerprint.
        openings.insert(clip->samples()[clip->frameCount() / 3]);
    }
    EXPECT_EQ(music, 8) << "six biomes, the menu and the first-start comic";
    EXPECT_EQ(static_cast<int>(lengths.size()), music) << "every tune has its own tempo";
    EXPECT_EQ(static_cast<int>(openings.size()), music);
}

TEST(AudioLibrary, MakesEachClipOnceAndTakesClipsFromCode) {
    // Equal pointers show that the second call returns the stored clip and does not generate it
    // again.
    EXPECT_EQ(AudioLibrary::Get("click"), AudioLibrary::Get("click"));
    EXPECT_TRUE(AudioLibrary::Has("lose"));
    EXPECT_FALSE(AudioLibrary::Has("nothing_here"));
    EXPECT_EQ(AudioLibrary::Get("nothing_here"), nullptr);
    // A clip added from code is found under the name it carries, and must show up in Get, Has and
    // Names alike.
    AudioLibrary::Add(std::make_shared<const AudioClip>("custom_beep", 1, 8000, std::vector<float>(80, 0.1f)));
    ASSERT_TRUE(AudioLibrary::Get("custom_beep"));
    EXPECT_TRUE(AudioLibrary::Has("custom_beep"));
    const auto names = AudioLibrary::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "custom_beep"), names.end());
}
