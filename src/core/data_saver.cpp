#include "core/data_saver.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <algorithm>

namespace {

// The log lines show paths with backslashes, as the game's diagnostics always have.
std::string Shown(const std::filesystem::path& path) {
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

std::filesystem::path DataSaver::PathOf(const std::string& dataFileName) {
    return engine::Files::DataFolder() / "data" / (dataFileName + ".json");
}

void DataSaver::ReportSaveFailure(const std::filesystem::path& path, const std::string& message) {
    engine::Log::Warning("Failed To PlayerInfo Data to: {}", Shown(path));
    engine::Log::Warning("Error: {}", message);
}

void DataSaver::ReportLoadFailure(const std::filesystem::path& path, const std::string& message) {
    engine::Log::Warning("Failed To Load Data from: {}", Shown(path));
    engine::Log::Warning("Error: {}", message);
    std::string error;
    if (const auto aside = engine::Files::SetAside(path, &error))
        // Said whatever the log level: the player's progress in that file is what was lost.
        engine::Log::Problem(engine::LogLevel::Warning, "{} could not be read ({}); it was set aside as {}", Shown(path),
                             message, Shown(*aside));
    else
        engine::Log::Problem(engine::LogLevel::Warning, "{} could not be read ({}) nor set aside: {}", Shown(path), message,
                             error);
}

void DataSaver::SaveJson(const DataArchive::Json& json, const std::string& dataFileName) {
    const std::filesystem::path path = PathOf(dataFileName);
    if (!IsPlainName(dataFileName)) {
        ReportSaveFailure(path, "the data file name must be a plain file name");
        return;
    }
    std::string error;
    // UTF-8 text: names typed in any of the game's languages come back unchanged.
    if (!engine::Files::CreateFolder(path.parent_path(), &error) ||
        !engine::Files::WriteAtomic(path, json.dump(), &error)) {
        ReportSaveFailure(path, error);
        return;
    }
    engine::Log::Info("Saved Data to: {}", Shown(path));
}

std::optional<DataArchive::Json> DataSaver::LoadJson(const std::string& dataFileName) {
    const std::filesystem::path path = PathOf(dataFileName);
    if (!IsPlainName(dataFileName)) {
        engine::Log::Warning("Failed To Load Data from: {}", Shown(path));
        engine::Log::Warning("Error: the data file name must be a plain file name");
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(path.parent_path(), ec)) {
        engine::Log::Warning("Directory does not exist");
        return std::nullopt;
    }
    // Loading is what a start does: it sweeps what an earlier, killed run left behind.
    engine::Files::SweepStaleTemporaries(path.parent_path());
    if (!std::filesystem::exists(path, ec)) {
        engine::Log::Info("File does not exist");
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> text = engine::Files::ReadAll(path, &error);
    if (!text) {
        // Unreadable (permissions, I/O): not the file's fault, so it is not set aside.
        engine::Log::Warning("Failed To Load Data from: {}", Shown(path));
        engine::Log::Warning("Error: {}", error);
        return std::nullopt;
    }
    engine::Log::Info("Loaded Data from: {}", Shown(path));
    try {
        return DataArchive::Json::parse(*text);
    } catch (const std::exception& e) {
        ReportLoadFailure(path, e.what());
        return std::nullopt;
    }
}
