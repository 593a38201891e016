#pragma once
// dynamic_cast for components, remembered per concrete type.
//
// GetComponent<T> and the event and layout passes ask "is this component a T?" many times a
// frame, and dynamic_cast answers by walking the class hierarchy comparing type names. Whether a
// concrete type is a T, and where the T sits inside it, is the same for every object of that type
// (virtual bases included: their place depends only on the complete type), so each target type T
// keeps the answers in a small open-addressed table keyed by the concrete type's info object.
#include "engine/scene/component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {
struct CastAnswer {
    const std::type_info* type = nullptr;  // the concrete type answered for; nullptr: empty slot
    std::ptrdiff_t offset = 0;             // of the T inside it
    bool is = false;
};

/// Answers for one target type. Grows with the number of concrete types asked about (a few
/// hundred at most), so every type keeps its answer.
class CastAnswers {
public:
    CastAnswer& Find(const std::type_info* type) {
        if (m_slots.empty()) m_slots.resize(64);
        for (;;) {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
                CastAnswer& slot = m_slots[i];
                if (slot.type == type) return slot;
                if (slot.type) continue;
                if ((m_used + 1) * 2 > m_slots.size()) break;  // keep it at most half full
                ++m_used;
                return slot;  // empty: the caller fills it
            }
            Grow();
        }
    }

private:
    static std::size_t Hash(const std::type_info* type) {
        // Fibonacci hashing: info objects sit side by side, so their low bits alone collide.
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 40);
    }
    void Grow() {
        std::vector<CastAnswer> old(m_slots.size() * 2);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const CastAnswer& a : old) {
            if (!a.type) continue;
            std::size_t i = Hash(a.type) & mask;
            while (m_slots[i].type) i = (i + 1) & mask;
            m_slots[i] = a;
        }
    }
    std::vector<CastAnswer> m_slots;
    std::size_t m_used = 0;
};

template <class T>
CastAnswers& AnswersFor() {
    static thread_local CastAnswers answers;
    return answers;
}
}  // namespace detail

/// The component as a T (dynamic_cast's answer), or nullptr.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    detail::CastAnswer& answer = detail::AnswersFor<T>().Find(type);
    if (answer.type != type) {
        T* cast = dynamic_cast<T*>(component);
        answer.type = type;
        answer.is = cast != nullptr;
        answer.offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : 0;
        return cast;
    }
    if (!answer.is) return nullptr;
    return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(component) + answer.offset));
}

}  // namespace engine
