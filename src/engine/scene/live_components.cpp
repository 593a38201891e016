#include "engine/scene/live_components.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
constexpr auto kByKey = [](const auto& a, const auto& b) { return a.key < b.key; };
}  // namespace

void LiveComponentsBase::Add(Component& component, void* typed, SceneOrderKey key) {
    assert(typed);
    const Entry entry{key, &component, typed};
    // New objects go to the end of the scene's list, so most additions are appends.
    if (m_added.empty() && (m_sorted.empty() || m_sorted.back().key < key))
        m_sorted.push_back(entry);
    else
        m_added.push_back(entry);
    m_changed = true;
    // Removals look through the out-of-order additions one by one: keep them few, even when
    // thousands of objects move in the scene's list between two reads (a scene being torn down).
    if (m_added.size() > kMostAddedBeforeMerge) Merge();
}

void LiveComponentsBase::Remove(const Component& component, SceneOrderKey key) {
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), Entry{key}, kByKey);
    if (it != m_sorted.end() && it->key == key && it->component == &component) {
        it->component = nullptr;
        it->typed = nullptr;
        ++m_removed;
        m_changed = true;
        return;
    }
    auto added = std::find_if(m_added.begin(), m_added.end(), [&](const Entry& e) { return e.component == &component; });
    if (added != m_added.end()) {
        m_added.erase(added);
        m_changed = true;
    }
}

std::size_t LiveComponentsBase::size() const { return m_sorted.size() - m_removed + m_added.size(); }

bool LiveComponentsBase::Settle() {
    if (!m_changed) return false;
    m_changed = false;
    Merge();
    return true;
}

void LiveComponentsBase::Merge() {
    if (m_removed > 0) {
        std::erase_if(m_sorted, [](const Entry& e) { return e.component == nullptr; });
        m_removed = 0;
    }
    if (!m_added.empty()) {
        std::sort(m_added.begin(), m_added.end(), kByKey);
        const std::size_t middle = m_sorted.size();
        m_sorted.insert(m_sorted.end(), m_added.begin(), m_added.end());
        std::inplace_merge(m_sorted.begin(), m_sorted.begin() + static_cast<std::ptrdiff_t>(middle), m_sorted.end(),
                           kByKey);
        m_added.clear();
    }
}

}  // namespace engine
