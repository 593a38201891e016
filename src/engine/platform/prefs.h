#pragma once
// The key-value settings store: 32-bit integers, floats and strings under string keys, kept as one
// JSON object in <data folder>/prefs.json.
//
// The file is read on first use. Changes stay in memory until Save(), which the runtime calls on
// quit and on focus loss; the save is atomic (see Files). A file that cannot be read as prefs is
// reported, renamed aside (prefs.json.corrupt-<time>) and never overwritten: the store starts
// with whatever keys could be read (none when the file does not parse) and the bad file stays. A key holds one kind of
// value; reading it as another kind yields the caller's default.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the store to its file when it changed since the last save. Returns false (and logs
    /// why) when the write failed; the previous file is then intact and the changes stay in memory.
    static bool Save();

    /// The file in use: the explicit one, else <Files::DataFolder()>/prefs.json.
    static std::filesystem::path File();
    /// Uses this file from now on (empty: back to the data folder); unsaved changes are dropped.
    static void SetFile(std::filesystem::path file);
    /// Drops the in-memory state without saving; the next access reads the file again (tests).
    static void Reset();
};

}  // namespace engine
