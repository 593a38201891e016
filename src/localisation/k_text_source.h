#pragma once
#include "engine/core/event.h"
// One text table (an XML resource such as data/Localization.xml) in one language.
//
//   <Texts>
//     <menu_play EN="Play" RU="Играть" JP="プレイ" DE="Spielen" PT="Jogar" KO="플레이"/>
//     ...
//   </Texts>
//
// Each child element is an entry named by its key. Its attributes named by a language code hold
// its texts; any other attribute is an extra part of its key. The first entry's attributes decide
// which languages the table offers. Entries without the chosen language are not loaded; an empty
// text falls back to the English one. Texts come back in XML markup form (escaped characters stay
// escaped). Lookups are by key or by position in load order.
#include "engine/scene/component.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

namespace KTools {

class KTextSource : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "KTextSource";
    static constexpr const char* DEFAULT_LANGUAGE_CODE = "EN";

    /// A composite key: the entry's name, then its extra key parts in table order.
    class Key {
    public:
        Key() = default;
        explicit Key(std::string key);
        explicit Key(const char* key) : Key(std::string(key)) {}
        explicit Key(std::vector<std::string> parts);

        const std::vector<std::string>& parts() const { return _allKeys; }
        bool operator==(const Key& other) const { return _allKeys == other._allKeys; }
        /// 19, then hash * 31 + the part's hash for each part in order.
        std::size_t Hash() const;
        /// "[first], second, third".
        std::string ToString() const;

    private:
        std::vector<std::string> _allKeys;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.Hash(); }
    };

    std::string resource;
    std::string language;
    /// Take the language from the device when the table loads.
    bool runtimeLanguageDefinition = true;
    std::vector<std::string> languageCodes;
    std::vector<std::string> extraKeys;
    bool inited = false;

    /// Loads the table; does nothing when it is loaded and not forced. A missing or malformed
    /// table is logged with its resource name and loads as empty.
    void Init(bool forced = false);

    /// The text of a key in the current language; a missing key is logged and gives "".
    std::string GetLocalText(std::string_view key, const std::vector<std::string>& moreKeys = {});
    std::string GetLocalText(const Key& key);
    /// The text at that position in load order; "" outside [0, KeysTotal).
    std::string GetLocalText(int index);
    int KeysTotal() const { return static_cast<int>(m_entries.size()); }
    /// The loaded entries in load order.
    const std::vector<std::pair<Key, std::string>>& dictionary() const { return m_entries; }

    /// The six languages: system language name ("Russian") to table code ("RU").
    static const std::vector<std::pair<std::string, std::string>>& SystemLanguagesToCodes();
    static bool IsKnownCode(std::string_view code);
    /// Replaces the device's system language (engine::SystemLanguage) by a name ("English",
    /// "Russian", ...); an empty provider restores the device's.
    using SystemLanguageProvider = std::function<std::string()>;
    static void SetSystemLanguageProvider(SystemLanguageProvider provider);
    /// The code of the device's language, or "EN" when it is not one of the six.
    static std::string DeviceLanguageCode();
    /// The language tables load in: the one picked in the settings, else the device's. A forced
    /// language (the --lang option) wins over both for the run.
    static std::string CurrentLanguageCode();
    /// Picks a language: persisted, every loaded table reloads in it, and OnLanguageChanged is
    /// raised. False (nothing changes) for a code that is not one of the six.
    static bool ChooseLanguage(const std::string& code);
    static void ForceLanguage(std::string code) { s_forced = std::move(code); }
    static engine::Event<>& OnLanguageChanged();

    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    static inline std::string s_forced;
    std::vector<std::pair<Key, std::string>> m_entries;
    std::unordered_map<Key, std::size_t, KeyHash> m_index;
};

}  // namespace KTools
