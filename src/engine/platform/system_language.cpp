#include "engine/platform/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

std::optional<Language>& Override() {
    static std::optional<Language> language;
    return language;
}

// ISO 639-1 codes, plus the game's own table codes where they differ ("JP" for Japanese) and the
// country code people often type for Korean.
constexpr std::array<std::pair<std::string_view, Language>, 8> kCodes{{
    {"en", Language::English},
    {"ru", Language::Russian},
    {"ja", Language::Japanese},
    {"jp", Language::Japanese},
    {"de", Language::German},
    {"pt", Language::Portuguese},
    {"ko", Language::Korean},
    {"kr", Language::Korean},
}};

}  // namespace

Language SystemLanguage::Parse(std::string_view text) {
    // "pt_BR.UTF-8@euro" -> "pt": the language is what comes before the territory and codeset.
    const std::size_t end = text.find_first_of("_-.@");
    std::string language(text.substr(0, end));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [code, value] : kCodes)
        if (language == code) return value;
    return Language::Unknown;
}

Language SystemLanguage::FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first one set and non-empty decides, as for every program reading the locale.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return Parse(value);
    return Language::Unknown;
}

Language SystemLanguage::Get() {
    if (Override()) return *Override();
    return FromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool SystemLanguage::SetOverride(std::string_view code) {
    if (code.empty()) {
        Override().reset();
        return true;
    }
    const Language language = Parse(code);
    if (language == Language::Unknown) return false;
    Override() = language;
    return true;
}

std::string_view SystemLanguage::Code(Language language) {
    switch (language) {
        case Language::English:
            return "EN";
        case Language::Russian:
            return "RU";
        case Language::Japanese:
            return "JP";
        case Language::German:
            return "DE";
        case Language::Portuguese:
            return "PT";
        case Language::Korean:
            return "KO";
        case Language::Unknown:
            break;
    }
    return "";
}

}  // namespace engine
