/*
 * Owns the objects of a scene and drives their components through their lives and through each
 * frame. Enter wakes a component, lists it and enables it, and Leave takes it out again; Activate
 * and Deactivate apply the two down the hierarchy. Tick runs starts, updates, routines, late
 * updates and service phases in a fixed order. Destroy only marks and queues, while RunEndOfFrame
 * does the freeing through Kill. Callbacks can change the scene under the running code, so queues
 * are swapped out and list slots cleared rather than erased.
 */
#include "engine/scene/scene.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cassert>

namespace engine {

Scene::Scene() {
    // A scene built while another is current leaves that one current.
    if (!s_active) s_active = this;
}

Scene::~Scene() {
    m_closing = true;
    // Everything goes now: keeping the lists up to date on the way would be wasted work.
    m_registries.clear();
    m_registriesByType.clear();
    // Services hear of the closing while the objects still exist, before the first of them is
    // killed.
    for (SceneService* service : m_serviceOrder) service->OnSceneClosing();
    for (GameObject* root : RootObjects()) Kill(*root);
    for (RoutineEntry& entry : m_routines)
        if (entry.handle) Routine::DestroyTree(entry.handle);
    m_routines.clear();
    // Services go in reverse order of creation: later ones may use earlier ones.
    for (auto it = m_serviceOrder.rbegin(); it != m_serviceOrder.rend(); ++it) {
        // The slot is emptied before the service's map entry is erased, so m_serviceSlots holds no
        // pointer to it while it goes.
        std::replace(m_serviceSlots.begin(), m_serviceSlots.end(), *it, static_cast<SceneService*>(nullptr));
        m_services.erase(std::type_index(typeid(**it)));
    }
    m_services.clear();
    m_serviceSlots.clear();
    if (s_active == this) s_active = nullptr;
}

std::size_t Scene::NextServiceSlot() {
    // The counter is static, so the numbers run on across all scenes and none is handed out twice.
    static std::size_t next = 0;
    return next++;
}

Scene& Scene::Current() {
    assert(s_active && "no active scene");
    return *s_active;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    // Must equal the object's position in m_objects: Kill finds the object by it, and OrderKey
    // sorts by it.
    ref.m_sceneIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    if (parent) {
        // Parented before it wakes, so it wakes only when the parent is active.
        ref.m_transform->m_parent = parent;
        parent->m_children.push_back(ref.m_transform);
        ref.m_transform->MarkDirty();
        ref.RefreshActiveInHierarchy();
        // A child made under a parent that is being destroyed is marked too, so Enter stops short
        // of making its components live.
        if (parent->gameObject().m_destroyPending) ref.m_destroyPending = true;
    }
    if (ref.activeInHierarchy()) Enter(*ref.m_transform);
    return ref;
}

// ---- lifecycle -------------------------------------------------------------------------------

void Scene::Enter(Component& c) {
    if (c.m_destroyPending) return;
    GameObject& go = *c.m_gameObject;
    if (!c.m_awoken) {
        // Set before the call, so an Awake that leads back into Enter doesn't wake the component
        // twice.
        c.m_awoken = true;
        const Ref<Component> self(c);
        c.Awake();
        if (!self) return;  // Awake destroyed its own object at once
    }
    // Tested again after Awake, which may have disabled or destroyed the component, or already
    // brought it in through a nested Enter. A component that fails here stays awoken, and a later
    // Enter picks it up from this point.
    if (c.m_destroyPending || c.m_live || !c.SelfEnabled() || !go.activeInHierarchy() || go.m_destroyPending) return;
    // Must come before List, which ignores components that are not live.
    c.m_live = true;
    List(c);
    if (!c.m_noUpdate && c.m_updateSlot == Component::kNoSlot) {
        c.m_updateSlot = m_updateList.size();
        m_updateList.push_back(&c);
    }
    if (!c.m_noLateUpdate && c.m_lateUpdateSlot == Component::kNoSlot) {
        c.m_lateUpdateSlot = m_lateUpdateList.size();
        m_lateUpdateList.push_back(&c);
    }
    // A component enabled again after its Start isn't queued, so it gets another OnEnable but no
    // second Start.
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_startQueue.emplace_back(&c);
    }
    // Comes last, so an OnEnable that disables its own component finds the lists filled in and
    // Leave can take everything out.
    c.OnEnable();
}

