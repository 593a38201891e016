#pragma once
// The device's language, from the locale (LC_ALL, then LC_MESSAGES, then LANG), or from the
// --lang override. Only the six languages the game is translated into are told apart; anything
// else is Unknown and the game falls back to English.
#include <string_view>

namespace engine {

enum class Language { Unknown = 0, English, Russian, Japanese, German, Portuguese, Korean };

class SystemLanguage {
public:
    /// The override when set, else the locale's language.
    static Language Get();
    /// A table code ("EN", "RU", "JP", "DE", "PT", "KO") or a locale ("ru_RU.UTF-8", "ja", "pt-BR").
    /// Empty clears the override. Returns false (and keeps the previous override) for a code
    /// that names none of the six languages.
    static bool SetOverride(std::string_view codeOrLocale);
    /// The language of a code or locale name; Unknown for anything else ("C", "POSIX", "fr_FR").
    static Language Parse(std::string_view codeOrLocale);
    /// The language from these environment values (null when unset), in the usual precedence.
    static Language FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
    /// "EN", "RU", "JP", "DE", "PT", "KO", or "" for Unknown.
    static std::string_view Code(Language language);
};

}  // namespace engine
