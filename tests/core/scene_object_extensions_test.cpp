/*
 * Checks that an object kept across scene loads stays unique by name, first through a component in
 * a JSON template and then through direct KeepAcrossScenes calls. The fixture supplies the active
 * scene and registers both component types, and DestroyNonKeptObjects plays the part of a scene
 * load. The kept list is reached through static calls, not through the fixture, so the tests also
 * check when a destroyed object leaves it.
 */
#include "core/scene_object_extensions.h"

#include "core/unique_kept_object.h"
#include "engine/assets/prefab.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct AudioManagerStandIn : Behaviour {
    static inline int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

class KeptObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeActive();
        RegisterComponent<UniqueKeptObject>();
        ComponentRegistry::Register(
            "AudioManagerStandIn",
            [](GameObject& go, const ConfigReader&, TemplateContext&) -> Component& {
                return go.AddComponent<AudioManagerStandIn>();
            },
            [](const GameObject& go) -> Component* { return go.GetComponent<AudioManagerStandIn>(); });
        // The counter is static and would otherwise carry over from an earlier test in the same
        // process.
        AudioManagerStandIn::awakeCount = 0;
    }
    Scene scene;
};

}  // namespace

TEST_F(KeptObjectsTest, LoadingTheMainSceneTwiceKeepsOneCopy) {
    // The kept component comes first, so the copy is switched off before its neighbour wakes.
    const PrefabPtr audio = Prefabs::FromJson(
        "AudioManager", {{"name", "AudioManager"},
                         {"components", {{{"type", "UniqueKeptObject"}}, {{"type", "AudioManagerStandIn"}}}}});
    GameObject& first = Instantiate(audio);
    scene.CreateGameObject("Level");
    scene.DestroyNonKeptObjects();  // the next scene load
    GameObject& second = Instantiate(audio);
    EXPECT_FALSE(second.activeSelf()) << "the copy is switched off at once";
    EXPECT_EQ(AudioManagerStandIn::awakeCount, 1) << "nothing else on the copy wakes";
    EXPECT_EQ(scene.FindObjectsOfType<AudioManagerStandIn>().size(), 1u);
    // The copy has only been switched off so far; the tick completes its removal. "Level" went
    // with the load, which leaves the first object alone.
    scene.Tick(1.0 / 60);
    ASSERT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(scene.RootObjects()[0], &first);
    EXPECT_TRUE(scene.IsKeptAcrossLoads(first));
}

TEST_F(KeptObjectsTest, WithoutTheNameCheckBothAreKept) {
    GameObject& a = scene.CreateGameObject("Same");
    GameObject& b = scene.CreateGameObject("Same");
    EXPECT_TRUE(SceneObjectExtensions::KeepAcrossScenes(a, false));
    EXPECT_TRUE(SceneObjectExtensions::KeepAcrossScenes(b, false));
    // Repeating the call still returns true, but the list must stay at two entries.
    EXPECT_TRUE(SceneObjectExtensions::KeepAcrossScenes(b, false)) << "added once";
    EXPECT_EQ(SceneObjectExtensions::keptObjects().size(), 2u);
    // Either way of destroying takes the object off the list at once, before the tick that clears
    // the scene.
    SceneObjectExtensions::DestroyImmediate(a);
    SceneObjectExtensions::Destroy(b);
    EXPECT_TRUE(SceneObjectExtensions::keptObjects().empty());
    scene.Tick(1.0 / 60);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(KeptObjectsTest, DestroyedKeptObjectFreesItsName) {
    GameObject& a = scene.CreateGameObject("Music");
    ASSERT_TRUE(SceneObjectExtensions::KeepAcrossScenes(a, true));
    // Destroyed through the scene and not through the helper, so the name must come free on this
    // route too, or the next "Music" would be refused.
    scene.DestroyImmediate(a);
    GameObject& b = scene.CreateGameObject("Music");
    EXPECT_TRUE(SceneObjectExtensions::KeepAcrossScenes(b, true));
    EXPECT_TRUE(b.activeSelf());
}