void Scene::Leave(Component& c) {
    if (!c.m_live) return;
    // Cleared first, so a Leave reached again from OnDisable returns at once.
    c.m_live = false;
    Unlist(c);
    RemoveFromLists(c);
    c.OnDisable();
}

// Slots are cleared, not erased, so a pass over the list in progress stays valid.
void Scene::RemoveFromUpdateList(Component& c) {
    if (c.m_updateSlot == Component::kNoSlot) return;
    m_updateList[c.m_updateSlot] = nullptr;
    c.m_updateSlot = Component::kNoSlot;
}

void Scene::RemoveFromLateUpdateList(Component& c) {
    if (c.m_lateUpdateSlot == Component::kNoSlot) return;
    m_lateUpdateList[c.m_lateUpdateSlot] = nullptr;
    c.m_lateUpdateSlot = Component::kNoSlot;
}

void Scene::RemoveFromLists(Component& c) {
    RemoveFromUpdateList(c);
    RemoveFromLateUpdateList(c);
}

void Scene::Activate(GameObject& go) {
    Ref<GameObject> self(go);
    // Goes by index and reads the size each round, because a callback may add components and move
    // the vector's storage.
    for (std::size_t i = 0; i < go.m_components.size(); ++i) {
        Enter(*go.m_components[i]);
        // A callback may have destroyed or deactivated the object; the rest of the subtree must
        // then not be entered.
        if (!self || !go.activeInHierarchy()) return;
    }
    const std::vector<Transform*> children = go.m_transform->children();
    for (Transform* child : children) {
        Ref<Transform> childRef(child);
        if (childRef && child->parent() == go.m_transform && child->gameObject().m_activeSelf)
            Activate(child->gameObject());
        if (!self || !go.activeInHierarchy()) return;
    }
}

void Scene::Deactivate(GameObject& go) {
    Ref<GameObject> self(go);
    for (std::size_t i = 0; i < go.m_components.size(); ++i) {
        Component& c = *go.m_components[i];
        // Leave stops no routines, so this call is what ends them when the object goes inactive.
        // It comes first, so they are already marked dead when OnDisable runs.
        StopRoutines(c);
        Leave(c);
        if (!self) return;
    }
    const std::vector<Transform*> children = go.m_transform->children();
    for (Transform* child : children) {
        Ref<Transform> childRef(child);
        if (childRef && child->gameObject().m_activeSelf) Deactivate(child->gameObject());
        if (!self) return;
    }
}

void Scene::OnParentChanged(GameObject& go, bool wasActive) {
    const bool now = go.activeInHierarchy();
    // Moving an object between two active parents, or two inactive ones, causes no OnEnable or
    // OnDisable.
    if (wasActive == now || go.m_destroyPending) return;
    if (now)
        Activate(go);
    else
        Deactivate(go);
}

// ---- destruction -----------------------------------------------------------------------------

void Scene::Destroy(GameObject& go) {
    if (go.m_destroyPending) return;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The whole subtree leaves the registries now, but its components stay live: OnDisable and
        // OnDestroy come when RunEndOfFrame kills the object.
        MarkDestroyPending(*g);
        for (Transform* child : g->m_transform->children()) stack.push_back(&child->gameObject());
    }
    // Only the top object is queued, since Kill takes the subtree along. A later Destroy of one of
    // its children returns at the first test.
    m_destroyObjects.emplace_back(&go);
}

void Scene::Destroy(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject '{}'", c.name());
        return;
    }
    if (c.m_destroyPending) return;
    // From here on Enter refuses the component, so enabling it again before the end of the frame
    // doesn't bring it back.
    c.m_destroyPending = true;
    Unlist(c);
    m_destroyComponents.emplace_back(&c);
}

void Scene::DestroyImmediate(GameObject& go) {
    Kill(go);
}

void Scene::DestroyImmediate(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject '{}'", c.name());
        return;
    }
    c.m_destroyPending = true;
    Unlist(c);
    KillComponent(c);
}

void Scene::KillComponent(Component& c) {
    // OnDisable and OnDestroy may each destroy the component themselves, so the Ref is tested
    // after both before c is touched again.
    Ref<Component> ref(c);
    StopRoutines(c);
    Leave(c);
    if (!ref) return;
    // A component that never woke gets no OnDestroy.
    if (c.m_awoken) c.OnDestroy();
    if (!ref) return;
    // Does nothing if Leave has already cleared the slots; otherwise it keeps the update lists
    // from pointing at a freed component.
    RemoveFromLists(c);
    auto& list = c.m_gameObject->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Scene::Kill(GameObject& go) {
    // The stages are mark, disable, OnDestroy, detach and free. Callbacks in between can change
    // the hierarchy or kill this object, which is why the Ref is tested and the subtree collected
    // afresh after them.
    Ref<GameObject> ref(go);
    // Mark the subtree so nothing re-enters it while it goes.
    std::vector<GameObject*> subtree{&go};
    // The vector grows while it is walked, so parents come before their children. If A holds B and
    // C, and B holds D, the result is A, B, C, D.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        MarkDestroyPending(*subtree[i]);
        for (Transform* child : subtree[i]->m_transform->children()) subtree.push_back(&child->gameObject());
    }
    if (go.activeInHierarchy()) Deactivate(go);
    if (!ref) return;
    // OnDestroy, parents first; re-collect since OnDisable may have rearranged children.
    subtree.assign(1, &go);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->m_transform->children()) subtree.push_back(&child->gameObject());
    // Whatever is still enabled in the subtree (under an inactive child, say) is disabled
    // before it is freed, so no system keeps a pointer to a freed component.
    std::vector<Ref<Component>> live;
    for (GameObject* g : subtree)
        for (auto& c : g->m_components)
            if (c->m_live) live.emplace_back(c.get());
    for (Ref<Component>& c : live)
        if (Component* component = c.Get()) Leave(*component);
    if (!ref) return;
    subtree.assign(1, &go);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->m_transform->children()) subtree.push_back(&child->gameObject());
    // Held as Refs because one OnDestroy may free another component in the list, which is then
    // skipped.
    std::vector<Ref<Component>> awoken;
    for (GameObject* g : subtree) {
        for (auto& c : g->m_components) {
            StopRoutines(*c);
            RemoveFromLists(*c);
            if (c->m_awoken) awoken.emplace_back(c.get());
        }
    }
    for (Ref<Component>& c : awoken)
        if (Component* component = c.Get()) component->OnDestroy();
    if (!ref) return;

    // Detached only after the callbacks, so the object still has its parent while OnDestroy runs.
    if (Transform* parent = go.m_transform->m_parent) std::erase(parent->m_children, go.m_transform);
    go.m_transform->m_parent = nullptr;
    ++Transform::s_hierarchyVersion;
    // Free children before parents, so no Transform points at a freed one.
    subtree.assign(1, &go);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->m_transform->children()) subtree.push_back(&child->gameObject());
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        const std::size_t index = g->m_sceneIndex;
        assert(index < m_objects.size() && m_objects[index].get() == g);
        // The last object fills the hole, so nothing else shifts: with 10 objects, freeing index 3
        // moves the one at 9 to 3. This changes that object's place in scene order, and
        // MoveInObjectList gives its registry entries new keys. If the freed object is itself the
        // last, only its emptied slot is popped.
        std::unique_ptr<GameObject> owned = std::move(m_objects[index]);
        if (index + 1 != m_objects.size()) {
            m_objects[index] = std::move(m_objects.back());
            MoveInObjectList(*m_objects[index], index);
        }
        m_objects.pop_back();
        // The children were freed in earlier rounds, so these pointers are stale by now.
        owned->m_transform->m_children.clear();
        // Freed only once it is out of m_objects, so destructors that look at the scene find the
        // list complete and without it.
        owned.reset();
    }
}

void Scene::KeepAcrossLoads(GameObject& go) {
    GameObject& root = go.m_transform->root().gameObject();
    if (&root != &go) Log::Warning("Only top-level objects are kept across loads; keeping '{}'", root.name);
    root.m_keptAcrossLoads = true;
}

