// Every text key the screens, the designer data and the code ask for exists, non-empty, in all
// six languages of the main table: a missing one would show its bare key to a player.
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "localisation/k_text_source.h"

#include "localisation/game_texts_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using KTools::KTextSource;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Key -> where it is used (the first place found), for a message that says where to look.
using Uses = std::map<std::string, std::string>;

void CollectFromTemplate(const nlohmann::json& node, const std::string& file, Uses& uses) {
    if (node.is_object()) {
        if (node.value("type", "") == "KLocalizeMe" && node.contains("code") && !node.contains("substitutes"))
            uses.emplace(node["code"].get<std::string>(), file);
        // Designer data names its texts in fields ending in "key"/"Key" (keyName, titleKey, ...).
        for (const auto& [field, value] : node.items())
            if (value.is_string() && (field == "keyName" || field.ends_with("Key")) && !value.get<std::string>().empty())
                uses.emplace(value.get<std::string>(), file + " (" + field + ")");
    }
    if (node.is_object() || node.is_array())
        for (const auto& child : node) CollectFromTemplate(child, file, uses);
}

Uses KeysInUse() {
    const fs::path data = GOBBLEHOG_DATA_DIR;
    Uses uses;
    for (const char* folder : {"UI", "Scenes", "Data"})
        for (const auto& entry : fs::recursive_directory_iterator(data / folder))
            if (entry.path().extension() == ".json")
                CollectFromTemplate(nlohmann::json::parse(ReadAll(entry.path())), entry.path().filename().string(), uses);
    // Literal keys in the game's code (Screens::LocalText("...") and GetLocalText("...")).
    // A whole literal key only: a prefix joined to a name at run time is not a key.
    const std::regex literal(R"re(LocalText\("([A-Za-z_][A-Za-z0-9_]*)"\s*[,)])re");
    for (const auto& entry : fs::recursive_directory_iterator(data.parent_path() / "src")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string code = ReadAll(entry.path());
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
            uses.emplace((*it)[1].str(), entry.path().filename().string());
    }
    // Keys the shop's lock texts and the privacy-policy view build their texts from.
    for (const char* key : {"shop_unlock_ads", "shop_unlock_coins", "shop_achieve_level", "shop_gain", "shop_eat",
                            "shop_achieve_rating", "shop_unlock_event", "header_text", "main_text", "main_text_policy",
                            "button_ok", "booster_acceleration", "booster_shield", "booster_decrease"})
        uses.emplace(key, "the shop and policy texts");
    return uses;
}

}  // namespace

TEST_F(GameTextsTest, EveryKeyInUseExistsInAllSixLanguages) {
    const Uses uses = KeysInUse();
    ASSERT_GT(uses.size(), 60u) << "the scan found too few keys to be reading the data";
    for (const char* language : {"English", "Russian", "Japanese", "German", "Portuguese", "Korean"}) {
        KTextSource::SetSystemLanguageProvider([language] { return std::string(language); });
        engine::LogCapture log;
        auto& source = scene.CreateGameObject("Localization").AddComponent<KTextSource>();
        source.resource = "Localization";
        source.Init();
        for (const auto& [key, where] : uses)
            EXPECT_FALSE(source.GetLocalText(key).empty()) << "'" << key << "' (used in " << where << ") in " << language;
    }
}
