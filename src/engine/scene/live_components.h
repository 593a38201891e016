#pragma once
// The live components of one type, kept up to date by the scene instead of searched for.
//
// Per-frame code that needs "every enabled bot label" or "every food" asks the scene for
// LiveObjectsOfType<T>() rather than walking every object with FindObjectsOfType: the scene adds a
// component here when it becomes active and enabled, and takes it out when it is disabled,
// deactivated or marked for destruction. The list is in scene order, the order FindObjectsOfType
// returns (by the object's place in the scene's list, then by the order components were added
// to the object), so switching a caller from one to the other changes nothing but the cost.
//
// Changes are cheap (a binary search, or an append) and are folded into the list the next time it
// is read, in one pass over it.
#include "engine/scene/component_cast.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// A component's place in scene order.
struct SceneOrderKey {
    std::size_t objectIndex = 0;
    std::uint64_t attachOrder = 0;
    auto operator<=>(const SceneOrderKey&) const = default;
};

class LiveComponentsBase {
public:
    virtual ~LiveComponentsBase() = default;

    /// The component as this registry's type, or nullptr when it is not one.
    virtual void* Cast(Component& component) const = 0;
    /// `typed` is Cast(component); `key` its place in scene order now.
    void Add(Component& component, void* typed, SceneOrderKey key);
    /// `key` must be the key it was added with (objects that move in the scene's list are taken
    /// out under their old key and added again under the new one).
    void Remove(const Component& component, SceneOrderKey key);
    std::size_t size() const;

protected:
    struct Entry {
        SceneOrderKey key;
        const Component* component = nullptr;  // nullptr: removed, dropped at the next read
        void* typed = nullptr;
    };
    /// Folds the pending changes in; true when the typed view must be rebuilt from entries().
    bool Settle();
    const std::vector<Entry>& entries() const { return m_sorted; }

private:
    static constexpr std::size_t kMostAddedBeforeMerge = 64;
    void Merge();  // drops removed entries and merges the out-of-order additions in

    std::vector<Entry> m_sorted;  // by key; may hold removed entries
    std::vector<Entry> m_added;   // added out of order, merged at the next read
    std::size_t m_removed = 0;
    bool m_changed = false;
};

template <class T>
class LiveComponents final : public LiveComponentsBase {
public:
    void* Cast(Component& component) const override { return ComponentCast<T>(&component); }
    const std::vector<T*>& Items() {
        if (Settle()) {
            m_items.clear();
            m_items.reserve(entries().size());
            for (const Entry& e : entries()) m_items.push_back(static_cast<T*>(e.typed));
        }
        return m_items;
    }

private:
    std::vector<T*> m_items;
};

}  // namespace engine
