#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and components.
// GameObjects are created and owned by their Scene; components are owned by their GameObject.
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

/// An object's layer, 0 to 31: an int that counts changes of every object's layer, so that a system
/// caching layers (the physics) looks for changed ones only after a change somewhere.
class Layer {
public:
    Layer() = default;
    Layer(const Layer&) = default;
    Layer& operator=(int value) {
        if (value != m_value) {
            m_value = value;
            ++s_changes;
        }
        return *this;
    }
    Layer& operator=(const Layer& other) { return *this = other.m_value; }
    operator int() const { return m_value; }
    /// Increases whenever any object's layer changes.
    static std::uint64_t changes() { return s_changes; }

private:
    int m_value = 0;
    static inline std::uint64_t s_changes = 0;
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    /// 0 to 31.
    Layer layer;

    Transform& transform() const { return *m_transform; }
    Scene& scene() const { return *m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and all its parents (kept up to date, not walked).
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isDestroyPending() const { return m_destroyPending; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.m_hearsTriggers = HearsTriggers<T>;
        Attach(std::move(component));
        return ref;
    }
    /// Adds an already constructed component (templates use this). Whether it hears triggers is
    /// known from T only when T is its own type; otherwise it is taken to hear them.
    template <class T>
        requires std::is_base_of_v<Component, T>
    T& AddComponent(std::unique_ptr<T> component) {
        T& ref = *component;
        ref.m_hearsTriggers = typeid(ref) == typeid(T) ? HearsTriggers<T> : true;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroyPending) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroyPending) out.push_back(t);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    /// Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = m_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Behaviour;

    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    /// Recomputes activeInHierarchy from the own flag and the parent's, down the subtree where it
    /// changed. Called whenever the own flag or the parent changes.
    void RefreshActiveInHierarchy();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroyPending) out.push_back(t);
        for (Transform* child : m_transform->children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    Scene* m_scene;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyPending = false;
    bool m_keptAcrossLoads = false;
    std::size_t m_sceneIndex = 0;
    static inline std::uint64_t s_nextAttachOrder = 1;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine
