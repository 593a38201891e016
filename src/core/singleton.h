#pragma once
// Self-creating single services. Singleton<T>::Instance() returns the live T, looking for it
// when none is cached (or the cached one was destroyed):
//   1. a live T in the scene (more than one is an error: logged, then thrown as std::logic_error);
//   2. a top-level object named after the type, or after the type followed by "(Clone)";
//   3. when T carries TemplateAttribute, an instance of that template (failures are logged);
//   4. a new empty object named after the type;
// and the T on that object, added when it has none.
//
//   class VibrationManager : public Singleton<VibrationManager> { ... };
//
// T's name is T::kTypeName when it has one. Subclasses that override OnEnable, OnDisable or
// OnApplicationQuit call these versions too.
#include "core/template_attribute.h"
#include "core/type_name.h"
#include "engine/assets/prefab.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <stdexcept>
#include <string>
#include <typeindex>

/// What all singletons share: one activation event for every type.
struct SingletonEvents {
    /// Raised with (enabled, the singleton's type) when any singleton is enabled or disabled.
    static engine::Event<bool, std::type_index>& onActivated();
};

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* cached = s_instance.Get(); cached && !cached->isDestroyPending()) return cached;
        s_instance = Find();
        return s_instance.Get();
    }
    static bool IsAwake() { return static_cast<bool>(s_instance) && !s_instance->isDestroyPending(); }

    /// Fetches the instance, activates its object and, when parent is given, moves it there
    /// keeping its world position.
    static T* Activate(engine::Transform* parent = nullptr) {
        T* instance = Instance();
        instance->gameObject().SetActive(true);
        if (parent) instance->transform().SetParent(parent, true);
        return instance;
    }
    /// Moves the instance under the top-level object of that name, created when missing.
    static void SetParent(const std::string& parentName) {
        T* instance = Instance();
        engine::Scene& scene = instance->scene();
        engine::GameObject* parent = scene.FindRoot(parentName);
        if (!parent) parent = &scene.CreateGameObject(parentName);
        instance->transform().SetParent(&parent->transform(), true);
    }
    /// Destroys the instance's object (at the end of the frame).
    static void CloseWindowAndDestroy() {
        if (T* instance = s_instance.Get()) instance->scene().Destroy(instance->gameObject());
        s_instance.Reset();
    }

    /// Raised with true when the instance is enabled, false when disabled.
    static engine::Event<bool>& OnActivated() {
        static engine::Event<bool> event;
        return event;
    }

    void OnEnable() override {
        SingletonEvents::onActivated().Invoke(true, std::type_index(typeid(T)));
        OnActivated().Invoke(true);
    }
    void OnDisable() override {
        SingletonEvents::onActivated().Invoke(false, std::type_index(typeid(T)));
        OnActivated().Invoke(false);
    }
    void OnApplicationQuit() override { s_instance.Reset(); }

private:
    static T* Find() {
        engine::Scene& scene = engine::Scene::Current();
        const std::string name = TypeName<T>();
        const std::vector<T*> live = scene.FindObjectsOfType<T>();
        if (live.size() > 1) {
            engine::Log::Error("Singleton: there are {} of {}", live.size(), name);
            throw std::logic_error("Too many (" + std::to_string(live.size()) + ") prefab singletons of type: " + name);
        }
        if (live.size() == 1) return live.front();

        engine::GameObject* holder = scene.FindRoot(name);
        if (!holder || holder->isDestroyPending()) holder = scene.FindRoot(name + "(Clone)");
        if (holder && holder->isDestroyPending()) holder = nullptr;
        if (!holder && TemplateAttribute<T>::present) {
            const std::string path = *TemplateAttribute<T>::Name ? TemplateAttribute<T>::Name : name;
            try {
                holder = &engine::Instantiate(engine::Prefabs::Load(path));
            } catch (const std::exception& e) {
                engine::Log::Error(
                    "could not instantiate prefab even though prefab attribute was set: {}\n  in {}::Instance",
                    e.what(), name);
            }
        }
        if (!holder) holder = &scene.CreateGameObject(name);
        if (T* existing = holder->GetComponent<T>()) return existing;
        return &holder->AddComponent<T>();
    }

    static inline engine::Ref<T> s_instance;
};
