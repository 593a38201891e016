/*
 * Moves records to and from JSON through a single Serialize function per record, which calls Field
 * for each member; whether the archive holds an input node decides the direction. Field passes the
 * value to Write or Read, which pick a branch by type at compile time and recurse into optionals,
 * lists and nested records. Each nested record gets a child archive of its own. The path travels
 * down with the recursion so that an error can name the exact place, and errors leave as
 * exceptions for the caller to catch.
 */
#pragma once
// Plain records to and from JSON, for the state files. A record lists its fields once:
//
//   struct QuestState {
//       int progress = 0;
//       DailyQuestType type = DailyQuestType::EatFood;
//       std::vector<Reward> rewards;
//       void Serialize(DataArchive& a) { a.Field("progress", progress); a.Field("type", type);
//                                        a.Field("rewards", rewards); }
//   };
//
// Written, the fields appear in that order; enumerations are integers; strings are UTF-8. Read,
// a missing field keeps its default and a field of the wrong kind throws DataArchiveError naming
// the field path ("rewards[2].amount").
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// The concept below needs the name, and a reference to the incomplete type is enough for it.
class DataArchive;

template <class T>
concept SerializableRecord = requires(T& t, DataArchive& a) {
    t.Serialize(a);
};

class DataArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataArchive {
public:
    using Json = nlohmann::ordered_json;

    /// An archive that writes fields into an empty JSON object.
    static DataArchive Writer() { return DataArchive(nullptr, ""); }
    /// An archive that reads fields from node (which must outlive it).
    static DataArchive Reader(const Json& node) { return DataArchive(&node, ""); }

    // The null input pointer is the only mark of a writer, so a reader must always be given a
    // node.
    bool isWriting() const { return m_in == nullptr; }
    /// What a writer wrote.
    const Json& json() const { return m_out; }

    // Both directions are compiled for every field type, so a type that only Write or only Read
    // supports does not build.
    template <class T>
    void Field(const char* name, T& value) {
        const std::string path = m_path.empty() ? std::string(name) : m_path + "." + name;
        if (isWriting()) {
            m_out[name] = Write(value, path);
        } else if (m_in->is_object() && m_in->contains(name)) {
            // A field that is present is read even when it holds null, so only optionals accept
            // null; the others throw.
            Read(m_in->at(name), value, path);
        }
    }

    /// The JSON of a whole record.
    template <SerializableRecord T>
    static Json ToJson(const T& record) {
        DataArchive writer = Writer();
        // Writing only reads the fields; Serialize is one function for both directions.
        const_cast<T&>(record).Serialize(writer);
        return writer.m_out;
    }
    // A throw part way leaves the fields read so far changed in the record. Callers should read
    // into a fresh object and drop it on failure, as DataSaver::LoadData does.
    template <SerializableRecord T>
    static void FromJson(const Json& json, T& record) {
        if (!json.is_object()) throw DataArchiveError("expected an object at the top level");
        DataArchive reader = Reader(json);
        record.Serialize(reader);
    }

private:
    DataArchive(const Json* in, std::string path) : m_in(in), m_path(std::move(path)) {
        // Starting from an object makes a record without fields come out as {} and not as null,
        // which FromJson would refuse.
        if (!in) m_out = Json::object();
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw DataArchiveError((path.empty() ? std::string("value") : path) + ": " + problem);
    }

    template <class T>
    static Json Write(const T& value, const std::string& path) {
        // These two must be tested first: bool also counts as an integral type, and a string also
        // has begin, end and value_type, so it would be written as an array of characters.
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return value;
        } else if constexpr (std::is_floating_point_v<T>) {
            // JSON has no form for infinity or NaN, and the library would write null, which Read
            // then rejects for a number. Failing here reports the problem at save time.
            if (!std::isfinite(value)) Fail(path, "not a finite number");
            return value;
        } else if constexpr (SerializableRecord<T>) {
            // The child starts with the path of this value, so its field "amount" under
            // "rewards[2]" is reported as "rewards[2].amount".
            DataArchive child(nullptr, path);
            const_cast<T&>(value).Serialize(child);
            return child.m_out;
        } else if constexpr (requires {
                                 typename T::value_type;
                                 value.has_value();
                             }) {
            // An empty optional is written as null, not left out, so reading it back clears a
            // default that holds a value.
            return value ? Write(*value, path) : Json(nullptr);
        } else if constexpr (requires {
                                 value.begin();
                                 value.end();
                                 typename T::value_type;
                             }) {
            Json array = Json::array();
            std::size_t i = 0;
            for (const auto& item : value) array.push_back(Write(item, path + "[" + std::to_string(i++) + "]"));
            return array;
        } else {
            // The condition depends on T, so it fails only when a type reaches this branch.
            static_assert(sizeof(T) == 0, "DataArchive: unsupported field type");
        }
    }

    template <class T>
    static void Read(const Json& node, T& value, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!node.is_boolean()) Fail(path, "expected true or false");
            value = node.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!node.is_string()) Fail(path, "expected a string");
            value = node.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            // Reading through the underlying type applies its range check: 300 for a std::uint8_t
            // enumeration throws. A number in range that matches no enumerator is accepted, so
            // callers must cope with it.
            U raw{};
            Read(node, raw, path);
            value = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            if (!node.is_number_integer()) Fail(path, "expected an integer");
            // The parser stores non-negative integers as unsigned and negative ones as signed.
            // Taking each in its own 64-bit type before the range check avoids wrapping, so -1 for
            // an unsigned field throws and does not become a huge value.
            if (node.is_number_unsigned()) {
                const auto raw = node.get<std::uint64_t>();
                if (!std::in_range<T>(raw)) Fail(path, "integer out of range");
                value = static_cast<T>(raw);
            } else {
                const auto raw = node.get<std::int64_t>();
                if (!std::in_range<T>(raw)) Fail(path, "integer out of range");
                value = static_cast<T>(raw);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            // Whole numbers are accepted too, so 3 reads as 3.0; the integer branch does not
            // accept 3.0 in return.
            if (!node.is_number()) Fail(path, "expected a number");
            value = node.get<T>();
        } else if constexpr (SerializableRecord<T>) {
            if (!node.is_object()) Fail(path, "expected an object");
            DataArchive child(&node, path);
            value.Serialize(child);
        } else if constexpr (requires {
                                 typename T::value_type;
                                 value.has_value();
                                 value.reset();
                             }) {
            if (node.is_null()) {
                value.reset();
                return;
            }
            // Built apart and moved in at the end, so a failed read leaves the optional as it was.
            typename T::value_type item{};
            Read(node, item, path);
            value = std::move(item);
        } else if constexpr (requires {
                                 value.clear();
                                 value.push_back(typename T::value_type{});
                             }) {
            if (!node.is_array()) Fail(path, "expected an array");
            // The stored list replaces the default contents; without this its elements would be
            // appended to them.
            value.clear();
            for (std::size_t i = 0; i < node.size(); ++i) {
                // Each element starts from its type's defaults, which fill in for the fields
                // missing from its JSON.
                typename T::value_type item{};
                Read(node[i], item, path + "[" + std::to_string(i) + "]");
                value.push_back(std::move(item));
            }
        } else {
            static_assert(sizeof(T) == 0, "DataArchive: unsupported field type");
        }
    }

    const Json* m_in;
    std::string m_path;
    Json m_out;
};
