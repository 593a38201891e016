#pragma once
// Enumerations in UI templates are written by name ("Sliced", "MiddleCenter"); an integer is
// accepted too. An unknown name is a load error naming the file and the field.
#include "engine/assets/config_reader.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace engine::ui {

template <class E>
void ReadEnum(const ConfigReader& r, const char* field, E& value,
              std::initializer_list<std::pair<const char*, E>> names) {
    if (!r.Has(field)) return;
    const nlohmann::json& node = r.node().at(field);
    const std::string where = r.FieldPath(field);
    if (node.is_number_integer()) {
        value = static_cast<E>(node.get<int>());
        return;
    }
    if (!node.is_string()) r.Fail(where, "expected a name or an integer");
    const std::string name = node.get<std::string>();
    for (const auto& [n, v] : names)
        if (name == n) {
            value = v;
            return;
        }
    std::string known;
    for (const auto& [n, v] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    r.Fail(where, "unknown value \"" + name + "\" (expected one of " + known + ")");
}

}  // namespace engine::ui
