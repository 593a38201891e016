/*
 * Compares ComponentCast with dynamic_cast over several hundred components of 210 made-up types.
 * Templates generate the types, two objects receive one of each, and the shuffled components are
 * cast to a range of targets. Repeated rounds ask the same questions again, so answers that were
 * remembered are checked as well as new ones.
 */
#include "engine/scene/component_cast.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// An interface unrelated to Component, so reaching it from a component takes a cross cast.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Shared {
    virtual ~Shared() = default;
};
struct Left : virtual Shared {};
struct Right : virtual Shared {};
// Many concrete types, so that the remembered answers of one target type must share slots.
template <int N>
struct Kind : Behaviour {};
template <int N>
struct Heard final : Kind<N>, Listener {};
// Virtual inheritance leaves a single Shared in the object; with two of them dynamic_cast would be
// ambiguous and return null.
template <int N>
struct Diamond final : Kind<N>, Left, Right {};

template <int... N>
void AddAll(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Kind<N>>(), ...);
    (go.AddComponent<Heard<N>>(), ...);
    (go.AddComponent<Diamond<N>>(), ...);
}

template <class T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& components) {
    // A failed assertion leaves this helper but not the test, so the remaining target types are
    // still checked.
    for (Component* c : components) ASSERT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(*c).name();
}

}  // namespace

// The remembered answers agree with dynamic_cast for bases, cross casts to interfaces, virtual
// bases and misses, however many types and in whatever order they are asked about.
TEST(ComponentCastTest, AgreesWithDynamicCastForEveryKindOfCast) {
    Scene scene;
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    AddAll(a, std::make_integer_sequence<int, 70>{});
    AddAll(b, std::make_integer_sequence<int, 70>{});
    std::vector<Component*> components;
    for (GameObject* go : {&a, &b})
        for (const auto& c : go->components()) components.push_back(c.get());
    // The fixed seed gives the same random numbers on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(components.begin(), components.end(), random);
        ExpectSameAsDynamicCast<Behaviour>(components);
        ExpectSameAsDynamicCast<Transform>(components);
        ExpectSameAsDynamicCast<Listener>(components);
        ExpectSameAsDynamicCast<const Listener>(components);
        ExpectSameAsDynamicCast<Shared>(components);
        ExpectSameAsDynamicCast<Right>(components);
        // This base matches the three types built with 3, while the target below matches one final
        // type; nearly all the other answers are misses.
        ExpectSameAsDynamicCast<Kind<3>>(components);
        ExpectSameAsDynamicCast<Heard<69>>(components);
    }
    EXPECT_EQ(ComponentCast<Listener>(nullptr), nullptr);
    Listener* heard = a.GetComponent<Listener>();
    ASSERT_NE(heard, nullptr);
    heard->heard = 3;
    // Writing through the interface and reading through the concrete type shows that the returned
    // pointer was adjusted to the right place in the object. Heard<0> is the first listener added.
    EXPECT_EQ(dynamic_cast<Listener*>(a.GetComponent<Heard<0>>())->heard, 3);
}
