#pragma once
// Typed access to the settings store for the four value types the game persists: bool (stored as
// the integer 1 or 0, read back true only for 1), int, float and std::string. Any other type is a
// programming error reported by an std::invalid_argument before the store is touched.
//
//   static const Murlo::PlayerPrefsUtility::StrictKey<bool> MUTE_MUSIC = "Mute_Music";
//   bool muted = Murlo::PlayerPrefsUtility::Get(MUTE_MUSIC, false);
//
// A StrictKey binds a key to its value type, so Get(MUTE_MUSIC, 3) does not compile.
#include "core/type_name.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Murlo {

/// A string literal given as a value means a std::string, not a pointer to persist.
template <class T>
concept IsCString = std::is_same_v < std::decay_t<T>,
const char* > || std::is_same_v<std::decay_t<T>, char*>;

class PlayerPrefsUtility {
public:
    template <class T>
    struct StrictKey {
        std::string key;
        StrictKey(const char* k) : key(k) {}
        StrictKey(std::string k) : key(std::move(k)) {}
    };

    /// The supported value types.
    static inline const std::type_info& BOOL = typeid(bool);
    static inline const std::type_info& INT = typeid(int);
    static inline const std::type_info& FLOAT = typeid(float);
    static inline const std::type_info& STRING = typeid(std::string);

    template <class T>
    requires(!IsCString<T>) static T Get(const char* key, T defaultValue = T{}) {
        return GetValue<T>(key, std::move(defaultValue));
    }
    template <class T>
    requires(!IsCString<T>) static T Get(const std::string& key, T defaultValue = T{}) {
        return GetValue<T>(key, std::move(defaultValue));
    }
    template <class T>
    requires(!IsCString<T>) static T Get(std::string_view key, T defaultValue = T{}) {
        return GetValue<T>(key, std::move(defaultValue));
    }
    template <class T>
    static T Get(const StrictKey<T>& key, std::type_identity_t<T> defaultValue = T{}) {
        return GetValue<T>(key.key, std::move(defaultValue));
    }
    /// A string default given as a literal reads a std::string.
    static std::string Get(std::string_view key, const char* defaultValue) {
        return GetValue<std::string>(key, defaultValue);
    }

    template <class T>
    requires(!IsCString<T>) static void Set(const char* key, const T& value) { SetValue<T>(key, value); }
    template <class T>
    requires(!IsCString<T>) static void Set(const std::string& key, const T& value) { SetValue<T>(key, value); }
    template <class T>
    requires(!IsCString<T>) static void Set(std::string_view key, const T& value) { SetValue<T>(key, value); }
    template <class T>
    static void Set(const StrictKey<T>& key, const std::type_identity_t<T>& value) {
        SetValue<T>(key.key, value);
    }
    static void Set(std::string_view key, const char* value) { SetValue<std::string>(key, value); }

    static bool HasKey(std::string_view key);

    /// Throws std::invalid_argument unless the type is one of the four supported ones.
    static void AssertType(const std::type_info& type, const std::string& typeName);
    template <class T>
    static void AssertType() {
        AssertType(typeid(T), TypeName<T>());
    }

private:
    template <class T>
    static T GetValue(std::string_view key, T defaultValue) {
        AssertType<T>();
        if constexpr (std::is_same_v<T, bool>)
            return GetInt(key, defaultValue ? 1 : 0) == 1;
        else if constexpr (std::is_same_v<T, int>)
            return GetInt(key, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return GetFloat(key, defaultValue);
        else if constexpr (std::is_same_v<T, std::string>)
            return GetString(key, defaultValue);
        else
            return defaultValue;
    }
    template <class T>
    static void SetValue(std::string_view key, const T& value) {
        AssertType<T>();
        if constexpr (std::is_same_v<T, bool>)
            SetInt(key, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>)
            SetInt(key, value);
        else if constexpr (std::is_same_v<T, float>)
            SetFloat(key, value);
        else if constexpr (std::is_same_v<T, std::string>)
            SetString(key, value);
    }

    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, const std::string& defaultValue);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
};

}  // namespace Murlo
