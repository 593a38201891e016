// World sounds: sources on pigs and objects fall silent while sounds are muted or game time is
// stopped, and a bite's pitch rises with the size of what is eaten.
#include "audio/agent_sound.h"
#include "audio/sound_module.h"
#include "audio_test_scene.h"
#include "config/config_sounds.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/config_reader.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace {

// Searched anew on each call, so sources the module adds after the object was created are
// included.
std::vector<engine::AudioSource*> SourcesOf(engine::GameObject& object) {
    return object.GetComponentsInChildren<engine::AudioSource>(true);
}

// True when the object has at least one source and all of them are in the given state. An object
// without sources fails for both values, so a module that created none cannot pass. The result for
// false is therefore not the opposite of the result for true.
bool AllMuted(engine::GameObject& object, bool muted) {
    for (engine::AudioSource* s : SourcesOf(object))
        if (s->mute != muted) return false;
    return !SourcesOf(object).empty();
}

}  // namespace

TEST_F(AudioGameTest, APigsSourcesAreSilentWhileMutedOrWhileGameTimeIsStopped) {
    engine::GameObject& pig = scene->CreateGameObject("Pig");
    auto& sound = pig.AddComponent<AgentSound>();
    Tick(2);
    EXPECT_EQ(SourcesOf(pig).size(), 5u) << "a source per sound when the template lists none";
    EXPECT_TRUE(AllMuted(pig, false));

    struct Step {
        const char* what;
        bool muteSounds;
        bool timeStopped;
        bool silent;
    };
    // The steps run in order on the same pig. Silence is expected when either cause holds, and the
    // rows with both released check that the sources come back and do not stay muted.
    const Step steps[] = {
        {"game time stopped (pause, results) silences pigs even with sounds on", false, true, true},
        {"time running again", false, false, false},
        {"the sounds switch", true, false, true},
        {"muted and paused", true, true, true},
        {"both released", false, false, false},
    };
    for (const Step& s : steps) {
        manager().SetMuteSounds(s.muteSounds);
        if (s.timeStopped)
            TimeUtility::Stop();
        else
            TimeUtility::Play();
        Tick(2);
        EXPECT_TRUE(AllMuted(pig, s.silent)) << s.what;
        EXPECT_EQ(sound.IsSilenced(), s.silent) << s.what;
    }
}

TEST_F(AudioGameTest, APigStartedWhileTimeStandsStillStartsSilent) {
    // Time stops before the pig exists, so there is no later change to react to: the module has to
    // read the current state when it starts.
    TimeUtility::Stop();
    engine::GameObject& pig = scene->CreateGameObject("Pig");
    pig.AddComponent<AgentSound>();
    Tick(1);
    EXPECT_TRUE(AllMuted(pig, true));
    TimeUtility::Play();
    Tick(2);
    EXPECT_TRUE(AllMuted(pig, false));
}

TEST_F(AudioGameTest, AModuleDisabledAndEnabledAgainStillHearsTheSwitch) {
    engine::GameObject& pig = scene->CreateGameObject("Pig");
    pig.AddComponent<AgentSound>();
    Tick(2);
    pig.SetActive(false);
    Tick(1);
    pig.SetActive(true);
    Tick(2);
    // The switch is flipped only after the module is enabled again, so reading the state once
    // while enabling is not enough to pass.
    manager().SetMuteSounds(true);
    Tick(1);
    EXPECT_TRUE(AllMuted(pig, true));
}

TEST_F(AudioGameTest, ObjectSoundsPauseWhenSilencedAndGoOnWhenHeard) {
    engine::GameObject& car = scene->CreateGameObject("Car");
    auto& hum = car.AddComponent<engine::AudioSource>();
    hum.clip = Clip("music_city");
    hum.loop = true;
    // The source does not start by itself, so when it is heard playing below, the module started
    // it.
    hum.playOnAwake = false;
    auto& sound = car.AddComponent<ObjectSound>();
    sound.sources = {engine::Ref<engine::AudioSource>(&hum)};
    Tick(2);
    EXPECT_TRUE(hum.isPlaying()) << "an idle source starts when it may be heard";
    TimeUtility::Stop();
    Tick(2);
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_TRUE(hum.mute);
    TimeUtility::Play();
    Tick(2);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_FALSE(hum.mute);
}

TEST_F(AudioGameTest, APigPlaysTheSoundAskedAndThinsABurstOfBites) {
    engine::GameObject& pig = scene->CreateGameObject("Pig");
    auto& sound = pig.AddComponent<AgentSound>();
    Tick(2);
    // The same seed is set twice: the first draw gives the reference value, and the draw after all
    // the sounds must equal it. A single draw made by a sound in between would shift the sequence.
    engine::Random::InitState(5);
    const float untouched = engine::Random::Value();
    engine::Random::InitState(5);
    // No frame passes between these calls, so they form one burst.
    for (int i = 0; i < 40; ++i) sound.PlayBite(1, 10);
    sound.Play(AgentSound::Sound::Coin);
    EXPECT_EQ(engine::Random::Value(), untouched) << "sounds never draw from the game's generator";
    // PlayedCount counts requests, including those that were thinned out; what is really heard is
    // counted from the backend's voices below.
    EXPECT_EQ(sound.PlayedCount(AgentSound::Sound::Eat), 40);
    std::size_t bites = 0, coins = 0;
    for (const auto& [id, voice] : null->voices()) {
        if (voice.state != engine::VoiceState::Playing) continue;
        if (voice.clip == Clip("eat")) ++bites;
        if (voice.clip == Clip("coin")) ++coins;
    }
    EXPECT_EQ(bites, 1u) << "forty bites in one frame are heard as one";
    EXPECT_EQ(coins, 1u);
}

