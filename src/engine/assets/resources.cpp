/*
 * Maps resource paths to files under one process-wide root folder and reads them as text or JSON.
 * LoadJson goes through LoadText and turns both a failed read and a failed parse into an
 * AssetError.
 */
#include "engine/assets/resources.h"

#include "engine/assets/asset_error.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    // Relative, so it depends on the working directory until SetRoot is called.
    static std::filesystem::path root = "data";
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::PathOf(std::string_view path, std::string_view extension) {
    std::string name(path);
    // Appended as text, so dots in the name survive: "Maps/v1.2" becomes "v1.2.json".
    name += extension;
    return RootPath() / name;
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    std::error_code ec;
    // With the error code, a file system failure gives false instead of an exception.
    return std::filesystem::is_regular_file(PathOf(path, extension), ec);
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
    std::ifstream in(PathOf(path, extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes and returns an empty string, which LoadJson then reports as invalid
    // JSON, not as missing.
    if (in.bad()) return std::nullopt;
    return text.str();
}

nlohmann::json Resources::LoadJson(std::string_view path) {
    const std::string file = PathOf(path, ".json").string();
    const std::optional<std::string> text = LoadText(path, ".json");
    if (!text) throw AssetError(file, "", "file is missing or unreadable");
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Every failure of the parser, a number too large for a double (out_of_range) as much
        // as a syntax error (parse_error), is bad content of this file.
        throw AssetError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace engine
