#pragma once
// Typed records from JSON. A record lists its fields once, in a Read function:
//
//   struct ConfigPlayer {
//       float movementSpeed = 10.0f;
//       void Read(engine::ConfigReader& r) { r.Field("movementSpeed", movementSpeed); }
//   };
//   auto player = engine::LoadConfig<ConfigPlayer>("Data/ConfigPlayer");
//
// A missing field keeps its default; a field of the wrong type is an AssetError naming the file
// and the field path ("bioms[1].units[3].spawnFactor").
#include "engine/assets/asset_error.h"
#include "engine/core/math.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ConfigReader;

/// What a field name that no reader asked for means. Misspelt names are silent mistakes (the
/// default is used instead), so tests and CI treat them as errors; the shipped game writes a
/// warning line for each and plays on.
enum class UnknownFieldPolicy { Error, Warn };

template <class T>
concept ReadableRecord = requires(T& t, ConfigReader& r) { t.Read(r); };
/// A type read from a plain JSON value (a string path, a number...) rather than an object.
template <class T>
concept ReadableValue = requires(T& t, const ConfigReader& r) { t.ReadValue(r); };

class ConfigReader {
public:
    ConfigReader(const nlohmann::json& node, std::string file, std::string path = {});

    const nlohmann::json& node() const { return m_node; }
    const std::string& file() const { return *m_file; }
    /// Where this node is in the file ("bioms[1].units[3]"); built only when asked for, since
    /// it is needed only to report a problem.
    std::string path() const;
    /// The path of a field of this node ("bioms[1].units[3].mass").
    std::string FieldPath(std::string_view field) const;
    /// Whether the field is present; asking makes it a known field of this record.
    bool Has(const char* name) const { return MarkKnown(name); }
    /// Marks fields as known that the record reads in some other way.
    void Known(std::initializer_list<const char*> names) const {
        for (const char* name : names) MarkKnown(name);
    }
    /// Reports every field of this object node that was never asked for, by the policy. Records
    /// read through Value() are checked after their Read; other readers call this themselves.
    void CheckUnknownFields() const;
    static void SetUnknownFieldPolicy(UnknownFieldPolicy policy);
    static UnknownFieldPolicy unknownFieldPolicy();

    /// Reads an optional field; keeps value unchanged when absent.
    template <class T>
    void Field(const char* name, T& value) const {
        if (!Has(name)) return;
        const ConfigReader child(m_node.at(name), *this, name);
        child.Value(value);
    }
    /// Reads a field that must be present.
    template <class T>
    void Required(const char* name, T& value) const {
        if (!Has(name)) Fail(FieldPath(name), "missing required field");
        Field(name, value);
    }

    /// Reads an optional number that must lie within [min, max], the documented range of the
    /// field; a value outside is an AssetError naming the field.
    template <class T>
        requires std::is_arithmetic_v<T>
    void Field(const char* name, T& value, T min, T max) const {
        if (!Has(name)) return;
        Field(name, value);
        if (!(value >= min && value <= max))
            FailRange(name, static_cast<double>(value), static_cast<double>(min), static_cast<double>(max));
    }
    /// As above, for each component of a vector.
    void Field(const char* name, Vector2& value, float min, float max) const;
    void Field(const char* name, Vector3& value, float min, float max) const;

    // The value of this node.
    void Value(bool& v) const;
    void Value(int& v) const;
    void Value(std::int64_t& v) const;
    void Value(float& v) const;
    void Value(double& v) const;
    void Value(std::string& v) const;
    void Value(Vector2& v) const;
    void Value(Vector3& v) const;
    void Value(Vector2Int& v) const;
    void Value(Color& v) const;  // [r,g,b(,a)] in 0..1, or "#RRGGBB(AA)"
    void Value(Quaternion& v) const;  // Euler degrees [x,y,z]
    template <class E>
        requires std::is_enum_v<E>
    void Value(E& v) const {  // enumerations as integers
        std::int64_t raw = 0;
        Value(raw);
        v = static_cast<E>(raw);
    }
    template <class T>
    void Value(std::vector<T>& v) const {
        if (!m_node.is_array()) Fail("expected an array");
        v.clear();
        v.reserve(m_node.size());
        for (std::size_t i = 0; i < m_node.size(); ++i) {
            const ConfigReader child(m_node[i], *this, i);
            T item{};
            child.Value(item);
            v.push_back(std::move(item));
        }
    }
    template <class T>
    void Value(std::optional<T>& v) const {
        if (m_node.is_null()) {
            v.reset();
            return;
        }
        T item{};
        Value(item);
        v = std::move(item);
    }
    template <ReadableValue T>
    void Value(T& v) const {
        v.ReadValue(*this);
    }
    template <ReadableRecord T>
    void Value(T& record) const {
        if (!m_node.is_object()) Fail("expected an object");
        ConfigReader self(*this);
        record.Read(self);
        self.CheckUnknownFields();
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    [[noreturn]] void FailRange(const char* field, double value, double min, double max) const;
    [[noreturn]] void Fail(const std::string& problem) const { Fail(path(), problem); }

private:
    // A field or an element of `parent`, which outlives it (readers live on the stack).
    ConfigReader(const nlohmann::json& node, const ConfigReader& parent, const char* field)
        : m_node(node), m_file(parent.m_file), m_parent(&parent), m_field(field) {}
    ConfigReader(const nlohmann::json& node, const ConfigReader& parent, std::size_t index)
        : m_node(node), m_file(parent.m_file), m_parent(&parent), m_index(index) {}

    const nlohmann::json& m_node;
    std::shared_ptr<const std::string> m_file;
    std::string m_rootPath;
    const ConfigReader* m_parent = nullptr;
    const char* m_field = nullptr;
    std::size_t m_index = 0;
    // Only a field that is present can be unknown, so a known field is remembered by its key in
    // the node (the node outlives the reader): no copy of the name for every field asked for.
    bool MarkKnown(const char* name) const {
        if (!m_node.is_object()) return false;
        const auto it = m_node.find(name);
        if (it == m_node.end()) return false;
        m_known.push_back(&it.key());
        return true;
    }
    mutable std::vector<const std::string*> m_known;
};

/// Loads data/<path>.json into a fresh T. Throws AssetError.
template <ReadableRecord T>
std::shared_ptr<T> LoadConfig(std::string_view path);

std::string ConfigFileName(std::string_view path);
nlohmann::json LoadConfigJson(std::string_view path);

template <ReadableRecord T>
std::shared_ptr<T> LoadConfig(std::string_view path) {
    const nlohmann::json json = LoadConfigJson(path);
    auto record = std::make_shared<T>();
    ConfigReader reader(json, ConfigFileName(path));
    reader.Value(*record);
    return record;
}

}  // namespace engine
