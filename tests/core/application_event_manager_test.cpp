/*
 * Checks the order and the membership of the update pass that the manager runs over enabled
 * behaviours, once per scene tick. Each Eater appends its id to the shared g_calls and then runs
 * an optional callback, which lets a test destroy or add behaviours in the middle of a pass. The
 * fixture creates the manager before any Eater, because a behaviour enabled while there is no
 * manager is never updated. Tests with two ticks clear g_calls in between, so each expectation
 * covers a single frame.
 */
#include "core/application_event_manager.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_calls;

struct Eater : ApplicationBehaviour {
    std::string id;
    std::function<void()> onUpdate;
    void ManagedUpdate() override {
        // Recorded before the callback, so a behaviour that destroys itself there still shows up
        // as having run.
        g_calls.push_back(id);
        if (onUpdate) onUpdate();
    }
};

class ManagedUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Time::Reset();
        scene.MakeActive();
        manager = &scene.CreateGameObject("ApplicationEventManager").AddComponent<ApplicationEventManager>();
    }
    Eater& Add(const std::string& id) {
        Eater& e = scene.CreateGameObject(id).AddComponent<Eater>();
        e.id = id;
        return e;
    }
    Scene scene;
    ApplicationEventManager* manager = nullptr;
};

}  // namespace

TEST_F(ManagedUpdateTest, MostRecentlyRegisteredRunsFirst) {
    Add("A");
    Add("B");
    Add("C");
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(ManagedUpdateTest, ReEnablingMovesToTheFront) {
    Eater& a = Add("A");
    Add("B");
    a.SetEnabled(false);
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));
    // Enabling registers A anew instead of giving it back its old place: it was the oldest and now
    // runs before B.
    a.SetEnabled(true);
    g_calls.clear();
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ManagedUpdateTest, DestroyingOthersDuringThePassRunsEveryoneElseOnce) {
    // C runs first and destroys A (below it, which shifts the list) and B (next in line).
    Eater& a = Add("A");
    Eater& b = Add("B");
    Eater& c = Add("C");
    Add("D");
    c.onUpdate = [&] {
        scene.DestroyImmediate(a.gameObject());
        scene.DestroyImmediate(b.gameObject());
    };
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"D", "C"}));
    // The callback holds references to a and b, which are gone by now, so it must not run in the
    // second tick.
    c.onUpdate = nullptr;
    g_calls.clear();
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"D", "C"}));
    EXPECT_EQ(manager->registeredCount(), 2u);
}

TEST_F(ManagedUpdateTest, DestroyingItselfOrAnAlreadyRunOneIsSafe) {
    Eater& a = Add("A");
    Eater& b = Add("B");
    Eater& c = Add("C");
    // B's callback runs in both frames; the Ref turns false once C is destroyed, which stops a
    // second destroy through a dead reference.
    Ref<GameObject> cObject(c.gameObject());
    b.onUpdate = [&] {
        if (cObject) scene.DestroyImmediate(*cObject);
    };
    a.onUpdate = [&] { scene.Destroy(a.gameObject()); };
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "B", "A"}));
    g_calls.clear();
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));
}

TEST_F(ManagedUpdateTest, BehaviourEnabledDuringThePassRunsFromTheNextFrame) {
    Eater& a = Add("A");
    bool added = false;
    a.onUpdate = [&] {
        // exchange returns the old flag, so Late is added in the first frame only. It registers
        // ahead of A, at a place the running pass has already gone by.
        if (!std::exchange(added, true)) Add("Late");
    };
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
    g_calls.clear();
    scene.Tick(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Late", "A"}));
}

TEST_F(ManagedUpdateTest, BehaviourEnabledBeforeAnyRegistryIsNeverUpdated) {
    scene.DestroyImmediate(manager->gameObject());
    EXPECT_EQ(ApplicationEventManager::Instance(), nullptr);
    // A manager created later does not collect behaviours that are already enabled, so this one
    // stays out of its list.
    Add("Orphan");
    auto& second = scene.CreateGameObject("Registry").AddComponent<ApplicationEventManager>();
    EXPECT_EQ(ApplicationEventManager::Instance(), &second);
    scene.Tick(1.0 / 60);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ManagedUpdateTest, RegistrySurvivesSceneLoads) {
    Add("A");
    scene.DestroyNonKeptObjects();
    EXPECT_EQ(ApplicationEventManager::Instance(), manager);
    EXPECT_EQ(manager->registeredCount(), 0u) << "the eater went with its scene";
}
