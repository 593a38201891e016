/*
 * Exercises the ways a Singleton type gets its one instance: from a live copy, from a root object
 * with a matching name, from a template, or as a new object named after the type. Four small types
 * stand for these cases, two of them tied to templates through TemplateAttribute. Every test runs
 * in its own active scene with resources rooted in an empty temporary folder, so a template exists
 * just where a test writes it. The remaining tests cover what drops the cached instance,
 * activation events and parenting.
 */
#include "core/singleton.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

struct GiftsManager : Singleton<GiftsManager> {
    static constexpr const char* kTypeName = "GiftsManager";
};
struct ComicsManager : Singleton<ComicsManager> {
    static constexpr const char* kTypeName = "ComicsManager";
};
struct FromTemplate : Singleton<FromTemplate> {
    static constexpr const char* kTypeName = "FromTemplate";
};
struct BrokenTemplate : Singleton<BrokenTemplate> {
    static constexpr const char* kTypeName = "BrokenTemplate";
};

}  // namespace

// An explicit specialization has to sit in a scope that encloses the primary template, so the
// unnamed namespace is closed before it and reopened after. It must also come before the first use
// of the type's Instance.
template <>
struct TemplateAttribute<FromTemplate> : TemplateAttributeSet {
    static constexpr const char* Name = "Prefabs/Test/Holder";
};
// With no Name given here, the file looked for is named after the type, BrokenTemplate.json.
template <>
struct TemplateAttribute<BrokenTemplate> : TemplateAttributeSet {};

namespace {

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeActive();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/gobblehog-singleton-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // Templates cached from the temporary folder are dropped so that no later test gets them
        // after the folder is gone.
        Prefabs::ClearCache();
        Resources::SetRoot(GOBBLEHOG_DATA_DIR);
        std::filesystem::remove_all(root);
    }
    Scene scene;
    std::filesystem::path root;
};

}  // namespace

TEST_F(SingletonTest, CreatesAnObjectNamedAfterTheTypeWhenNoneExists) {
    EXPECT_FALSE(GiftsManager::IsAwake());
    GiftsManager* gifts = GiftsManager::Instance();
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->name(), "GiftsManager");
    EXPECT_TRUE(GiftsManager::IsAwake());
    // A second access returns the same pointer, and the object count below shows that it made
    // nothing new.
    EXPECT_EQ(GiftsManager::Instance(), gifts);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(SingletonTest, TwoLiveCopiesAreAnError) {
    scene.CreateGameObject("one").AddComponent<GiftsManager>();
    scene.CreateGameObject("two").AddComponent<GiftsManager>();
    // The capture must exist before the failing call to collect its message.
    LogCapture log;
    try {
        GiftsManager::Instance();
        // Reached when nothing was thrown; FAIL also returns from the test, so the log checks are
        // skipped.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Too many (2) prefab singletons of type: GiftsManager");
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.lines()[0].text, "Singleton: there are 2 of GiftsManager");
}

TEST_F(SingletonTest, FindsTopLevelObjectByNameThenCloneNameAndAddsTheComponent) {
    GameObject& clone = scene.CreateGameObject("ComicsManager(Clone)");
    clone.SetActive(false);
    ComicsManager* comics = ComicsManager::Instance();
    ASSERT_NE(comics, nullptr);
    EXPECT_EQ(&comics->gameObject(), &clone) << "an inactive holder is found too";
    // Destroying the holder must also clear the cached pointer, or the next access would hand out
    // a dead component instead of searching by name.
    scene.DestroyImmediate(clone);
    EXPECT_FALSE(ComicsManager::IsAwake());
    GameObject& named = scene.CreateGameObject("ComicsManager");
    scene.CreateGameObject("ComicsManager(Clone)");
    EXPECT_EQ(&ComicsManager::Instance()->gameObject(), &named) << "the plain name comes first";
}

