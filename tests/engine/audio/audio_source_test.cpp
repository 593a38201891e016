/*
 * Checks how audio sources and listeners behave in a running scene, with a silent backend whose
 * clock moves only as the scene is stepped. A test sets fields on a source, calls Play or
 * PlayOneShot, steps frames with Run, and then looks at both ends: the source's own state and the
 * voice or listener data that reached the backend through `null`. Pause, volume and the backend
 * itself are shared by the whole process, so the fixture puts them back around every test.
 */
#include "audio_test_support.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

using namespace engine;
using audio_test::AudioSceneTest;
using audio_test::TestClip;

namespace {

class AudioSourceTest : public AudioSceneTest {
protected:
    // The component is added to an active object before its clip is set, so waking finds nothing
    // to play and the source starts out silent. Tests have to call Play themselves. The scene's
    // object holds the source, so the reference is good until that object is destroyed.
    AudioSource& MakeSource(float clipSeconds = 1.0f, bool loop = false) {
        GameObject& go = scene.CreateGameObject("Speaker");
        AudioSource& source = go.AddComponent<AudioSource>();
        source.clip = TestClip(clipSeconds);
        source.loop = loop;
        return source;
    }
    const NullAudioBackend::Voice& MainVoice(const AudioSource& source) {
        const NullAudioBackend::Voice* v = null->Find(source.voice());
        // An ASSERT would not compile here, because it needs a function returning void. The check
        // records the failure, and the empty voice below lets the caller go on without a null
        // dereference.
        EXPECT_NE(v, nullptr);
        static const NullAudioBackend::Voice none;
        return v ? *v : none;
    }
};

}  // namespace

