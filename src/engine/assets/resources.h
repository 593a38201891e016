#pragma once
// Resource paths name files under the data folder without their extension: "Data/ConfigPlayer" is
// data/Data/ConfigPlayer.json, "Localization" is data/Localization.xml.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    /// The data folder; set by the runtime (tests point it at the source tree's data/).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// data/<path><extension>.
    static std::filesystem::path PathOf(std::string_view path, std::string_view extension);
    static bool Exists(std::string_view path, std::string_view extension);
    /// The whole file as text, or nothing when it is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view path, std::string_view extension);
    /// Parsed JSON of data/<path>.json. Throws AssetError naming the file when it is missing or
    /// does not parse.
    static nlohmann::json LoadJson(std::string_view path);
};

}  // namespace engine
