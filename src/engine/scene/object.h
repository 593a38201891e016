#pragma once
// Every scene object and component is an Object with a handle in one global slot table. A Ref<T>
// keeps the handle, not the pointer: once the object is gone the slot's generation moves on and
// the Ref resolves to nothing, so "does it still exist?" is `if (ref)`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return m_handle; }
    /// Unique while the object lives; never reused for another live object.
    std::uint64_t instanceId() const { return (std::uint64_t(m_handle.generation) << 32) | m_handle.index; }

    static Object* Resolve(ObjectHandle handle);
    /// Number of live objects (tests, leak checks).
    static std::size_t LiveCount();

private:
    ObjectHandle m_handle;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_handle(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
    Ref(T& object) : m_handle(static_cast<const Object&>(object).handle()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_handle(other.handle()) {}

    /// The object, or nullptr once it has been destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectHandle handle() const { return m_handle; }
    void Reset() { m_handle = {}; }

    template <class U>
    bool operator==(const Ref<U>& other) const { return m_handle == other.handle(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectHandle m_handle;
};

/// Resolves a Ref of an unrelated static type (an interface a component implements).
template <class T, class U>
T* RefCast(const Ref<U>& ref) {
    return dynamic_cast<T*>(ref.Get());
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(ref.handle().generation) << 32) | ref.handle().index);
    }
};