TEST_F(SingletonTest, DestroyedInstanceIsCreatedAgain) {
    GiftsManager* first = GiftsManager::Instance();
    GiftsManager::CloseWindowAndDestroy();
    // The tick lets the destruction finish before the second access.
    scene.Tick(1.0 / 60);
    GiftsManager* second = GiftsManager::Instance();
    ASSERT_NE(second, nullptr);
    // The count shows that the old holder was replaced and not joined by a second one. Comparing
    // pointers would prove little, since freed storage can be reused at the same address.
    EXPECT_EQ(scene.objectCount(), 1u);
    (void)first;
}

TEST_F(SingletonTest, TemplateAttributeInstantiatesTheTemplate) {
    std::filesystem::create_directories(root / "Prefabs" / "Test");
    // The path mirrors the Name in the attribute, "Prefabs/Test/Holder", with .json added. The
    // template lists no components, so Instance has to add FromTemplate itself.
    ASSERT_TRUE(Files::WriteAtomic(root / "Prefabs" / "Test" / "Holder.json",
                                   R"({"name": "Holder", "children": [{"name": "Child"}]})"));
    FromTemplate* instance = FromTemplate::Instance();
    ASSERT_NE(instance, nullptr);
    // The name comes from the template and not from the type, which together with the child shows
    // that the file was used.
    EXPECT_EQ(instance->name(), "Holder");
    EXPECT_EQ(instance->transform().childCount(), 1);
}

TEST_F(SingletonTest, MissingTemplateIsLoggedAndAnEmptyObjectIsMade) {
    LogCapture log;
    BrokenTemplate* instance = BrokenTemplate::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "BrokenTemplate");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.lines()[0].text.starts_with("could not instantiate prefab even though prefab attribute was set: "));
    EXPECT_TRUE(log.Contains("BrokenTemplate.json")) << "the message names the file";
}

TEST_F(SingletonTest, ActivationEventsFollowEnableAndDisable) {
    // Both vectors are declared before the subscriptions and so outlive them; the callbacks hold
    // references to them.
    std::vector<bool> perType;
    std::vector<std::pair<bool, bool>> shared;
    Subscription a = GiftsManager::OnActivated().Subscribe([&](bool on) { perType.push_back(on); });
    // The shared event also passes the type, reduced here to whether it is GiftsManager.
    Subscription b = SingletonEvents::onActivated().Subscribe(
        [&](bool on, std::type_index type) { shared.emplace_back(on, type == typeid(GiftsManager)); });
    // Creating the instance enables it and raises true; disabling it raises false.
    GiftsManager* gifts = GiftsManager::Instance();
    gifts->SetEnabled(false);
    EXPECT_EQ(perType, (std::vector<bool>{true, false}));
    EXPECT_EQ(shared, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));
}

TEST_F(SingletonTest, ActivateAndSetParentMoveTheInstance) {
    GameObject& parent = scene.CreateGameObject("Parent");
    // With the parent at x = 5, keeping the local position instead of the world position would
    // move the instance from 0 to 5.
    parent.transform().SetPosition({5, 0, 0});
    GiftsManager* gifts = GiftsManager::Instance();
    gifts->gameObject().SetActive(false);
    GiftsManager::Activate(&parent.transform());
    EXPECT_TRUE(gifts->gameObject().activeSelf());
    EXPECT_EQ(gifts->transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(gifts->transform().position().x, 0.0f) << "world position kept";
    // No object called "Managers" exists yet, so the call has to create that root itself.
    GiftsManager::SetParent("Managers");
    ASSERT_NE(scene.FindRoot("Managers"), nullptr);
    EXPECT_EQ(gifts->transform().parent(), &scene.FindRoot("Managers")->transform());
}

TEST_F(SingletonTest, QuitForgetsTheCachedInstance) {
    GiftsManager::Instance();
    scene.BroadcastApplicationQuit();
    // Just the cached pointer is forgotten; the object stays in the scene, where the next access
    // can find it.
    EXPECT_FALSE(GiftsManager::IsAwake());
    EXPECT_NE(GiftsManager::Instance(), nullptr) << "found again on the next access";
}
