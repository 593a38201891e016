#pragma once
// Shared by the fuzz targets: a private resource root and data folder per process, so an input
// is loaded through the same file paths the game uses, and a quiet log.
//
// A target lets through only what the loader promises: content errors (engine::AssetError) are
// the expected outcome of bad input; any other exception escaping a loader, and every sanitizer
// report, is a fault.
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        // In memory where possible: the settings store flushes every save to disk.
        std::error_code shm;
        std::string pattern =
            std::filesystem::is_directory("/dev/shm", shm) ? "/dev/shm/gobblehog-fuzz-XXXXXX" : "/tmp/gobblehog-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::path path = pattern;
        std::filesystem::create_directories(path / "res" / "Fuzz");
        std::filesystem::create_directories(path / "private");
        // The game's data is reachable under its own names (a template may nest "Prefabs/...",
        // a food may need "Data/ConfigFood"); inputs go to res/Fuzz, never into the data folder.
        for (const auto& entry : std::filesystem::directory_iterator(GOBBLEHOG_DATA_DIR))
            std::filesystem::create_directory_symlink(entry.path(), path / "res" / entry.path().filename());
        engine::Files::SetDataFolder(path / "private");
        engine::Prefs::SetFile({});
        // GOBBLEHOG_FUZZ_LOG=1 shows the game's log, to see why an input is refused.
        engine::Log::SetEnabled(std::getenv("GOBBLEHOG_FUZZ_LOG") != nullptr);
        // Not ours to keep: the folder goes when the process ends normally.
        static struct Cleanup {
            std::filesystem::path path;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } cleanup{path};
        return path;
    }();
    return root;
}

/// The input as a file, written plainly: the atomic write with its flush to disk is for the
/// game's saves, and would only slow the fuzzer here.
inline void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

/// Writes the input as resource "Fuzz/<name>" + extension under a private root and points
/// Resources at that root; returns the resource path.
inline std::string WriteResource(std::string_view name, std::string_view extension, const std::uint8_t* data,
                                 std::size_t size) {
    const std::string path = "Fuzz/" + std::string(name);
    const std::filesystem::path file = Root() / "res" / (path + std::string(extension));
    WriteFile(file, data, size);
    engine::Resources::SetRoot(Root() / "res");
    return path;
}

}  // namespace fuzz
