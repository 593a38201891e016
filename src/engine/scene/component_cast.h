#pragma once
// dynamic_cast for components, remembered per concrete type.
//
// GetComponent<T> and the event and layout passes ask "is this component a T?" many times a
// frame about the same few types, and dynamic_cast answers by walking the class hierarchy
// comparing type names. Whether a concrete type is a T, and where the T sits inside it, is the
// same for every object of that type (virtual bases included: their place depends only on the
// complete type), so the answer is kept in a small cache per T, keyed by the concrete type.
#include "engine/scene/component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

namespace detail {
struct CastAnswer {
    const std::type_info* type = nullptr;  // the concrete type answered for
    std::ptrdiff_t offset = 0;             // of the T inside it
    bool is = false;
};
template <class T>
struct CastCache {
    static constexpr std::size_t kSize = 128;  // direct-mapped by the type's address
    static std::size_t SlotOf(const std::type_info* type) {
        // Fibonacci hashing: info objects sit side by side, so their low bits alone collide.
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 57);
    }
    static_assert(kSize == 128, "SlotOf keeps the top 7 bits");
    static thread_local inline std::array<CastAnswer, kSize> answers{};
};
}  // namespace detail

/// The component as a T (dynamic_cast's answer), or nullptr.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    auto& answer = detail::CastCache<T>::answers[detail::CastCache<T>::SlotOf(type)];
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
