/*
 * Converts JSON nodes to typed values and reports content that does not fit as an AssetError with
 * file and field path. The Value overloads read the node itself, with narrower types going through
 * wider ones: int through std::int64_t, float through double, Quaternion through Vector3.
 * CheckUnknownFields reports keys absent from m_known, so it has to run once that list is
 * complete.
 */
#include "engine/assets/config_reader.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

ConfigReader::ConfigReader(const nlohmann::json& node, std::string file, std::string path)
    : m_node(node), m_file(std::make_shared<const std::string>(std::move(file))), m_rootPath(std::move(path)) {}

// Walks up the parents to the root's path: field units, element 0, then field mass under an empty
// root give "units[0].mass".
std::string ConfigReader::path() const {
    if (!m_parent) return m_rootPath;
    std::string base = m_parent->path();
    if (m_field) return base.empty() ? std::string(m_field) : base + "." + m_field;
    return base + "[" + std::to_string(m_index) + "]";
}

std::string ConfigReader::FieldPath(std::string_view field) const {
    std::string base = path();
    return base.empty() ? std::string(field) : base + "." + std::string(field);
}

void ConfigReader::Fail(const std::string& field, const std::string& problem) const {
    throw AssetError(*m_file, field, problem);
}

namespace {
// One setting shared by all readers; strict until changed.
UnknownFieldPolicy g_unknownFields = UnknownFieldPolicy::Error;
}

void ConfigReader::SetUnknownFieldPolicy(UnknownFieldPolicy policy) { g_unknownFields = policy; }
UnknownFieldPolicy ConfigReader::unknownFieldPolicy() { return g_unknownFields; }

void ConfigReader::CheckUnknownFields() const {
    if (!m_node.is_object()) return;
    for (auto it = m_node.begin(); it != m_node.end(); ++it) {
        // Keys are matched by the address of the key string in this node, not by text, so an equal
        // string stored elsewhere does not count as known.
        if (std::find(m_known.begin(), m_known.end(), &it.key()) != m_known.end()) continue;
        if (g_unknownFields == UnknownFieldPolicy::Error) Fail(FieldPath(it.key()), "unknown field (misspelt?)");
        Log::Problem(LogLevel::Warning, "{}: {}: unknown field (misspelt?); it is ignored", *m_file, FieldPath(it.key()));
    }
}

void ConfigReader::FailRange(const char* field, double value, double min, double max) const {
    Fail(FieldPath(field), fmt::format("must be within {} and {}, is {}", min, max, value));
}

void ConfigReader::Field(const char* name, Vector2& value, float min, float max) const {
    // An absent field leaves the caller's value alone, and that value is not range-checked.
    if (!Has(name)) return;
    Field(name, value);
    // The negated test also rejects NaN, which fails every comparison.
    for (int i = 0; i < 2; ++i)
        if (!(value[i] >= min && value[i] <= max)) FailRange(name, value[i], min, max);
}

void ConfigReader::Field(const char* name, Vector3& value, float min, float max) const {
    if (!Has(name)) return;
    Field(name, value);
    for (int i = 0; i < 3; ++i)
        if (!(value[i] >= min && value[i] <= max)) FailRange(name, value[i], min, max);
}

// Accepts the integers 0 and 1 besides true and false; 2, 1.0 or "true" is refused.
void ConfigReader::Value(bool& v) const {
    if (m_node.is_boolean())
        v = m_node.get<bool>();
    else if (m_node.is_number_integer() && (m_node.get<std::int64_t>() == 0 || m_node.get<std::int64_t>() == 1))
        v = m_node.get<std::int64_t>() == 1;
    else
        Fail("expected true or false");
}

void ConfigReader::Value(std::int64_t& v) const {
    if (m_node.is_number_integer()) {
        v = m_node.get<std::int64_t>();
        return;
    }
    // JSON such as 3.0 or 1e3 parses as a float and is accepted when whole; 2.5 fails. The bound
    // sits just below 2^53, up to which a double holds integers exactly.
    if (m_node.is_number_float()) {
        const double d = m_node.get<double>();
        if (std::floor(d) == d && std::abs(d) < 9.0e15) {
            v = static_cast<std::int64_t>(d);
            return;
        }
    }
    Fail("expected an integer");
}

void ConfigReader::Value(int& v) const {
    // Reading wide first lets 2147483648 be refused instead of wrapping when narrowed.
    std::int64_t wide = 0;
    Value(wide);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        Fail("integer out of the 32-bit range");
    v = static_cast<int>(wide);
}