TEST(BitePitch, RisesWithTheSizeOfTheBiteAndStaysInTune) {
    struct Case {
        int food, eater;
        float pitch;
    };
    const float base = 0.85f;
    // Pitch climbs in semitones from 0.85 with the ratio of food to eater. A bite of half the
    // eater's size is 9 semitones up, 0.85 * 2^(9/12), about 1.43; a tenth is 4 up, about 1.07.
    // The rise stops at one octave, 1.7, so 500 against 100 sounds like 99. An eater of size 0
    // gets the base pitch.
    const Case cases[] = {
        {0, 100, base},
        {1, 1000, base},
        {50, 100, base * std::exp2(9.0f / 12.0f)},
        {10, 100, base * std::exp2(4.0f / 12.0f)},
        {99, 100, base * 2.0f},
        {500, 100, base * 2.0f},
        {5, 0, base},
    };
    for (const Case& c : cases) EXPECT_NEAR(BitePitch(c.food, c.eater), c.pitch, 1e-4f) << c.food << "/" << c.eater;
    float last = 0.0f;
    for (int food = 0; food < 100; ++food) {
        const float p = BitePitch(food, 100);
        // Equal neighbours are allowed, because the pitch moves in steps and close sizes can share
        // a note; it must just never fall as the food grows.
        EXPECT_GE(p, last) << food;
        last = p;
    }
}

TEST_F(AudioGameTest, EveryBiomeHasItsOwnMusicAndNoneFallsBackToTheDefault) {
    const auto config = StaticData::SoundConfig();
    ASSERT_TRUE(config);
    // A set of clip pointers: a piece shared by two biomes is stored once and brings the size
    // checked below under 6.
    std::set<const engine::AudioClip*> pieces;
    for (int b = 1; b <= 6; ++b) {
        const engine::AudioClipPtr music = config->GetMapSound(static_cast<Biom>(b));
        ASSERT_TRUE(music) << b;
        EXPECT_NE(music, config->defaultClip) << b;
        pieces.insert(music.get());
    }
    EXPECT_EQ(pieces.size(), 6u);
    // The default piece is reserved for the undefined biome, which is why the loop above starts at
    // 1 and rejects it.
    EXPECT_EQ(config->GetMapSound(Biom::Undefined), config->defaultClip);
    for (const char* effect : {"click", "countdown", "countdown_go", "win", "lose", "pig_eaten", "player_eaten", "chest"})
        EXPECT_NE(config->FindEffect(effect), nullptr) << effect;
}

TEST(ConfigSoundsTest, ABiomeListedTwiceOrAnUnknownClipIsReportedWithTheField) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Each text has one mistake, paired with the words the message must contain. Indices count
    // from 0, so the repeated Farm is reported at biomSoundInfo[1], the second entry.
    const Case cases[] = {
        {R"({"biomSoundInfo": [{"mapType": "Farm", "mapMusic": "music_farm"},
                               {"mapType": "Farm", "mapMusic": "music_park"}]})",
         "biomSoundInfo[1]"},
        {R"({"biomSoundInfo": [{"mapType": "Farm", "mapMusic": "music_nowhere"}]})", "music_nowhere"},
        {R"({"biomSoundInfo": [{"mapType": "Moon", "mapMusic": "music_farm"}]})", "Moon"},
        {R"({"effects": [{"name": "click", "clip": "click", "volume": 3}]})", "volume"},
    };
    for (const Case& c : cases) {
        const nlohmann::json json = nlohmann::json::parse(c.json);
        engine::ConfigReader reader(json, "Data/ConfigSounds.json");
        ConfigSounds config;
        try {
            config.Read(reader);
            // Reached only when Read accepts the bad text without throwing.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::AssetError& e) {
            // The message must name the file as well as the faulty field or value, so that a
            // designer can find the entry.
            EXPECT_NE(std::string(e.what()).find("ConfigSounds"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(AudioGameTest, APigSoundsAtMostThreeOneShotsAndRivalsShareABudget) {
    // Counts the playing voices of the whole scene, not those of one pig, so the order of the
    // steps below matters.
    auto playing = [&] {
        std::size_t n = 0;
        for (const auto& [id, voice] : null->voices()) n += voice.state == engine::VoiceState::Playing;
        return n;
    };
    engine::GameObject& pig = scene->CreateGameObject("Pig");
    auto& sound = pig.AddComponent<AgentSound>();
    Tick(2);
    // All sounds are asked for within one frame, so none can end and make room for another before
    // the count.
    for (int s = 0; s < AgentSound::SOUND_COUNT; ++s) sound.Play(static_cast<AgentSound::Sound>(s));
    EXPECT_EQ(playing(), AgentSound::MAX_VOICES);

    std::vector<AgentSound*> rivals;
    for (int i = 0; i < 6; ++i) {
        auto& rival = scene->CreateGameObject("Rival").AddComponent<AgentSound>();
        rival.PlaceInWorld(0.4f);
        rivals.push_back(&rival);
    }
    Tick(60);  // the pig's sounds end
    // Taken after the wait and subtracted below, so voices still playing at this point do not
    // count towards the rivals.
    const std::size_t before = playing();
    // Each rival asks for a single sound, which its own limit would allow. Only a limit shared
    // between them can bring six down to three.
    for (AgentSound* rival : rivals) rival->PlayBite(1, 10);
    EXPECT_EQ(playing() - before, 3u) << "six rivals biting at once are heard as three";
}