TEST_F(AudioSourceTest, ClipPlaysForItsLengthThenStops) {
    AudioSource& source = MakeSource(0.5f);
    EXPECT_FALSE(source.isPlaying()) << "the clip was set after the source woke, so playOnAwake had nothing to play";
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Run(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
    // Run(0.25) is 15 frames and Run(0.3) is 18, so 0.55 s have passed and the 0.5 s clip is over.
    // The 0.02 tolerance used with time() is a little more than one frame of 1/60 s.
    Run(0.3f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    AudioSource& source = MakeSource(0.5f, true);
    source.Play();
    // 1.25 s is two full passes of 0.5 s and 0.25 s of the third.
    Run(1.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
    // The flag is changed on a playing source with no new Play call. From 0.25 s, another 0.5 s
    // crosses the end of the clip.
    source.loop = false;
    Run(0.5f);
    EXPECT_FALSE(source.isPlaying()) << "turning loop off lets the clip end";
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    Run(0.5f);
    source.Play();
    // No frame runs between Play and this check, so the rewind must happen inside Play and the
    // comparison can be exact.
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseFreezesAndUnPauseResumes) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    Run(0.25f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // The held position is kept as the reference, so the test compares against where the pause
    // really fell. Resuming for 0.25 s then ends near 0.5 s, well inside the 1 s clip.
    const float at = source.time();
    Run(0.5f);
    EXPECT_EQ(source.time(), at);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Run(0.25f);
    EXPECT_NEAR(source.time(), at + 0.25f, 0.02f);
}

TEST_F(AudioSourceTest, OneShotsOverlapFollowVolumeAndAreClearedWhenDone) {
    AudioSource& source = MakeSource();
    source.volume = 0.5f;
    // The first clip runs from 0 to 0.2 s and the second from 0.1 to 0.5 s. The checks fall at 0.1
    // s with both active, at 0.3 s with the second alone, and at 0.6 s with none.
    source.PlayOneShot(TestClip(0.2f), 0.5f);
    Run(0.1f);
    source.PlayOneShot(TestClip(0.4f), 1.0f);
    EXPECT_EQ(source.activeOneShotCount(), 2u);
    // Play was not called, so one-shots by themselves make the source count as playing.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.voice(), 0u) << "one-shots leave the main voice alone";
    Run(0.2f);
    EXPECT_EQ(source.activeOneShotCount(), 1u);
    // The one voice left belongs to the second one-shot, which shows that a finished one-shot
    // gives its voice back to the backend.
    ASSERT_EQ(null->voiceCount(), 1u);
    Run(0.3f);
    EXPECT_EQ(source.activeOneShotCount(), 0u);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(null->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotGainIsVolumeTimesScale) {
    AudioSource& source = MakeSource();
    source.volume = 0.5f;
    source.PlayOneShot(TestClip(1.0f), 0.5f);
    Run(1.0f / 60.0f);
    ASSERT_EQ(null->voiceCount(), 1u);
    // The source does not hand out the id of a one-shot, so the low ids are tried in turn, leaving
    // out 0, which stands for no voice. The expected gain is volume 0.5 times scale 0.5, which is
    // 0.25.
    for (VoiceId id = 1; id < 10; ++id)
        if (const auto* v = null->Find(id)) {
            EXPECT_FLOAT_EQ(v->params.gain, 0.25f);
        }
}

TEST_F(AudioSourceTest, StopEndsClipAndOneShots) {
    AudioSource& source = MakeSource(1.0f, true);
    source.Play();
    source.PlayOneShot(TestClip(1.0f));
    // The clip loops and would not end by itself. No frame follows, so Stop must act at once on
    // the main voice and the one-shot alike.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.activeOneShotCount(), 0u);
}

TEST_F(AudioSourceTest, MuteSilencesButTimeGoesOn) {
    AudioSource& source = MakeSource(1.0f);
    source.volume = 0.8f;
    source.Play();
    Run(0.1f);
    EXPECT_FLOAT_EQ(MainVoice(source).params.gain, 0.8f);
    // Mute brings the gain down to 0 but leaves the volume field at 0.8, which is why clearing it
    // later restores the old gain. The voice keeps running meanwhile: 0.1 s plus 0.2 s gives 0.3
    // s.
    source.mute = true;
    Run(0.2f);
    EXPECT_FLOAT_EQ(MainVoice(source).params.gain, 0.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 0.02f);
    source.mute = false;
    Run(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(MainVoice(source).params.gain, 0.8f);
}

TEST_F(AudioSourceTest, SettingsAreClampedForTheBackend) {
    AudioSource& source = MakeSource(1.0f);
    source.volume = 3.0f;
    source.pitch = -1.0f;
    source.Play();
    // The fields are read back from the voice straight after Play, so Play has to pass on the
    // limited values itself and not leave that to the next frame.
    EXPECT_FLOAT_EQ(MainVoice(source).params.gain, 1.0f);
    EXPECT_GT(MainVoice(source).params.pitch, 0.0f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesUnlessTheyIgnoreIt) {
    AudioSource& game = MakeSource(1.0f);
    AudioSource& menu = MakeSource(1.0f);
    menu.ignoreListenerPause = true;
    game.Play();
    menu.Play();
    Run(0.1f);
    // From here `game` is held at 0.1 s, while `menu` ignores the pause and gets to 0.1 + 0.5 =
    // 0.6 s.
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Run(0.5f);
    EXPECT_NEAR(game.time(), 0.1f, 0.02f);
    EXPECT_TRUE(game.isPlaying()) << "held by the listener still counts as playing";
    EXPECT_NEAR(menu.time(), 0.6f, 0.02f);

    AudioSource& late = MakeSource(1.0f);
    late.Play();
    Run(0.2f);
    EXPECT_EQ(late.time(), 0.0f) << "a sound started during the pause waits for it to end";

    AudioListener::SetPause(false);
    // Both held sources move on by 0.1 s from where they stood: `game` from 0.1 to 0.2 s, `late`
    // from 0 to 0.1 s.
    Run(0.1f);
    EXPECT_NEAR(game.time(), 0.2f, 0.02f);
    EXPECT_NEAR(late.time(), 0.1f, 0.02f);
}

TEST_F(AudioSourceTest, OwnPauseOutlastsTheListenerPause) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    AudioListener::SetPause(true);
    // The source is paused while the listener pause is on. The two pauses are kept apart, so
    // lifting the listener's must not wake a source that was paused by its own call. No frame has
    // run since Play, hence the exact 0 below.
    source.Pause();
    AudioListener::SetPause(false);
    Run(0.2f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject& go = scene.CreateGameObject("Jukebox");
    // An inactive object lets the clip be set before the source wakes. SetActive(true) then finds
    // a clip and starts it, with playOnAwake left at its default.
    go.SetActive(false);
    AudioSource& source = go.AddComponent<AudioSource>();
    source.clip = TestClip(1.0f);
    source.loop = true;
    EXPECT_FALSE(source.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndFreesVoices) {
    AudioSource& a = MakeSource(1.0f, true);
    a.Play();
    a.PlayOneShot(TestClip(1.0f));
    // One voice is the looping clip and the other is the one-shot. Disabling must free both
    // without waiting for a frame.
    EXPECT_EQ(null->voiceCount(), 2u);
    a.SetEnabled(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(null->voiceCount(), 0u);
    a.Play();
    EXPECT_FALSE(a.isPlaying()) << "a disabled source does not play";

    AudioSource& b = MakeSource(1.0f, true);
    b.Play();
    scene.Destroy(b.gameObject());
    // The frame after Destroy gives the scene the chance to carry it out. The list of sources must
    // then be empty even though `a` still exists, so a disabled source is not registered either.
    Run(1.0f / 60.0f);
    EXPECT_EQ(null->voiceCount(), 0u);
    EXPECT_TRUE(scene.Service<AudioSystem>().sources().empty());
}

TEST_F(AudioSourceTest, ReplacingTheBackendDropsOldVoicesSafely) {
    AudioSource& source = MakeSource(1.0f, true);
    source.Play();
    auto fresh = std::make_unique<NullAudioBackend>();
    // The raw pointer has to be taken before the move hands the backend over. The fixture's `null`
    // is then pointed at the new one, as the old backend must not be used any more.
    NullAudioBackend* second = fresh.get();
    Audio::UseBackend(std::move(fresh));
    null = second;
    // The source still dates from the old backend, and its voice there must not count as playing
    // on the new one. A later Play has to get a new voice, which the count of 1 confirms.
    EXPECT_FALSE(source.isPlaying());
    Run(0.1f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(second->voiceCount(), 1u);
}

TEST_F(AudioSourceTest, SpatialSourcesArePlacedAndFlatOnesAreNot) {
    AudioSource& flat = MakeSource(1.0f, true);
    AudioSource& placed = MakeSource(1.0f, true);
    placed.spatialBlend = 1.0f;
    flat.transform().SetPosition({5, 0, 0});
    placed.transform().SetPosition({0, 0, 7});
    flat.Play();
    placed.Play();
    Run(1.0f / 60.0f);
    EXPECT_FALSE(MainVoice(flat).params.spatial);
    // The flat source stands at x = 5, yet its voice stays at the origin, so the object's position
    // is not passed on for non-spatial sound.
    EXPECT_EQ(MainVoice(flat).params.position, Vector3(0.0f));
    EXPECT_TRUE(MainVoice(placed).params.spatial);
    EXPECT_EQ(MainVoice(placed).params.position, Vector3(0, 0, 7));
}

TEST_F(AudioSourceTest, ListenerFollowsItsTransform) {
    GameObject& pig = scene.CreateGameObject("Pig");
    GameObject& ears = scene.CreateGameObject("Ears", &pig.transform());
    ears.transform().SetLocalPosition({0, 2, 0});
    ears.AddComponent<AudioListener>();
    pig.transform().SetPosition({10, 0, -3});
    Run(1.0f / 60.0f);
    // The ears are a child 2 units above the pig, so the world position is (10, 0, -3) + (0, 2,
    // 0).
    EXPECT_EQ(null->listenerPosition(), Vector3(10, 2, -3));
    pig.transform().SetPosition({-4, 0, 1});
    // A quarter turn about the y axis swings forward from +z to +x. The ears' offset lies along
    // that axis, so the turn does not move them.
    pig.transform().SetEulerAngles({0, 90, 0});
    Run(1.0f / 60.0f);
    EXPECT_EQ(null->listenerPosition(), Vector3(-4, 2, 1));
    EXPECT_NEAR(null->listenerForward().x, 1.0f, 1e-5);
}

TEST_F(AudioSourceTest, LastEnabledListenerIsHeardAndAWarningSaysSo) {
    // The capture must exist before the second listener is added, because the warning is logged at
    // that moment.
    LogCapture log;
    GameObject& first = scene.CreateGameObject("Camera");
    first.transform().SetPosition({1, 0, 0});
    first.AddComponent<AudioListener>();
    GameObject& second = scene.CreateGameObject("Pig");
    second.transform().SetPosition({2, 0, 0});
    second.AddComponent<AudioListener>();
    EXPECT_TRUE(log.Contains("audio listeners"));
    Run(1.0f / 60.0f);
    EXPECT_EQ(null->listenerPosition(), Vector3(2, 0, 0));
    // Switching off the listener in use hands hearing back to the first one, at x = 1.
    second.SetActive(false);
    Run(1.0f / 60.0f);
    EXPECT_EQ(null->listenerPosition(), Vector3(1, 0, 0));
}

TEST_F(AudioSourceTest, MasterVolumeReachesTheBackendClamped) {
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(null->masterGain(), 0.3f);
    AudioListener::SetVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(null->masterGain(), 1.0f);
}

TEST_F(AudioSourceTest, TheOneShotsOfOneSourceAreCapped) {
    AudioSource& source = MakeSource();
    for (int i = 0; i < 40; ++i) source.PlayOneShot(TestClip(1.0f));
    EXPECT_LE(source.activeOneShotCount(), 16u);
    // Calls beyond the cap must not leave voices behind, so the backend's count has to match the
    // source's own.
    EXPECT_EQ(null->voiceCount(), source.activeOneShotCount());
}