bool Scene::IsKeptAcrossLoads(const GameObject& go) const {
    // Climbs to the root, because only the root's flag counts; a flag on a child would have no
    // effect.
    return go.m_transform->parent() ? IsKeptAcrossLoads(go.m_transform->parent()->gameObject()) : go.m_keptAcrossLoads;
}

void Scene::DestroyNonKeptObjects() {
    for (GameObject* root : RootObjects())
        if (!root->m_keptAcrossLoads) {
            Ref<GameObject> ref(root);
            if (ref) Kill(*root);
        }
}

// ---- registries ------------------------------------------------------------------------------

Scene::RegistryMap::iterator Scene::AddRegistry(std::type_index type, std::unique_ptr<LiveComponentsBase> registry) {
    // Everything already listed that is of the type, in scene order: appends only. The type test
    // runs once per concrete type; only components of the type are cast.
    std::unordered_map<const std::type_info*, bool> isOfType;
    for (const auto& go : m_objects)
        for (const auto& c : go->m_components) {
            // Components that aren't listed yet need no entry now, as List adds them when they
            // become live.
            if (!c->m_listed) continue;
            auto [it, added] = isOfType.try_emplace(&typeid(*c));
            if (added) it->second = registry->Cast(*c) != nullptr;
            if (it->second) registry->Add(*c, registry->Cast(*c), OrderKey(*c));
        }
    // The cached lists don't know the new registry; RegistriesOf builds them again on demand.
    m_registriesByType.clear();
    return m_registries.emplace(type, std::move(registry)).first;
}

const std::vector<LiveComponentsBase*>& Scene::RegistriesOf(Component& c) {
    static const std::vector<LiveComponentsBase*> none;
    if (m_registries.empty()) return none;
    // Which registries take a component depends only on its concrete type, so the casts run once
    // per type. An empty answer is cached as well.
    auto [it, added] = m_registriesByType.try_emplace(&typeid(c));
    if (added)
        for (auto& [type, registry] : m_registries)
            if (registry->Cast(c)) it->second.push_back(registry.get());
    return it->second;
}

SceneOrderKey Scene::OrderKey(const Component& c) { return {c.m_gameObject->m_sceneIndex, c.m_attachOrder}; }

void Scene::List(Component& c) {
    if (c.m_listed || !c.m_live || c.m_destroyPending || c.m_gameObject->m_destroyPending) return;
    // Set even when no registry takes the component: AddRegistry later uses this flag to find what
    // a new registry must hold.
    c.m_listed = true;
    for (LiveComponentsBase* registry : RegistriesOf(c)) registry->Add(c, registry->Cast(c), OrderKey(c));
}

void Scene::Unlist(Component& c) {
    if (!c.m_listed) return;
    c.m_listed = false;
    // OrderKey still gives the key used in Add, because MoveInObjectList takes listed components
    // out before it changes m_sceneIndex.
    for (LiveComponentsBase* registry : RegistriesOf(c)) registry->Remove(c, OrderKey(c));
}

void Scene::MarkDestroyPending(GameObject& go) {
    go.m_destroyPending = true;
    for (auto& c : go.m_components) Unlist(*c);
}

void Scene::MoveInObjectList(GameObject& go, std::size_t index) {
    bool listed = false;
    for (auto& c : go.m_components) {
        if (!c->m_listed) continue;
        listed = true;
        for (LiveComponentsBase* registry : RegistriesOf(*c)) registry->Remove(*c, OrderKey(*c));
    }
    // Must change between the two loops. Remove finds an entry by its old key, say {9, 2}, and Add
    // then stores it under {3, 2}.
    go.m_sceneIndex = index;
    if (!listed) return;
    for (auto& c : go.m_components)
        if (c->m_listed)
            for (LiveComponentsBase* registry : RegistriesOf(*c)) registry->Add(*c, registry->Cast(*c), OrderKey(*c));
}