void ConfigReader::Value(double& v) const {
    if (!m_node.is_number()) Fail("expected a number");
    v = m_node.get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
}

void ConfigReader::Value(float& v) const {
    double d = 0.0;
    Value(d);
    // Has to precede the cast: 1e39 is a finite double but does not fit a float.
    if (std::abs(d) > std::numeric_limits<float>::max()) Fail("number too large for a 32-bit float");
    v = static_cast<float>(d);
}

void ConfigReader::Value(std::string& v) const {
    if (!m_node.is_string()) Fail("expected a string");
    v = m_node.get<std::string>();
}

namespace {
float ToFloat(const ConfigReader& r, double d) {
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        r.Fail("expected finite numbers within the range of a 32-bit float");
    return static_cast<float>(d);
}

// Fills out from an array of minCount to N numbers, or from an object with x, y, z, w keys. Slots
// the JSON does not give keep what the caller put there: {"y": 5} over (1, 2, 3) yields (1, 5, 3).
template <int N>
void ReadFloats(const ConfigReader& r, float (&out)[N], int minCount) {
    const nlohmann::json& n = r.node();
    if (n.is_array()) {
        if (static_cast<int>(n.size()) < minCount || static_cast<int>(n.size()) > N)
            r.Fail("expected an array of " + std::to_string(minCount) + (minCount == N ? "" : " to " + std::to_string(N)) + " numbers");
        for (std::size_t i = 0; i < n.size(); ++i) {
            if (!n[i].is_number()) r.Fail("expected numbers in the array");
            out[i] = ToFloat(r, n[i].get<double>());
        }
        return;
    }
    if (n.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < N && i < 4; ++i)
            if (n.contains(keys[i])) {
                if (!n[keys[i]].is_number()) r.Fail(std::string("expected a number for ") + keys[i]);
                out[i] = ToFloat(r, n[keys[i]].get<double>());
            }
        return;
    }
    r.Fail("expected an array of numbers");
}
}  // namespace

void ConfigReader::Value(Vector2& v) const {
    // Working on a copy keeps v whole if a later component fails.
    float f[2] = {v.x, v.y};
    ReadFloats<2>(*this, f, 2);
    v = {f[0], f[1]};
}

void ConfigReader::Value(Vector3& v) const {
    if (m_node.is_number()) {  // a single number is a uniform vector (scale: 2)
        float uniform = 0.0f;
        Value(uniform);
        v = Vector3(uniform);
        return;
    }
    float f[3] = {v.x, v.y, v.z};
    ReadFloats<3>(*this, f, 3);
    v = {f[0], f[1], f[2]};
}

void ConfigReader::Value(Vector2Int& v) const {
    // Stricter than Value(int&): 3.0 is refused here.
    if (!m_node.is_array() || m_node.size() != 2 || !m_node[0].is_number_integer() || !m_node[1].is_number_integer())
        Fail("expected an array of 2 integers");
    for (int i = 0; i < 2; ++i) {
        const std::int64_t raw = m_node[i].get<std::int64_t>();
        if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max())
            Fail("integer out of the 32-bit range");
    }
    v = {m_node[0].get<int>(), m_node[1].get<int>()};
}

void ConfigReader::Value(Quaternion& v) const {
    // Angles start from zero, not from the current rotation, so {"y": 90} means (0, 90, 0). A
    // single number sets all three angles.
    Vector3 euler{0.0f};
    Value(euler);
    v = EulerDegrees(euler);
}

void ConfigReader::Value(Color& v) const {
    if (m_node.is_string()) {
        const std::string s = m_node.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail("expected a colour as #RRGGBB or #RRGGBBAA");
        try {
            const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
            // With eight digits the low byte is alpha: #FF800080 splits into colour FF8000 and 128
            // / 255, about 0.5.
            v = s.size() == 7 ? Color::FromHex(value) : Color::FromHex(value >> 8, (value & 0xff) / 255.0f);
        } catch (const std::exception&) {
            Fail("expected a colour as #RRGGBB or #RRGGBBAA");
        }
        return;
    }
    // Alpha starts at 1, so three numbers give an opaque colour whatever v held; in object form
    // alpha is the w key.
    float f[4] = {v.r, v.g, v.b, 1.0f};
    ReadFloats<4>(*this, f, 3);
    v = {f[0], f[1], f[2], f[3]};
}

// Resolves the name with the .json extension, for use as a reader's file name.
std::string ConfigFileName(std::string_view path) { return Resources::PathOf(path, ".json").string(); }
nlohmann::json LoadConfigJson(std::string_view path) { return Resources::LoadJson(path); }

}  // namespace engine
