/*
 * Checks when a scene calls its components back, and what destroying, deactivating, finding and
 * reparenting objects does to them. Components written for the tests append to a global log or
 * registry as the scene calls them, and the tests compare that record with what they expect.
 * Adding a component or switching an object on or off takes effect inside the call, while Start,
 * the updates and deferred destruction need a Tick. The log and the clock outlive a single test,
 * so the fixture resets both first.
 */
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all Recorders, so one comparison checks which callbacks ran and also how those of
// different objects interleave.
std::vector<std::string> g_events;

struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

// Brings no Update override of its own, so it can sit beside a Recorder without adding to the log.
struct Quiet : Component {};

class SceneTest : public ::testing::Test {
protected:
    // gtest builds a new fixture, and with it a new scene, for each test, but g_events and Time
    // would carry over from the test before.
    void SetUp() override {
        g_events.clear();
        Time::Reset();
        scene.MakeActive();
    }
    Scene scene;
};

}  // namespace

TEST_F(SceneTest, LifecycleRunsInDocumentedOrder) {
    GameObject& go = scene.CreateGameObject("A");
    go.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before it returns; Start waits for the first
    // Tick, where it comes ahead of Update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    g_events.clear();
    // Destroy only marks the object. It still gets the Update and LateUpdate of the next Tick and
    // is taken down at the end of it, OnDisable before OnDestroy.
    scene.Destroy(go);
    EXPECT_TRUE(g_events.empty()) << "destruction waits for the end of the frame";
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& go = scene.CreateGameObject("A");
    // Must come before AddComponent: on an active object Awake and OnEnable would already have run
    // there.
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>("a");
    EXPECT_TRUE(g_events.empty());
    go.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Logs a.OnDisable at once. With the component's own switch off, turning the object off and on
    // again adds no event, so this stays the last entry.
    r.SetEnabled(false);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(g_events.back(), "a.OnDisable");
    scene.Tick(0.016);
    EXPECT_EQ(g_events.back(), "a.OnDisable") << "a disabled behaviour neither starts nor updates";
}

TEST_F(SceneTest, ChildFollowsParentActivation) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>("c");
    // Drops the Awake and OnEnable of the setup. The final list then shows that reactivation
    // repeats OnEnable but not Awake.
    g_events.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, RefStopsResolvingAfterDestruction) {
    GameObject& go = scene.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>("a");
    Ref<GameObject> goRef(go);
    Ref<Recorder> compRef(r);
    // A reference converted to the base type has to go stale together with the one it was made
    // from.
    Ref<Component> baseRef = compRef;
    scene.Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the end of the frame";
    scene.Tick(0.016);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    // A new object in the same slot must not revive the old reference.
    GameObject& other = scene.CreateGameObject("B");
    EXPECT_FALSE(goRef);
    // Two references differ if they were made for different objects, even where the second object
    // reuses the storage of the first.
    EXPECT_NE(Ref<GameObject>(other), goRef);
}

TEST_F(SceneTest, DestroyingParentDestroysChildrenAndDestroyImmediateIsImmediate) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>("c");
    Ref<GameObject> childRef(child);
    scene.DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // The log still holds the setup's events, and there is no Start because no Tick ran. The child
    // is disabled and destroyed with its parent inside the one call.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, UpdateListHoldsOnlyOverridersAndSurvivesRemovalDuringPass) {
    // Removes another object in the middle of the update pass. In the first Tick victim resolves
    // and is destroyed; in the second it no longer does, so Update only logs. That makes two
    // "killer" entries.
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) scene().DestroyImmediate(*victim);
            g_events.push_back("killer");
        }
    };
    GameObject& a = scene.CreateGameObject("A");
    auto& killer = a.AddComponent<Killer>();
    // Created after A, so its Recorder is due later in the same pass. A pass that kept walking an
    // old copy of the list would log b.Update or touch a freed component.
    GameObject& b = scene.CreateGameObject("B");
    b.AddComponent<Recorder>("b");
    b.AddComponent<Quiet>();
    killer.victim = b;
    scene.Tick(0.016);
    scene.Tick(0.016);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "killer"), 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b.Update"), 0);
}

TEST_F(SceneTest, FindsByTypeAndNameAndPath) {
    GameObject& canvas = scene.CreateGameObject("Canvas");
    GameObject& menu = scene.CreateGameObject("Menu", &canvas.transform());
    auto& r = menu.AddComponent<Recorder>("m");
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &r);
    EXPECT_EQ(scene.Find("Canvas/Menu"), &menu);
    EXPECT_EQ(scene.Find("Menu"), &menu);
    // The search skips inactive objects unless its argument is true, hence nullptr on the next
    // line and &r on the one after.
    menu.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), &r);
    // Marks Canvas and, through it, its child Menu. No Tick follows, so the component still exists
    // and is left out only because its object is pending.
    scene.Destroy(canvas);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), nullptr) << "pending destruction is not found";
}