// ---- lookups ---------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view path) const {
    // A plain name matches an active object at any depth, the first in scene order. With a slash
    // the first part must name a root: "Hud/Score" takes the root "Hud" and hands "Score" to
    // Transform::Find.
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& go : m_objects)
            if (!go->m_destroyPending && go->name == path && go->activeInHierarchy()) return go.get();
        return nullptr;
    }
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root) return nullptr;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t && t->gameObject().activeInHierarchy() && !t->gameObject().m_destroyPending ? &t->gameObject() : nullptr;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    // Inactive roots are found too, unlike in the plain-name search of Find. For a path, Find
    // tests the activity of the final object instead.
    for (const auto& go : m_objects)
        if (!go->m_transform->parent() && !go->m_destroyPending && go->name == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    // Collected into a vector of its own, because callers kill objects while going through it and
    // Kill reorders m_objects.
    std::vector<GameObject*> roots;
    for (const auto& go : m_objects)
        if (!go->m_transform->parent()) roots.push_back(go.get());
    return roots;
}

void Scene::NoticeTriggerHearer(Component& component) {
    // The size is read each round, so a service added by a handler is called too and growth of the
    // vector does no harm to the loop.
    for (std::size_t i = 0; i < m_serviceOrder.size(); ++i) m_serviceOrder[i]->OnTriggerHearerAdded(component);
}

// ---- the frame -------------------------------------------------------------------------------

void Scene::Tick(double realSeconds) {
    // The order matters to components. Time moves first, so the whole frame sees the new time, and
    // Start runs before the first Update. Routines resume between Update and LateUpdate. Objects
    // destroyed up to that point are gone before layout and rendering.
    AdvanceTime(realSeconds);
    RunStarts();
    RunPhase(FramePhase::Physics);
    RunUpdates();
    RunRoutines();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Navigation);
    RunLateUpdates();
    RunEndOfFrame();
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
}

void Scene::AdvanceTime(double realSeconds) { Time::Advance(realSeconds); }

void Scene::RunStarts() {
    // A Start may create components that queue their own; the loop goes on until none is left, so
    // they start in this frame too.
    while (!m_startQueue.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(m_startQueue);
        for (Ref<Component>& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            c->m_startQueued = false;
            // A component disabled before its Start is dropped here. As m_startQueued is already
            // cleared, the next Enter queues it again.
            if (!c->m_live || c->m_started) continue;
            c->m_started = true;
            c->Start();
        }
    }
}

namespace {
template <class F>
void RunList(std::vector<Component*>& list, std::size_t Component::*slot, F&& call) {
    // Fixed before the pass, so components added by a callback wait for the next one. Entries are
    // read by index because such an addition may move the vector's storage.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->isActiveAndEnabled()) call(*c);
    }
    // Compact the cleared slots.
    std::size_t out = 0;
    // Runs over the present size, not count, to keep what was added during the pass. {A, null, C,
    // D} becomes {A, C, D}, and C's slot changes from 2 to 1 so that its later removal clears the
    // right entry.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->*slot = out;
        ++out;
    }
    list.resize(out);
}
}  // namespace

void Scene::RunUpdates() {
    RunList(m_updateList, &Component::m_updateSlot, [](Component& c) {
        // Start can still be outstanding, for instance when the component was enabled in the
        // physics phase, after RunStarts.
        if (c.m_started) c.Update();
    });
}

void Scene::RunLateUpdates() {
    RunList(m_lateUpdateList, &Component::m_lateUpdateSlot, [](Component& c) {
        // A component enabled during this frame's updates is already in this list, but its Start
        // waits for the next Tick, and LateUpdate waits with it.
        if (c.m_started) c.LateUpdate();
    });
}

void Scene::RunEndOfFrame() {
    // Destruction may destroy more; go on until nothing is left.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Swapped out first, because KillComponent runs callbacks that may queue more destruction
        // and would change the vector being walked.
        std::vector<Ref<Component>> components;
        components.swap(m_destroyComponents);
        for (Ref<Component>& ref : components)
            if (Component* c = ref.Get()) KillComponent(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyObjects);
        for (Ref<GameObject>& ref : objects)
            if (GameObject* go = ref.Get()) Kill(*go);
    }
    // These run after the destruction above. An action queued by another runs in this same frame,
    // so one that always queues itself again would never let the loop end.
    while (!m_endOfFrame.empty()) {
        std::vector<std::function<void()>> actions;
        actions.swap(m_endOfFrame);
        for (auto& action : actions) action();
    }
}

