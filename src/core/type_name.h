#pragma once
// Readable type names for messages: the names the game uses for its own types (a component's
// kTypeName), the plain C++ spelling for the basic ones, the demangled name otherwise.
#include <cstdint>
#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);

template <class T>
struct TypeNameOf {
    static std::string Get() {
        if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return DemangledTypeName(typeid(T));
    }
};

#define GOBBLEHOG_TYPE_NAME(type, text)           \
    template <>                                   \
    struct TypeNameOf<type> {                     \
        static std::string Get() { return text; } \
    };
GOBBLEHOG_TYPE_NAME(bool, "bool")
GOBBLEHOG_TYPE_NAME(int, "int")
GOBBLEHOG_TYPE_NAME(float, "float")
GOBBLEHOG_TYPE_NAME(double, "double")
GOBBLEHOG_TYPE_NAME(long, "long")
GOBBLEHOG_TYPE_NAME(long long, "long long")
GOBBLEHOG_TYPE_NAME(unsigned, "unsigned int")
GOBBLEHOG_TYPE_NAME(char, "char")
GOBBLEHOG_TYPE_NAME(std::string, "std::string")
#undef GOBBLEHOG_TYPE_NAME

template <class T>
std::string TypeName() {
    return TypeNameOf<T>::Get();
}
