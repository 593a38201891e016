#pragma once
// The application's private data folder and whole-file helpers.
//
// The folder is $XDG_DATA_HOME/gobblehog, else ~/.local/share/gobblehog; --data-dir overrides it.
// Writes are atomic: the text goes to a temporary file next to the target, which is flushed to
// disk and then renamed over the target, so a crash or a full disk leaves the previous file whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    /// Overrides the data folder (the runtime does this for --data-dir). Empty restores the default.
    static void SetDataFolder(std::filesystem::path folder);
    /// The data folder in use; it may not exist yet.
    static std::filesystem::path DataFolder();
    /// The default data folder for the given environment values (null when unset).
    static std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home);

    /// The whole file, or nothing when it is missing or unreadable (error says why, when given).
    static std::optional<std::string> ReadAll(const std::filesystem::path& file, std::string* error = nullptr);
    /// Replaces the file atomically. The folder must exist. On failure the old file is untouched,
    /// no temporary file is left behind, and error says why.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
    /// Creates the folder and its parents when missing.
    static bool CreateFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    /// True when the folder exists (or could be created) and a file can be written in it; false
    /// for a path naming a file or a folder that cannot be written (error says why, path first).
    /// Checked at start, so a run that could save nothing fails then rather than silently.
    static bool CheckWritableFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    /// Renames a bad file to <name>.corrupt-<UTC time stamp> so nothing overwrites it.
    /// Returns the new path, or nothing when the rename failed (error says why).
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string* error = nullptr);

    /// Removes the temporary files that writers which are gone left in the folder (a crash or a
    /// kill between creating and renaming one). Run at start, before the first write. Returns how
    /// many were removed; a missing folder has none.
    static int SweepStaleTemporaries(const std::filesystem::path& folder);

    /// Tests: while set, atomic writes fail after the temporary file was written, as a crash
    /// before the rename or a full disk would.
    static void SimulateWriteFailure(bool fail);
};

}  // namespace engine
