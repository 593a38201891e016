#pragma once
// One record per file, as JSON text in <data folder>/data/<name>.json: the daily-quest state
// ("gameData") and the achievement state ("achieveData"). Saves are atomic, so a crash mid-save
// leaves the previous file. Failures never reach the caller: a failed save is logged and lost, a
// failed load yields nothing (the caller treats that as a first start). A file that does not read
// as the record is set aside (<name>.json.corrupt-<time>) so a later save cannot destroy it.
#include "core/data_archive.h"

#include <filesystem>
#include <optional>
#include <string>

class DataSaver {
public:
    template <SerializableRecord T>
    static void SaveData(const T& dataToSave, const std::string& dataFileName) {
        const std::filesystem::path path = PathOf(dataFileName);
        DataArchive::Json json;
        try {
            json = DataArchive::ToJson(dataToSave);
        } catch (const std::exception& e) {
            ReportSaveFailure(path, e.what());
            return;
        }
        SaveJson(json, dataFileName);
    }

    template <SerializableRecord T>
    static std::optional<T> LoadData(const std::string& dataFileName) {
        const std::optional<DataArchive::Json> json = LoadJson(dataFileName);
        if (!json) return std::nullopt;
        T data{};
        try {
            DataArchive::FromJson(*json, data);
        } catch (const std::exception& e) {
            ReportLoadFailure(PathOf(dataFileName), e.what());
            return std::nullopt;
        }
        return data;
    }

    /// <data folder>/data/<name>.json.
    static std::filesystem::path PathOf(const std::string& dataFileName);

private:
    static void SaveJson(const DataArchive::Json& json, const std::string& dataFileName);
    static std::optional<DataArchive::Json> LoadJson(const std::string& dataFileName);
    static void ReportSaveFailure(const std::filesystem::path& path, const std::string& message);
    static void ReportLoadFailure(const std::filesystem::path& path, const std::string& message);
};
