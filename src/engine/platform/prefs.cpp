/*
 * Holds the settings in one process-wide Store that is filled from the JSON file on first access
 * and written back by Save(). Getters and setters go through Loaded(), which runs Load() once
 * until Reset() clears the flag. Changes set the dirty flag, and Save() does nothing without it. A
 * file that cannot be read, or is bad and cannot be moved, sets the blocked flag, which makes
 * Save() refuse while the values in memory go on working.
 */
#include "engine/platform/prefs.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// loadedFrom is the path Load() used, and Save() writes there, so a data folder changed after
// loading does not redirect the save. std::less<> lets the map be searched by string_view without
// building a string.
struct Store {
    bool loaded = false;
    bool dirty = false;
    // Set when a bad file could not be moved aside: saving would destroy it, so saves refuse.
    bool blocked = false;
    std::filesystem::path explicitFile;
    std::filesystem::path loadedFrom;
    std::map<std::string, Value, std::less<>> values;
};

Store& S() {
    static Store store;
    return store;
}

// Leaves s.values alone: the caller decides which keys survive. Once the file has been moved, its
// old path is free for the next save.
void Quarantine(Store& s, const std::filesystem::path& file, const std::string& problem) {
    std::string error;
    if (const auto aside = Files::SetAside(file, &error)) {
        Log::Problem(LogLevel::Error, "Prefs: {} is corrupt ({}); it was set aside as {} and the settings start empty", file.string(),
                   problem, aside->string());
    } else {
        s.blocked = true;
        Log::Problem(LogLevel::Error, "Prefs: {} is corrupt ({}) and could not be set aside ({}); settings will not be saved over it",
                   file.string(), problem, error);
    }
}

std::optional<Value> ParseValue(const nlohmann::json& v) {
    // Integers are tested first, so 5 loads as an int and 5.0 as a float. Booleans, null, arrays
    // and objects fall through to the end and are refused.
    if (v.is_number_integer()) {
        const auto raw = v.get<std::int64_t>();
        // 3000000000 is refused because it is above 2147483647.
        if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(raw));
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is refused
        // before the cast.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return Value(static_cast<float>(d));
    }
    if (v.is_string()) return Value(v.get<std::string>());
    return std::nullopt;
}

void Load(Store& s) {
    // Set before anything can fail, so a missing or bad file is not read again on every access.
    s.loaded = true;
    s.dirty = false;
    s.blocked = false;
    s.values.clear();
    const std::filesystem::path file = Prefs::File();
    s.loadedFrom = file;
    // A bare file name has an empty parent path, which stands for the current directory.
    Files::SweepStaleTemporaries(file.parent_path().empty() ? "." : file.parent_path());
    std::error_code ec;
    // No file is the normal first run: the store stays empty, clean and unblocked.
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    const std::optional<std::string> text = Files::ReadAll(file, &error);
    if (!text) {
        // Unreadable is not corrupt: leave the file alone and do not save over it.
        s.blocked = true;
        Log::Problem(LogLevel::Error, "Prefs: cannot read {} ({}); settings will not be saved over it", file.string(), error);
        return;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers too large for a double
        Quarantine(s, file, std::string("not valid JSON: ") + e.what());
        return;
    }
    if (!json.is_object()) {
        Quarantine(s, file, "the top level is not an object");
        return;
    }
    // The readable keys are kept; the file is still set aside so the bad values can be inspected.
    std::string badKey;
    for (auto it = json.begin(); it != json.end(); ++it) {
        std::optional<Value> value = ParseValue(it.value());
        if (value)
            s.values.emplace(it.key(), std::move(*value));
        else if (badKey.empty())
            badKey = it.key();
    }
    if (!badKey.empty()) {
        Quarantine(s, file, "key \"" + badKey + "\" holds neither a 32-bit integer, a float nor a string");
        // If the file could not be moved, the store stays clean; a later change makes it dirty and
        // Save() then refuses.
        s.dirty = !s.blocked;  // the next save writes the keys that were read
    }
}

Store& Loaded() {
    Store& s = S();
    if (!s.loaded) Load(s);
    return s;
}

template <class T>
const T* Find(std::string_view key) {
    Store& s = Loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    // Null when the key holds another kind, with no conversion: an int 3 read through GetFloat()
    // gives the default. The pointer refers into the map, so callers copy the value at once.
    return std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
    Store& s = Loaded();
    const auto it = s.values.find(key);
    if (it != s.values.end()) {
        // Variants are equal only when both kind and value match, so storing 1.0f over the int 1
        // counts as a change, while storing the same value again causes no disk write.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    s.dirty = true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: such a value would make the whole file unreadable next time.
    if (!std::isfinite(value)) {
        Log::Error("Prefs: ignored a non-finite value for \"{}\"", key);
        return;
    }
    Put(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// True for a value of any kind, so a typed getter may still return its default for this key.
bool Prefs::HasKey(std::string_view key) {
    Store& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    Store& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Prefs::Save() {
    // Uses S() rather than Loaded(), so saving an untouched store does not read the file.
    Store& s = S();
    if (!s.loaded || !s.dirty) return true;
    const std::filesystem::path& file = s.loadedFrom;
    if (s.blocked) {
        Log::Error("Prefs: not saving to {}: it holds settings that could not be read", file.string());
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    // Each value is written as the kind it holds: 2.0f becomes 2.0, not 2, and so loads as a float
    // again.
    for (const auto& [key, value] : s.values) std::visit([&, k = &key](const auto& v) { json[*k] = v; }, value);
    std::string error;
    // The folder comes first because WriteAtomic() needs it to exist; if creating it fails, the
    // write is skipped.
    if (!Files::CreateFolder(file.parent_path().empty() ? "." : file.parent_path(), &error) ||
        !Files::WriteAtomic(file, json.dump(2) + "\n", &error)) {
        Log::Error("Prefs: could not save {}: {}", file.string(), error);
        return false;
    }
    // Reached only after a successful write, so a failed save stays dirty and can be tried again.
    s.dirty = false;
    return true;
}

std::filesystem::path Prefs::File() {
    const Store& s = S();
    return s.explicitFile.empty() ? Files::DataFolder() / "prefs.json" : s.explicitFile;
}

void Prefs::SetFile(std::filesystem::path file) {
    // Resetting first forces the next access to load from the new path.
    Reset();
    S().explicitFile = std::move(file);
}

// Keeps explicitFile, so the next access reads the same chosen file again.
void Prefs::Reset() {
    Store& s = S();
    s.loaded = false;
    s.dirty = false;
    s.blocked = false;
    s.values.clear();
}

}  // namespace engine
