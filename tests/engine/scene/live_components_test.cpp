/*
 * Checks that the lists a scene returns from LiveObjectsOfType always match a full search narrowed
 * to enabled components, in content and in order. The tests change a scene by enabling,
 * activating, reparenting, creating and destroying, then compare the list with Expected and the
 * cached activeInHierarchy with a walk up the parents. One test uses a table of single changes,
 * one random sequences from fixed seeds, one a table of activation changes and one a mass
 * teardown. Reading a list before a change or only after it exercises two different paths, so both
 * are covered.
 */
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Carries an id so that the order of a list can be written down by hand. It is not final, as
// TrackedChild must be counted in lists of Tracked.
struct Tracked : Behaviour {
    std::string id;
    explicit Tracked(std::string i = "") : id(std::move(i)) {}
};
struct TrackedChild final : Tracked {
    using Tracked::Tracked;
};
struct Other final : Behaviour {};

// What the registry must hold: the search, left with the enabled components only.
template <class T>
std::vector<T*> Expected(const Scene& scene) {
    // Keeps the order of the search, because the tests compare whole vectors and so check order as
    // well as membership.
    std::vector<T*> out;
    for (T* t : scene.FindObjectsOfType<T>())
        if (t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

// Turns pointers into ids, so that an expected order can be listed in a table and a failure prints
// names instead of addresses.
std::vector<std::string> Ids(const std::vector<Tracked*>& items) {
    std::vector<std::string> ids;
    for (const Tracked* t : items) ids.push_back(t->id);
    return ids;
}

// Recomputes the answer from the activeSelf flags alone, starting at the object itself, so it
// cannot repeat an error in the cached value.
bool WalkedActive(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

}  // namespace

TEST(LiveComponents, KeepsSceneOrderAcrossEnableDisableAndDestroy) {
    using Change = std::function<void(Scene&, std::vector<Tracked*>&)>;
    struct Case {
        const char* what;
        Change change;
        std::vector<std::string> live;
    };
    // Each change gets the scene and the four components a, b, c, d in creation order; live is the
    // list it must leave. Some changes free a component, so t must not be used after the change
    // has run.
    const std::vector<Case> cases = {
        {"nothing changed", [](Scene&, std::vector<Tracked*>&) {}, {"a", "b", "c", "d"}},
        {"disabled", [](Scene&, std::vector<Tracked*>& t) { t[1]->SetEnabled(false); }, {"a", "c", "d"}},
        {"enabled again takes its old place, not the end",
         [](Scene&, std::vector<Tracked*>& t) {
             // Appending on enable would give a, c, d, b; the list has to follow the scene's
             // object order instead.
             t[1]->SetEnabled(false);
             t[1]->SetEnabled(true);
         },
         {"a", "b", "c", "d"}},
        {"deactivated", [](Scene&, std::vector<Tracked*>& t) { t[2]->gameObject().SetActive(false); }, {"a", "b", "d"}},
        {"reactivated",
         [](Scene&, std::vector<Tracked*>& t) {
             t[0]->gameObject().SetActive(false);
             t[0]->gameObject().SetActive(true);
         },
         {"a", "b", "c", "d"}},
        {"under a deactivated parent",
         [](Scene&, std::vector<Tracked*>& t) {
             // Moves d below c, so switching off c removes both.
             t[3]->transform().SetParent(&t[2]->transform());
             t[2]->gameObject().SetActive(false);
         },
         {"a", "b"}},
        {"pending destruction leaves at once", [](Scene& s, std::vector<Tracked*>& t) { s.Destroy(t[0]->gameObject()); },
         {"b", "c", "d"}},
        {"children of an object pending destruction leave with it",
         [](Scene& s, std::vector<Tracked*>& t) {
             t[3]->transform().SetParent(&t[0]->transform());
             s.Destroy(t[0]->gameObject());
         },
         {"b", "c"}},
        {"a destroyed component leaves at once", [](Scene& s, std::vector<Tracked*>& t) { s.Destroy(*t[3]); }, {"a", "b", "c"}},
        {"the last object takes a destroyed one's place, as in the search",
         [](Scene& s, std::vector<Tracked*>& t) {
             s.Destroy(t[0]->gameObject());
             // The Tick frees a, and the last object, d, moves into its place in the scene's list:
             // a, b, c, d becomes d, b, c. The live list must show the same move.
             s.Tick(1.0 / 60);
         },
         {"d", "b", "c"}},
        {"destroyed at once", [](Scene& s, std::vector<Tracked*>& t) { s.DestroyImmediate(t[1]->gameObject()); }, {"a", "d", "c"}},
        {"two on one object keep the order they were added in",
         [](Scene&, std::vector<Tracked*>& t) { t[1]->gameObject().AddComponent<TrackedChild>("b2"); }, {"a", "b", "b2", "c", "d"}},
        {"a new object comes last, with a derived type counted",
         [](Scene& s, std::vector<Tracked*>&) { s.CreateGameObject("x").AddComponent<TrackedChild>("x"); },
         {"a", "b", "c", "d", "x"}},
    };
    for (const Case& c : cases) {
        // With true the list is read before the change and must then be kept up to date; with
        // false the first read comes after the change and builds the list from the scene as it
        // stands.
        for (const bool askedBefore : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (askedBefore ? " (kept up to date)" : " (filled on first use)"));
            Time::Reset();
            Scene scene;
            scene.MakeActive();
            // Checks that changes to Tracked components leave the list of another type alone: it
            // must still hold one entry in every case.
            scene.CreateGameObject("other").AddComponent<Other>();
            std::vector<Tracked*> t;
            for (const char* id : {"a", "b", "c", "d"}) t.push_back(&scene.CreateGameObject(id).AddComponent<Tracked>(id));
            if (askedBefore) {
                EXPECT_EQ(Ids(scene.LiveObjectsOfType<Tracked>()).size(), 4u);
            }
            c.change(scene, t);
            // The table fixes the order by hand and the next line compares with the search, so an
            // error shared by list and search would still show here.
            EXPECT_EQ(Ids(scene.LiveObjectsOfType<Tracked>()), c.live);
            EXPECT_EQ(scene.LiveObjectsOfType<Tracked>(), Expected<Tracked>(scene));
            EXPECT_EQ(scene.LiveObjectsOfType<Other>().size(), 1u);
        }
    }
}

// Random changes of every kind; after each one the registries, read or not in between, must equal
// the search, and every cached activeInHierarchy the walk up the parents.
TEST(LiveComponents, MatchesTheSearchThroughRandomChanges) {
    // Fixed seeds make a failing run repeatable: the standard defines the output of mt19937
    // exactly. Taking the remainder keeps that true for the picks, which library distributions
    // would not.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Time::Reset();
        Scene scene;
        scene.MakeActive();
        std::mt19937 rng(seed);
        // Returns 0 to n - 1, so n must not be zero. A bare pick(3) used as a condition is true
        // about two times in three, and !pick(3) about once in three.
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
        // References rather than pointers, because destroying a parent also frees children that
        // are listed here on their own.
        std::vector<Ref<GameObject>> objects;
        auto anyObject = [&]() -> GameObject* {
            // Dead references go first, so the pick that follows cannot return a destroyed object.
            // Objects pending destruction still resolve and stay in the draw, so later steps also
            // change those.
            std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
            return objects.empty() ? nullptr : objects[pick(objects.size())].Get();
        };
        int next = 0;
        for (int step = 0; step < 1500; ++step) {
            GameObject* go = anyObject();
            // Creation takes two of the ten values and the default does nothing, leaving the scene
            // as it was for that step.
            switch (pick(10)) {
                case 0:
                case 1: {
                    Transform* parent = go && pick(2) ? &go->transform() : nullptr;
                    GameObject& made = scene.CreateGameObject("o", parent);
                    objects.emplace_back(made);
                    // The three draws are independent, so an object may carry none, one or several
                    // components. One with both Tracked and TrackedChild appears twice in the list
                    // of Tracked.
                    if (pick(3)) made.AddComponent<Tracked>(std::to_string(next++));
                    if (!pick(3)) made.AddComponent<TrackedChild>(std::to_string(next++));
                    if (!pick(4)) made.AddComponent<Other>();
                    break;
                }
                case 2:
                    if (go) go->SetActive(!go->activeSelf());
                    break;
                case 3:
                    if (go) {
                        if (auto* t = go->GetComponent<Tracked>()) t->SetEnabled(!t->enabled());
                    }
                    break;
                case 4:
                    if (go && !pick(3)) scene.Destroy(*go);
                    break;
                case 5:
                    if (go && !pick(4)) scene.DestroyImmediate(*go);
                    break;
                case 6:
                    if (go) {
                        if (auto* t = go->GetComponent<Tracked>(); t && !pick(3)) scene.Destroy(*t);
                    }
                    break;
                case 7:
                    if (go) {
                        // May shrink objects, but go points to the object itself and not into that
                        // vector, so it stays valid.
                        GameObject* parent = anyObject();
                        Transform* to = parent && pick(3) ? &parent->transform() : nullptr;
                        // Moving an object below one of its own descendants would close a loop in
                        // the parent chain, and WalkedActive would never come to an end. A null
                        // target makes the object a root.
                        if (!to || !to->IsChildOf(go->transform())) go->transform().SetParent(to);
                    }
                    break;
                case 8: scene.Tick(1.0 / 60); break;
                default: break;
            }
            // Read now and then only, so changes pile up between reads as they do in a frame.
            if (step % 7 == 0 || step > 1400) {
                // ASSERT stops the test at the first mismatch. The steps after it would build on a
                // wrong list and only hide which change caused it.
                ASSERT_EQ(scene.LiveObjectsOfType<Tracked>(), Expected<Tracked>(scene)) << "step " << step;
                ASSERT_EQ(scene.LiveObjectsOfType<TrackedChild>(), Expected<TrackedChild>(scene)) << "step " << step;
            }
            // The first read of Other in a run, so its list is built here from a scene with a long
            // past. It is next read after the loop and has to absorb the remaining 799 steps in
            // one go.
            if (step == 700) {
                ASSERT_EQ(scene.LiveObjectsOfType<Other>(), Expected<Other>(scene));
            }
            for (const Ref<GameObject>& r : objects) {
                // The step just taken may have destroyed some of these, and they are not dropped
                // from objects until the next draw.
                if (const GameObject* o = r.Get()) {
                    ASSERT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << "step " << step;
                }
            }
        }
        EXPECT_EQ(scene.LiveObjectsOfType<Other>(), Expected<Other>(scene));
    }
}

