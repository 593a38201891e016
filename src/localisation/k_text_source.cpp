/*
 * Loads one XML text table in a single language and answers lookups by key or by position. Init
 * settles the language, parses the resource, then fills m_entries in load order and m_index, which
 * maps a key to its position there. The lookups call Init first, so a table loads on first use.
 * Tables that take their language at run time share one choice made of static and persisted state:
 * a forced code, then the stored pick, then the device's language. ChooseLanguage changes that
 * choice, reloads the tables already loaded and raises the event last.
 */
#include "localisation/k_text_source.h"

#include "core/persisted_keys.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/system_language.h"
#include "engine/scene/scene.h"

#include <pugixml.hpp>

#include <algorithm>

namespace KTools {
namespace {
KTextSource::SystemLanguageProvider& Provider() {
    static KTextSource::SystemLanguageProvider provider;
    return provider;
}

// These names must match the first column of SystemLanguagesToCodes exactly, because
// DeviceLanguageCode compares them as strings. "Unknown" is not in that column, so it ends in the
// default code.
std::string SystemLanguageName(engine::Language language) {
    switch (language) {
        case engine::Language::English:
            return "English";
        case engine::Language::Russian:
            return "Russian";
        case engine::Language::Japanese:
            return "Japanese";
        case engine::Language::German:
            return "German";
        case engine::Language::Portuguese:
            return "Portuguese";
        case engine::Language::Korean:
            return "Korean";
        default:
            return "Unknown";
    }
}

// The markup form of an attribute's text: what XML escapes comes back escaped.
std::string MarkupOf(std::string_view text) {
    // The parser has already decoded the attribute, so these three characters are escaped again
    // here. Source characters are visited once, so the ampersand of an escape just added is not
    // escaped a second time. Quotes pass through unchanged.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}
}  // namespace

KTextSource::Key::Key(std::string key) { _allKeys.push_back(std::move(key)); }
KTextSource::Key::Key(std::vector<std::string> parts) : _allKeys(std::move(parts)) {}

std::size_t KTextSource::Key::Hash() const {
    std::size_t hash = 19;
    for (const std::string& part : _allKeys) hash = hash * 31 + std::hash<std::string>{}(part);
    return hash;
}

std::string KTextSource::Key::ToString() const {
    if (_allKeys.empty()) return "[]";
    std::string out = "[" + _allKeys.front() + "]";
    for (std::size_t i = 1; i < _allKeys.size(); ++i) out += ", " + _allKeys[i];
    return out;
}

const std::vector<std::pair<std::string, std::string>>& KTextSource::SystemLanguagesToCodes() {
    static const std::vector<std::pair<std::string, std::string>> codes{{"English", "EN"},    {"Russian", "RU"},
                                                                        {"Japanese", "JP"},   {"German", "DE"},
                                                                        {"Portuguese", "PT"}, {"Korean", "KO"}};
    return codes;
}

bool KTextSource::IsKnownCode(std::string_view code) {
    const auto& codes = SystemLanguagesToCodes();
    return std::any_of(codes.begin(), codes.end(), [&](const auto& entry) { return entry.second == code; });
}

void KTextSource::SetSystemLanguageProvider(SystemLanguageProvider provider) { Provider() = std::move(provider); }

std::string KTextSource::DeviceLanguageCode() {
    const std::string system = Provider() ? Provider()() : SystemLanguageName(engine::SystemLanguage::Get());
    for (const auto& [name, code] : SystemLanguagesToCodes())
        if (name == system) return code;
    return DEFAULT_LANGUAGE_CODE;
}

std::string KTextSource::CurrentLanguageCode() {
    if (!s_forced.empty()) return s_forced;
    const std::string chosen = PersistedKeys::Chosen_Language.Get();
    // A stored code is checked again on reading, so an empty or unknown value falls through to the
    // device's language.
    if (!chosen.empty() && IsKnownCode(chosen)) return chosen;
    return DeviceLanguageCode();
}

engine::Event<>& KTextSource::OnLanguageChanged() {
    static engine::Event<> event;
    return event;
}

bool KTextSource::ChooseLanguage(const std::string& code) {
    if (!IsKnownCode(code)) return false;
    // Both steps must precede the reload, because Init asks CurrentLanguageCode, where a forced
    // code still in place would win over the new pick.
    PersistedKeys::Chosen_Language.Set(code);
    s_forced.clear();
    // Tables not loaded yet are skipped and pick up the new language at their first lookup; tables
    // with a fixed language keep it.
    if (engine::Scene* scene = engine::Scene::Active())
        for (KTextSource* table : scene->FindObjectsOfType<KTextSource>(true))
            if (table->inited && table->runtimeLanguageDefinition) table->Init(true);
    // Raised after the reload, so a listener that looks up a text again gets the new language.
    OnLanguageChanged().Invoke();
    return true;
}

namespace {

// The 1-based line of a byte offset, for messages a translator can follow into the file.
std::size_t LineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

void KTextSource::Init(bool forced) {
    if (inited && !forced) return;
    m_entries.clear();
    m_index.clear();
    languageCodes.clear();
    extraKeys.clear();
    inited = true;  // a broken table stays empty rather than being re-read at every lookup

    if (runtimeLanguageDefinition) language = CurrentLanguageCode();

    const std::string file = engine::Resources::PathOf(resource, ".xml").string();
    const std::optional<std::string> text = engine::Resources::LoadText(resource, ".xml");
    if (!text) {
        engine::Log::Problem(engine::LogLevel::Error, "Text table '{}' ({}) is missing or unreadable", resource, file);
        return;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        engine::Log::Problem(engine::LogLevel::Error, "Text table '{}' ({}) is not valid XML: {} at line {}", resource, file,
                             parsed.description(), LineAt(*text, static_cast<std::size_t>(parsed.offset)));
        return;
    }
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node first =
        root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    for (const pugi::xml_attribute& attribute : first.attributes()) {
        const std::string name = attribute.name();
        if (IsKnownCode(name))
            languageCodes.push_back(name);
        else
            extraKeys.push_back(name);
    }
    // Checked against what this table offers, not the six known codes: with RU asked for and only
    // EN and DE on the first entry, the table loads EN. From here on, language names the one
    // really used.
    if (language.empty() || std::find(languageCodes.begin(), languageCodes.end(), language) == languageCodes.end())
        language = DEFAULT_LANGUAGE_CODE;

    for (const pugi::xml_node& entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute textAttribute = entry.attribute(language.c_str());
        // A missing attribute drops the entry, while an empty one keeps it and takes the English
        // text further down. With RU asked for, an entry with an empty RU and EN "Play" loads as
        // "Play".
        if (!textAttribute) {
            // Skipped, as the table format says; but a translator should hear which one it was.
            engine::Log::Warning("Text table '{}' ({}): '{}' at line {} has no {} text", resource, file, entry.name(),
                                 LineAt(*text, static_cast<std::size_t>(entry.offset_debug())), language);
            continue;
        }

        // A key has one part for the name plus one per extra attribute, "" where the entry lacks
        // it. If the table has an extra attribute "form", the entry "pig" with form "many" gets
        // {"pig", "many"}, and a lookup by "pig" alone misses it.
        std::vector<std::string> parts{entry.name()};
        for (const std::string& extra : extraKeys) parts.emplace_back(entry.attribute(extra.c_str()).value());
        Key key(std::move(parts));

        std::string_view value = textAttribute.value();
        if (value.empty()) value = entry.attribute(DEFAULT_LANGUAGE_CODE).value();

        if (m_index.contains(key)) {
            engine::Log::Error("В словаре локализации есть дубликаты! Они будут пропущены. ({}: {} at {} line {})", resource,
                               key.ToString(), file, LineAt(*text, static_cast<std::size_t>(entry.offset_debug())));
            continue;
        }
        // The size before the push is the position the entry is about to take. The index gets its
        // own copy of the key first, since the next line moves the key away.
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), MarkupOf(value));
    }
}

std::string KTextSource::GetLocalText(std::string_view key, const std::vector<std::string>& moreKeys) {
    if (moreKeys.empty()) return GetLocalText(Key(std::string(key)));
    std::vector<std::string> parts{std::string(key)};
    parts.insert(parts.end(), moreKeys.begin(), moreKeys.end());
    return GetLocalText(Key(std::move(parts)));
}

std::string KTextSource::GetLocalText(const Key& key) {
    Init();
    auto it = m_index.find(key);
    if (it == m_index.end()) {
        engine::Log::Error("Не найден ключ локализации: {}", key.ToString());
        return {};
    }
    return m_entries[it->second].second;
}

std::string KTextSource::GetLocalText(int index) {
    // Must run before the range check, because KeysTotal is 0 until the table loads. A position
    // may mean another entry after a language change, as entries without that language are
    // skipped.
    Init();
    if (index < 0 || index >= KeysTotal()) return {};
    return m_entries[static_cast<std::size_t>(index)].second;
}

void KTextSource::Load(const engine::ConfigReader& r, engine::TemplateContext& /*ctx*/) {
    // Only settings are read here; the XML waits for the first Init, which overwrites language
    // when runtimeLanguageDefinition is true.
    r.Field("resource", resource);
    r.Field("language", language);
    r.Field("runtimeLanguageDefinition", runtimeLanguageDefinition);
}

}  // namespace KTools