TEST_F(SceneTest, KeptObjectsSurviveLoads) {
    GameObject& kept = scene.CreateGameObject("Audio");
    scene.KeepAcrossLoads(kept);
    scene.CreateGameObject("Level");
    // Takes effect without a Tick: the count drops from two to one right away, leaving only the
    // object marked as kept.
    scene.DestroyNonKeptObjects();
    ASSERT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(scene.FindRoot("Audio"), &kept);
}

TEST(TransformTest, HierarchyComposesPoses) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalRotation(EulerDegrees(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale is applied first, then rotation, then translation: (0,0,1) becomes (0,0,2), the yaw
    // turns it into (2,0,0), and adding the parent's (10,0,0) gives x = 12.
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);  // yaw 90 turns +Z into +X
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Passing true keeps the world pose, so the local values have to absorb the old parent's
    // position, rotation and scale. Position x stays 12 and the scale stays 2.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(child.transform().lossyScale().x, 2.0f, 1e-4f);
    // Taken after the detach, so that any difference later could come only from moving the former
    // parent.
    const auto version = child.transform().worldVersion();
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(child.transform().worldVersion(), version) << "a detached child no longer follows";
}

TEST_F(SceneTest, AwakeMayDestroyItsOwnObjectAtOnce) {
    // Frees its own object, and itself with it, while the scene is still waking that object's
    // components.
    struct SelfDestruct : Behaviour {
        void Awake() override { scene().DestroyImmediate(gameObject()); }
    };
    GameObject& parent = scene.CreateGameObject("P");
    // Holds back both Awakes until the parent is switched on. Under an active parent the first
    // AddComponent would destroy the child before the Recorder could be added.
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    child.AddComponent<SelfDestruct>();
    child.AddComponent<Recorder>("after");
    Ref<GameObject> childRef(child);
    parent.SetActive(true);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(std::find(g_events.begin(), g_events.end(), "after.OnEnable") == g_events.end());
    // Has no expectation after it: the frame only has to run without touching the components that
    // were freed during activation.
    scene.Tick(0.016);
}

// A system keeps its components from OnEnable to OnDisable (as the renderer keeps its mesh
// renderers); it must never hold one that has been freed.
namespace {
struct Registered;
// Holds raw pointers, so an entry stays valid only if OnDisable runs before its component is
// freed.
std::vector<Registered*> g_registry;
struct Registered : Behaviour {
    void OnEnable() override { g_registry.push_back(this); }
    void OnDisable() override { std::erase(g_registry, this); }
};
}  // namespace

TEST_F(SceneTest, DestructionDisablesEverythingItFreesWhateverWasSwitchedOffMeanwhile) {
    struct Case {
        const char* what;
        bool deactivateChild;
        bool deactivateRoot;
    };
    const Case cases[] = {
        {"child switched off after the root was marked", true, false},
        {"root switched off after it was marked", false, true},
        {"both switched off", true, true},
    };
    // All cases share one scene. Each ends with the Tick that frees its objects, so the next one
    // starts with new ones.
    for (const Case& c : cases) {
        g_registry.clear();
        GameObject& root = scene.CreateGameObject("Light");
        GameObject& lamp = scene.CreateGameObject("Lamp", &root.transform());
        GameObject& grandchild = scene.CreateGameObject("Glow", &lamp.transform());
        auto& lampPart = lamp.AddComponent<Registered>();
        grandchild.AddComponent<Registered>();
        // Both components must be registered first, or the empty registry at the end would prove
        // nothing.
        ASSERT_EQ(g_registry.size(), 2u) << c.what;
        scene.Destroy(root);
        // Comes after Destroy on purpose: the subtree is already marked when part of it is
        // switched off. Switching off lamp also disables the component on Glow below it.
        if (c.deactivateChild) lamp.SetActive(false);
        if (c.deactivateRoot) root.SetActive(false);
        // Holds for every row of the table, since each sets at least one flag. Lamp lies under
        // root, so either flag disables lampPart.
        if (c.deactivateChild || c.deactivateRoot) {
            EXPECT_TRUE(std::find(g_registry.begin(), g_registry.end(), &lampPart) == g_registry.end())
                << c.what << ": switched off means disabled at once, even when pending destruction";
        }
        // Frees all three objects. Whatever was still enabled must get its OnDisable here, while
        // parts already switched off must not be missed or left behind.
        scene.Tick(1.0 / 60);
        EXPECT_TRUE(g_registry.empty()) << c.what << ": a component was freed while still enabled";
    }
}

TEST_F(SceneTest, ObjectPendingDestructionDoesNotWakeWhenSwitchedOn) {
    GameObject& root = scene.CreateGameObject("A");
    GameObject& child = scene.CreateGameObject("B", &root.transform());
    child.SetActive(false);
    // Added to an inactive object, so it has not woken yet when the root is marked.
    child.AddComponent<Recorder>("b");
    scene.Destroy(root);
    // Normally this would run Awake and OnEnable, but the child is pending along with its root, so
    // nothing is logged.
    child.SetActive(true);
    EXPECT_TRUE(g_events.empty());
    scene.Tick(1.0 / 60);
    EXPECT_TRUE(g_events.empty()) << "a component that never woke gets no OnDisable or OnDestroy";
}
