// The manager's channels and its two switches: what is heard, at what volume, after which switch.
#include "audio/audio_manager.h"

#include "audio/audio_component.h"
#include "audio/audio_settings_button.h"
#include "audio_test_scene.h"
#include "config/config_sounds.h"
#include "core/persisted_keys.h"
#include "engine/scene/game_object.h"

namespace {

// The first music source holding this clip, whether it is playing or not, or nullptr. Clips are
// compared by handle rather than by name, so it relies on Clip returning the same handle each time
// it is asked for a name.
engine::AudioSource* ChannelOf(AudioManager& m, const engine::AudioClipPtr& clip) {
    for (const auto& ref : m.musicSources())
        if (ref && ref->clip == clip) return ref.Get();
    return nullptr;
}

}  // namespace

TEST_F(AudioGameTest, TheManagerCreatesItselfOnceAndKeepsItsChannelsFlat) {
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Auto_AudioManager");
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_TRUE(AudioManager::Exists());
    first->PlayMusic(Clip("music_menu"), 0.3f, true, 1.0f, false);
    first->PlaySound(Clip("click"), 0.5f);
    engine::AudioSource* music = ChannelOf(*first, Clip("music_menu"));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject().name, "Auto_AudioSource");
    EXPECT_EQ(music->spatialBlend, 0.0f);
    EXPECT_TRUE(music->ignoreListenerPause) << "menus and the countdown are heard over a paused match";
    ASSERT_NE(first->soundsSource(), nullptr);
    // The click is counted as a one-shot on the separate sounds source; it does not take one of
    // the music channels searched above.
    EXPECT_EQ(first->soundsSource()->activeOneShotCount(), 1u);
}

TEST_F(AudioGameTest, TheSwitchesPersistAcrossARestart) {
    EXPECT_FALSE(manager().MuteSounds());
    EXPECT_FALSE(manager().MuteMusic());
    // Starts false, so it can only become true if the event fires and carries the new state.
    bool raised = false;
    auto token = manager().OnMuteSound.Subscribe([&](bool muted) { raised = muted; });
    manager().SetMuteSounds(true);
    EXPECT_TRUE(raised);
    manager().SetMuteMusic(true);
    // Each later call to manager() looks the instance up again and so reaches the one in the new
    // scene. A reference kept from before this point would dangle.
    Restart();
    EXPECT_TRUE(manager().MuteSounds());
    EXPECT_TRUE(manager().MuteMusic());
    // Releasing one switch and leaving the other shows that they are stored separately, and that
    // false is written over a saved true.
    manager().SetMuteMusic(false);
    Restart();
    EXPECT_TRUE(manager().MuteSounds());
    EXPECT_FALSE(manager().MuteMusic());
}

TEST_F(AudioGameTest, MutedMusicPlaysSilentlyAndUnmutingBringsBackTheVolumeAskedFor) {
    // Muted before the music starts, so the 0.4 expected at the end cannot be left over from a
    // gain that was already playing.
    manager().SetMuteMusic(true);
    manager().PlayMusic(Clip("music_farm"), 0.4f, true, 1.0f, false);
    engine::AudioSource* farm = ChannelOf(manager(), Clip("music_farm"));
    ASSERT_NE(farm, nullptr);
    Tick();
    EXPECT_TRUE(farm->isPlaying());
    // Gain returns -1 when the source has no voice, so 0 here means a voice exists and runs
    // silently.
    EXPECT_EQ(Gain(farm), 0.0f);
    manager().SetMuteMusic(false);
    Tick();
    EXPECT_FLOAT_EQ(Gain(farm), 0.4f);
}

// The last argument of PlayMusic ties a piece to the sounds switch instead of the music switch.
// Music stays muted from its first use here to the end, so the final 0.5 depends on the sounds
// switch alone.
TEST_F(AudioGameTest, MusicMutedLikeSoundsFollowsTheSoundsSwitchOnly) {
    manager().PlayMusic(Clip("music_city"), 0.5f, true, 1.0f, true);
    engine::AudioSource* city = ChannelOf(manager(), Clip("music_city"));
    manager().SetMuteMusic(true);
    Tick();
    EXPECT_FLOAT_EQ(Gain(city), 0.5f) << "the music switch does not reach it";
    manager().SetMuteSounds(true);
    Tick();
    EXPECT_EQ(Gain(city), 0.0f);
    manager().SetMuteSounds(false);
    Tick();
    EXPECT_FLOAT_EQ(Gain(city), 0.5f);
}

TEST_F(AudioGameTest, MusicAlreadyPlayingIsUpdatedNotRestarted) {
    manager().PlayMusic(Clip("music_park"), 0.3f, true, 1.0f, false);
    // Sixty frames of 1/60 s bring the piece to about one second; the 0.9 checked below leaves
    // some slack.
    Tick(60);
    engine::AudioSource* park = ChannelOf(manager(), Clip("music_park"));
    const float before = park->time();
    ASSERT_GT(before, 0.9f);
    // Same clip with another volume and no loop: both settings must reach the running channel. A
    // restart would put the position back near 0, below the value saved before.
    manager().PlayMusic(Clip("music_park"), 0.2f, false, 1.0f, false);
    Tick();
    EXPECT_GT(park->time(), before) << "asked again, it carries on";
    EXPECT_FLOAT_EQ(Gain(park), 0.2f);
    EXPECT_FALSE(park->loop);
    EXPECT_EQ(manager().musicSources().size(), 1u);
}

