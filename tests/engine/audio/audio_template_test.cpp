/*
 * Loads audio components from prefab data and checks what comes out. A test builds a prefab from
 * JSON, instantiates it into the fixture's scene, and reads the resulting source, or expects an
 * AssetError when a field is bad. Clip names in the data are looked up in the audio library, so a
 * clip must be known there before the prefab is instantiated.
 */
#include "audio_test_support.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

using namespace engine;
using audio_test::AudioSceneTest;

namespace {

class AudioTemplateTest : public AudioSceneTest {
protected:
    // The base SetUp comes first so that the silent backend and the active scene are in place.
    // Registering the components makes their type names known to the prefab loader, and the added
    // clip gives the name "test_tune" something to resolve to.
    void SetUp() override {
        AudioSceneTest::SetUp();
        RegisterAudioComponents();
        AudioLibrary::Add(audio_test::TestClip(1.0f, "test_tune"));
    }
};

}  // namespace

TEST_F(AudioTemplateTest, SourceAndListenerLoadTheirFields) {
    auto prefab = Prefabs::FromJson("Speaker", {
                                                   {"name", "Speaker"},
                                                   {"components",
                                                    {{{"type", "AudioSource"},
                                                      {"clip", "test_tune"},
                                                      {"volume", 0.5},
                                                      {"pitch", 1.5},
                                                      {"loop", true},
                                                      {"mute", true},
                                                      {"playOnAwake", true},
                                                      {"spatialBlend", 1.0},
                                                      {"bypassListenerEffects", true},
                                                      {"ignoreListenerPause", true}},
                                                     {{"type", "AudioListener"}}}},
                                               });
    GameObject& go = Instantiate(*prefab);
    AudioSource* source = go.GetComponent<AudioSource>();
    // These checks are ASSERTs because the lines after them dereference the pointers.
    ASSERT_NE(source, nullptr);
    ASSERT_NE(go.GetComponent<AudioListener>(), nullptr);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name(), "test_tune");
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->mute);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_TRUE(source->bypassListenerEffects);
    EXPECT_TRUE(source->ignoreListenerPause);
    // No Play call is made. Here the clip is set from the data by the time the source wakes,
    // unlike a source built in code that gets its clip afterwards. The source is muted as well,
    // which does not stop it from counting as playing.
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake";
}

TEST_F(AudioTemplateTest, SynthesizedClipsAreFoundByName) {
    auto prefab = Prefabs::FromJson(
        "Coin",
        {{"name", "Coin"}, {"components", {{{"type", "AudioSource"}, {"clip", "coin"}, {"playOnAwake", false}}}}});
    // The fixture does not add "coin", so the library has to supply it. Comparing pointers below
    // shows that the source shares the library's clip and does not hold a copy.
    AudioSource* source = Instantiate(*prefab).GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip);
    EXPECT_EQ(source->clip, AudioLibrary::Get("coin"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTemplateTest, UnknownClipNameIsALoadErrorNamingTheField) {
    auto prefab = Prefabs::FromJson(
        "Broken", {{"name", "Broken"}, {"components", {{{"type", "AudioSource"}, {"clip", "no_such_sound"}}}}});
    // Building the prefab stays outside the try block, so the bad name must be accepted there and
    // rejected on instantiation. A plain EXPECT_THROW would not do, since the message and the
    // field name are inspected too.
    try {
        Instantiate(*prefab);
        FAIL() << "expected an AssetError";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_sound"), std::string::npos) << e.what();
        EXPECT_NE(e.field().find("clip"), std::string::npos) << e.field();
    }
}

TEST_F(AudioTemplateTest, WrongFieldTypeIsALoadError) {
    auto prefab = Prefabs::FromJson(
        "Broken", {{"name", "Broken"}, {"components", {{{"type", "AudioSource"}, {"volume", "loud"}}}}});
    // The JSON itself is well formed; the string in place of a number is found when the component
    // reads its fields.
    EXPECT_THROW(Instantiate(*prefab), AssetError);
}