void Scene::RunPhase(FramePhase phase) {
    for (std::size_t i = 0; i < m_serviceOrder.size(); ++i) m_serviceOrder[i]->OnFramePhase(phase);
}

void Scene::BroadcastApplicationFocus(bool hasFocus) {
    // Collected first, since a handler may create or destroy objects and so change m_objects. Each
    // target is tested again just before its call, as an earlier handler may have disabled it.
    std::vector<Ref<Component>> targets;
    for (const auto& go : m_objects)
        for (const auto& c : go->m_components)
            if (c->m_live) targets.emplace_back(c.get());
    for (Ref<Component>& ref : targets)
        if (Component* c = ref.Get(); c && c->m_live) c->OnApplicationFocus(hasFocus);
}

void Scene::BroadcastApplicationQuit() {
    // Goes to every component that has woken, including those now disabled, unlike the focus
    // message.
    std::vector<Ref<Component>> targets;
    for (const auto& go : m_objects)
        for (const auto& c : go->m_components)
            if (c->m_awoken) targets.emplace_back(c.get());
    for (Ref<Component>& ref : targets)
        if (Component* c = ref.Get()) c->OnApplicationQuit();
}

// ---- routines --------------------------------------------------------------------------------

RoutineId Scene::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    const RoutineId id = m_nextRoutineId++;
    // Recorded before the first Step, so code running inside it can already stop this routine
    // through its owner.
    m_routines.push_back({id, &owner, handle});
    // While the depth is above zero CollectDeadRoutines frees nothing. A routine that starts
    // another raises it from 1 to 2, and frames are freed only once it is back at 0.
    ++m_stepDepth;
    const bool running = Routine::Step(handle);
    --m_stepDepth;
    if (!running) StopRoutine(id);
    CollectDeadRoutines();
    // A routine that finishes in its first step has nothing left to stop, so the caller gets 0.
    return running ? id : 0;
}

void Scene::StopRoutine(RoutineId id) {
    // Only marks the entry; an id that has already been collected matches nothing and is ignored.
    for (RoutineEntry& entry : m_routines)
        if (entry.id == id) entry.dead = true;
    CollectDeadRoutines();
}

void Scene::StopRoutines(const Component& owner) {
    bool any = false;
    for (RoutineEntry& entry : m_routines)
        if (entry.owner == &owner && !entry.dead) entry.dead = any = true;
    if (any) CollectDeadRoutines();
}

bool Scene::IsRoutineRunning(RoutineId id) const {
    for (const RoutineEntry& entry : m_routines)
        if (entry.id == id) return !entry.dead;
    return false;
}

std::size_t Scene::routineCount() const {
    // Dead entries may linger while a routine is on the stack, so they are left out of the count.
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(), [](const RoutineEntry& e) { return !e.dead; }));
}

void Scene::RunRoutines() {
    // Routines started during the pass lie beyond count. StartRoutine has already given them their
    // first step, so they go on next frame.
    const std::size_t count = m_routines.size();
    ++m_stepDepth;
    for (std::size_t i = 0; i < count; ++i) {
        if (m_routines[i].dead) continue;
        // Copied, and the entry looked up again after Step, because a routine that starts another
        // may make m_routines reallocate.
        const Routine::Handle handle = m_routines[i].handle;
        const bool running = Routine::Step(handle);
        if (!running) m_routines[i].dead = true;  // index still valid: entries are only appended here
    }
    --m_stepDepth;
    CollectDeadRoutines();
}

void Scene::CollectDeadRoutines() {
    // A routine may stop itself (or its owner) while it runs: frames are freed only when no
    // routine is on the stack.
    if (m_stepDepth > 0) return;
    // The entries leave m_routines before the frames are destroyed: that runs the destructors of
    // the coroutines' locals, which may call back into the scene and must not meet a half-erased
    // list.
    std::vector<Routine::Handle> dead;
    std::erase_if(m_routines, [&](const RoutineEntry& e) {
        if (e.dead) dead.push_back(e.handle);
        return e.dead;
    });
    for (Routine::Handle h : dead) Routine::DestroyTree(h);
}

}  // namespace engine