TEST_F(AudioGameTest, ChannelsAreReusedAndStopAllMusicKeepsTheExceptions) {
    manager().PlayMusic(Clip("music_menu"), 0.3f, true, 1.0f, false);
    manager().PlayMusic(Clip("music_beach"), 0.3f, true, 1.0f, false);
    EXPECT_EQ(manager().musicSources().size(), 2u);
    // The list names what may go on playing; everything else stops. The stopped channel stays in
    // musicSources, ready for reuse.
    manager().StopAllMusic({Clip("music_menu")});
    ASSERT_EQ(manager().PlayingMusic().size(), 1u);
    EXPECT_EQ(manager().PlayingMusic()[0], Clip("music_menu"));
    manager().PlayMusic(Clip("music_xmas"), 0.3f, true, 1.0f, false);
    EXPECT_EQ(manager().musicSources().size(), 2u) << "the stopped channel takes the new piece";
    // Here the list has the opposite meaning to that of StopAllMusic: it names the pieces to stop.
    manager().StopMusic({Clip("music_menu"), Clip("music_xmas")});
    EXPECT_TRUE(manager().PlayingMusic().empty());
}

TEST_F(AudioGameTest, ASoundWhileMutedIsInaudibleAndNotReplayedOnUnmute) {
    manager().SetMuteSounds(true);
    manager().PlaySound(Clip("coin"), 0.8f);
    // A null clip is ignored, which is why the count below is 1 and not 2.
    manager().PlaySound(nullptr, 0.8f);
    Tick();
    engine::AudioSource* channel = manager().soundsSource();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->activeOneShotCount(), 1u);
    // Gain only reads a source's main voice, so the one-shot has to be found by its clip among the
    // backend's voices.
    for (const auto& [id, voice] : null->voices())
        if (voice.clip == Clip("coin")) {
            EXPECT_EQ(voice.params.gain, 0.0f);
        }
    manager().SetMuteSounds(false);
    // Unmuting comes first and a second passes afterwards, so a sound held back for later would
    // still have its chance to show up in the count.
    Tick(60);
    EXPECT_EQ(channel->activeOneShotCount(), 0u) << "a muted sound is gone, not kept for later";
}

TEST_F(AudioGameTest, SwitchButtonsWriteTheSettingTheirKindSays) {
    struct Case {
        AudioSettingsButton::AudioType type;
        AudioSettingsButton::Interaction interaction;
        bool mutedBefore;
        bool mutedAfter;
    };
    using T = AudioSettingsButton::AudioType;
    using I = AudioSettingsButton::Interaction;
    // Switch inverts the setting, while Only_On and Only_Off set it whatever it was: Only_On
    // leaves music unmuted from either start.
    const Case cases[] = {
        {T::Sound, I::Switch, false, true},  {T::Sound, I::Switch, true, false},  {T::Music, I::Only_On, false, false},
        {T::Music, I::Only_On, true, false}, {T::Sound, I::Only_Off, false, true}, {T::Vibration, I::Switch, false, true},
    };
    for (const Case& c : cases) {
        auto& button = scene->CreateGameObject("Switch").AddComponent<AudioSettingsButton>();
        button.audioType = c.type;
        button.InteractionType = c.interaction;
        // Vibration is stored as "enabled", the reverse of the two mute flags, so it is negated
        // both here and when the starting state is written.
        auto muted = [&] {
            return c.type == T::Sound   ? manager().MuteSounds()
                   : c.type == T::Music ? manager().MuteMusic()
                                        : !PersistedKeys::Vibration_Enabled.Get();
        };
        // Settings carry over from one case to the next (the first leaves sounds muted), so each
        // case writes its own starting state before the click.
        if (c.type == T::Sound) manager().SetMuteSounds(c.mutedBefore);
        if (c.type == T::Music) manager().SetMuteMusic(c.mutedBefore);
        if (c.type == T::Vibration) PersistedKeys::Vibration_Enabled.Set(!c.mutedBefore);
        button.Click();
        EXPECT_EQ(muted(), c.mutedAfter) << static_cast<int>(c.type) << " " << static_cast<int>(c.interaction);
        EXPECT_EQ(button.shownStatus(), !c.mutedAfter);
    }
}

TEST_F(AudioGameTest, AComponentPicksAmongItsClipsAndPlaysMusicAtTheDesignersLevel) {
    auto& component = scene->CreateGameObject("Music").AddComponent<AudioComponent>();
    component.type = AudioComponent::AudioType::Music;
    component.loop = true;
    component.clip = Clip("music_suburban");
    // With the main clip that makes four entries: one repeat and one null are dropped, leaving
    // suburban and beach.
    component.altClips = {Clip("music_suburban"), nullptr, Clip("music_beach")};
    EXPECT_EQ(component.Clips().size(), 2u) << "no repeats, no empty entries";
    component.Execute();
    ASSERT_TRUE(component.ReferenceClip);
    EXPECT_TRUE(component.isPlaying());
    Tick();
    // Either clip may have been picked; ReferenceClip tells which, so the test does not depend on
    // the choice.
    engine::AudioSource* channel = ChannelOf(manager(), component.ReferenceClip);
    ASSERT_TRUE(StaticData::SoundConfig());
    EXPECT_FLOAT_EQ(Gain(channel), StaticData::SoundConfig()->musicVolume)
        << "a template without a volume plays music at the level of Data/ConfigSounds";
    component.Stop();
    EXPECT_FALSE(component.isPlaying());
}