TEST(LiveComponents, ActiveInHierarchyFollowsSetActiveAndReparenting) {
    struct Case {
        const char* what;
        std::function<void(GameObject& a, GameObject& b, GameObject& c)> change;
        bool a, b, c;  // expected activeInHierarchy; the tree is a > b > c
    };
    const std::vector<Case> cases = {
        {"all active", [](auto&, auto&, auto&) {}, true, true, true},
        {"root off", [](GameObject& a, auto&, auto&) { a.SetActive(false); }, false, false, false},
        {"middle off", [](auto&, GameObject& b, auto&) { b.SetActive(false); }, true, false, false},
        {"root off, then on",
         [](GameObject& a, auto&, auto&) {
             a.SetActive(false);
             a.SetActive(true);
         },
         true, true, true},
        {"leaf off under an inactive root, root on again",
         [](GameObject& a, auto&, GameObject& c) {
             // The leaf is already inactive through the root, so only its own flag changes here.
             // That flag must still count once the root is on again.
             a.SetActive(false);
             c.SetActive(false);
             a.SetActive(true);
         },
         true, true, false},
        {"leaf moved out from under an inactive middle",
         [](auto&, GameObject& b, GameObject& c) {
             // Switches off the leaf through its parent; as a root it depends on its own flag
             // alone and becomes active again.
             b.SetActive(false);
             c.transform().SetParent(nullptr);
         },
         true, false, true},
        {"middle moved under the inactive leaf's old parent",
         [](GameObject& a, GameObject& b, auto&) {
             b.transform().SetParent(nullptr);
             a.SetActive(false);
             // Both b and the leaf below it are active until this move and must take on the
             // inactive state of a, although no SetActive is called on either.
             b.transform().SetParent(&a.transform());
         },
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        scene.MakeActive();
        GameObject& a = scene.CreateGameObject("a");
        GameObject& b = scene.CreateGameObject("b", &a.transform());
        GameObject& leaf = scene.CreateGameObject("c", &b.transform());
        c.change(a, b, leaf);
        EXPECT_EQ(a.activeInHierarchy(), c.a);
        EXPECT_EQ(b.activeInHierarchy(), c.b);
        EXPECT_EQ(leaf.activeInHierarchy(), c.c);
        // Checks the table as well as the cache: a wrong expectation in a row would disagree with
        // the walk.
        for (const GameObject* o : {&a, &b, &leaf}) EXPECT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << o->name;
    }
}

// Thousands of objects moving in the scene's list between two reads (a scene torn down from the
// front) still leave the list in the search's order.
TEST(LiveComponents, ManyMovesBetweenReadsKeepTheOrder) {
    Time::Reset();
    Scene scene;
    scene.MakeActive();
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 600; ++i) {
        GameObject& go = scene.CreateGameObject("o");
        go.AddComponent<Tracked>(std::to_string(i));
        objects.emplace_back(go);
    }
    // This read makes the scene keep the list from here on, so that the changes below pile up
    // against an existing list.
    ASSERT_EQ(scene.LiveObjectsOfType<Tracked>().size(), 600u);
    for (int i = 0; i < 400; ++i) {
        // Destroys from the front, where each removal moves the object at the back of the scene's
        // list into the gap.
        if (GameObject* go = objects[static_cast<std::size_t>(i)].Get()) scene.DestroyImmediate(*go);
        // Every third step also sets the enabled state of an object from the back: i = 0 takes
        // 599, i = 3 takes 598, i = 399 takes 466. Those indices stay above the 400 being
        // destroyed. Odd values of i disable, which is 67 of them, so 200 - 67 = 133 components
        // remain live.
        if (i % 3 == 0)
            if (GameObject* other = objects[static_cast<std::size_t>(599 - i / 3)].Get())
                other->GetComponent<Tracked>()->SetEnabled(i % 2 == 0);
    }
    EXPECT_EQ(scene.LiveObjectsOfType<Tracked>(), Expected<Tracked>(scene));
}
