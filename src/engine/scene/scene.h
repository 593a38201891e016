#pragma once
// The scene: owns every GameObject, runs the component lifecycle and the frame loop.
//
// Frame order (Tick): Time, Start for new components, Physics services, Update, routines,
// Animation services (tweens), Navigation services, LateUpdate, end-of-frame destruction and
// deferred actions (scene loads), Layout services, Render services. Input and window events are
// the runtime's, before Tick.
//
// Services are engine subsystems that live as long as the scene (the physics world, the tween
// manager, the renderer...). They are created on first use and hook into the frame phases.
#include "engine/scene/live_components.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

enum class FramePhase { Physics, Animation, Navigation, Layout, Render };

class SceneService {
public:
    virtual ~SceneService() = default;
    virtual void OnFramePhase(FramePhase /*phase*/) {}
    /// Called before the scene's objects are destroyed for good (scene teardown).
    virtual void OnSceneClosing() {}
    /// A component that hears triggers was added to an object of the scene.
    virtual void OnTriggerHearerAdded(Component& /*component*/) {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene the game runs in; static engine APIs (physics queries, FindObjectOfType) use it.
    static Scene* Active() { return s_active; }
    static Scene& Current();
    void MakeActive() { s_active = this; }

    /// A new, active, empty object with a Transform.
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    /// Destroys at the end of the frame (after LateUpdate).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys now. Not to be used on an object whose component is running right now.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    /// Keeps a top-level object (and its children) when another scene is loaded.
    void KeepAcrossLoads(GameObject& object);
    bool IsKeptAcrossLoads(const GameObject& object) const;
    /// Destroys every object not kept across loads (at once), as loading a new scene does.
    void DestroyNonKeptObjects();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : m_objects) {
            if (go->m_destroyPending || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : m_objects) {
            if (go->m_destroyPending || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    /// The active and enabled components of type T that are not pending destruction, in the order
    /// FindObjectsOfType returns them, without a search: the scene keeps the list from the first
    /// call on. For per-frame code. The reference stays valid as long as the scene, but the list
    /// changes when a T is enabled, disabled or destroyed: copy it before a loop that may do that.
    /// Unlike FindObjectsOfType, disabled behaviours are left out.
    template <class T>
    const std::vector<T*>& LiveObjectsOfType() {
        auto it = m_registries.find(std::type_index(typeid(T)));
        if (it == m_registries.end()) it = AddRegistry(std::type_index(typeid(T)), std::make_unique<LiveComponents<T>>());
        return static_cast<LiveComponents<T>&>(*it->second).Items();
    }

    /// Active object by name, or by a path from a top-level object ("Canvas/Menu/Play").
    GameObject* Find(std::string_view nameOrPath) const;
    /// Top-level object by name, active or not.
    GameObject* FindRoot(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t objectCount() const { return m_objects.size(); }

    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto service = std::make_unique<T>(*this);
        T& ref = *service;
        m_serviceOrder.push_back(service.get());
        const std::size_t slot = ServiceSlot<T>();
        if (m_serviceSlots.size() <= slot) m_serviceSlots.resize(slot + 1, nullptr);
        m_serviceSlots[slot] = service.get();
        m_services.emplace(std::type_index(typeid(T)), std::move(service));
        return ref;
    }
    /// Cheap enough for every frame of every component: an index per service type, not a hash
    /// of its type name.
    template <class T>
    T* FindService() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < m_serviceSlots.size() ? static_cast<T*>(m_serviceSlots[slot]) : nullptr;
    }

    /// Runs after end-of-frame destruction (how scene loads are deferred).
    void AtEndOfFrame(std::function<void()> action) { m_endOfFrame.push_back(std::move(action)); }

    /// One frame of the loop with this many real seconds since the last one.
    void Tick(double realSeconds);
    /// The parts of Tick, for tests and for runtimes that interleave their own work.
    void AdvanceTime(double realSeconds);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunLateUpdates();
    void RunEndOfFrame();
    void RunPhase(FramePhase phase);

    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationQuit();

    // Routines, owned by behaviours (see Behaviour::StartRoutine).
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineId id) const;
    std::size_t routineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;

    void Activate(GameObject& object);    // run Awake/OnEnable down the tree where due
    void Deactivate(GameObject& object);  // run OnDisable down the tree where due
    void RefreshLive(Component& component);
    void Enter(Component& component);
    void Leave(Component& component);
    void NoticeTriggerHearer(Component& component);
    void Kill(GameObject& object);  // OnDisable, OnDestroy, free
    void KillComponent(Component& component);
    void OnParentChanged(GameObject& object, bool wasActive);
    void RemoveFromLists(Component& component);
    void RemoveFromUpdateList(Component& component);
    void RemoveFromLateUpdateList(Component& component);

    using RegistryMap = std::unordered_map<std::type_index, std::unique_ptr<LiveComponentsBase>>;
    RegistryMap::iterator AddRegistry(std::type_index type, std::unique_ptr<LiveComponentsBase> registry);
    const std::vector<LiveComponentsBase*>& RegistriesOf(Component& component);
    static SceneOrderKey OrderKey(const Component& component);
    void List(Component& component);    // into the registries of its types
    void Unlist(Component& component);  // out of them
    void MarkDestroyPending(GameObject& object);
    void MoveInObjectList(GameObject& object, std::size_t index);

    static inline Scene* s_active = nullptr;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_updateList;
    std::vector<Component*> m_lateUpdateList;
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::function<void()>> m_endOfFrame;

    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool dead = false;
    };
    void CollectDeadRoutines();
    std::vector<RoutineEntry> m_routines;
    RoutineId m_nextRoutineId = 1;
    int m_stepDepth = 0;

    RegistryMap m_registries;
    // Which registries each concrete component type belongs to, found once per type.
    // Keyed by the type's type_info: a type_index hashes the type's whole name at every lookup,
    // and this is looked up for every component listed.
    std::unordered_map<const std::type_info*, std::vector<LiveComponentsBase*>> m_registriesByType;

    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> m_services;
    std::vector<SceneService*> m_serviceSlots;  // by ServiceSlot<T>()
    static std::size_t NextServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<SceneService*> m_serviceOrder;
    bool m_closing = false;
};

}  // namespace engine
