#pragma once
// What a tween is known by, so that others can find it again: a number (or an enumeration
// value), a text, or a scene object (a window, a scaling body). An object identifier compares by
// the object's handle, so it never keeps the object alive and never matches a later object
// that happens to reuse its memory. An empty identifier matches nothing.
#include "engine/scene/object.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class TweenId {
public:
    enum class Kind : std::uint8_t { None, Number, Text, Object };

    TweenId() = default;
    TweenId(std::nullptr_t) {}
    template <std::integral T>
    TweenId(T number) : m_kind(Kind::Number), m_number(static_cast<std::int64_t>(number)) {}
    template <class E>
    requires std::is_enum_v<E> TweenId(E value) : m_kind(Kind::Number), m_number(static_cast<std::int64_t>(value)) {}
    TweenId(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    TweenId(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    TweenId(const char* text) : m_kind(text ? Kind::Text : Kind::None), m_text(text ? text : "") {}
    TweenId(const Object* object) : m_kind(object ? Kind::Object : Kind::None), m_object(Handle(object)) {}
    TweenId(const Object& object) : m_kind(Kind::Object), m_object(object.handle()) {}
    template <class T>
    TweenId(const Ref<T>& ref) : m_kind(ref.handle() ? Kind::Object : Kind::None), m_object(ref.handle()) {}

    Kind kind() const { return m_kind; }
    bool empty() const { return m_kind == Kind::None; }
    std::int64_t number() const { return m_number; }
    const std::string& text() const { return m_text; }
    ObjectHandle object() const { return m_object; }

    bool operator==(const TweenId& other) const {
        if (m_kind != other.m_kind) return false;
        switch (m_kind) {
            case Kind::None:
                return false;
            case Kind::Number:
                return m_number == other.m_number;
            case Kind::Text:
                return m_text == other.m_text;
            case Kind::Object:
                return m_object == other.m_object;
        }
        return false;
    }

private:
    static ObjectHandle Handle(const Object* object) { return object ? object->handle() : ObjectHandle{}; }

    Kind m_kind = Kind::None;
    std::int64_t m_number = 0;
    ObjectHandle m_object;
    std::string m_text;
};

}  // namespace engine
