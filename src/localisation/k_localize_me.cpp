/*
 * Puts localised text on a label and renews it when the language changes. Start() and Refresh()
 * both lead to Init(), which either looks the key up in a table or runs the substitutes over it,
 * then passes the result to the object's own target or the shared writer. Special results and the
 * writer are process-wide, held in function-local statics so that they exist from their first use.
 */
#include "localisation/k_localize_me.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "localisation/k_localization_manager.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace KTools {
namespace {
std::map<std::string, KLocalizeMe::Substitute::SpecialFunction, std::less<>>& SpecialResults() {
    static std::map<std::string, KLocalizeMe::Substitute::SpecialFunction, std::less<>> specials;
    return specials;
}

KLocalizeMe::LabelWriter& Writer() {
    static KLocalizeMe::LabelWriter writer;
    return writer;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Falls back to the main table, which Instance() may have to create in the scene.
KTextSource& TableOr(KTextSource* textSource) { return textSource ? *textSource : KLocalizationManager::Instance(); }
}  // namespace

// Registering a match again replaces its function; an empty function removes it.
void KLocalizeMe::Substitute::RegisterSpecial(const std::string& match, SpecialFunction funcReplace) {
    if (funcReplace)
        SpecialResults()[match] = std::move(funcReplace);
    else
        SpecialResults().erase(match);
}

bool KLocalizeMe::Substitute::IsSpecial(const std::string& match) { return SpecialResults().contains(match); }

std::string KLocalizeMe::Substitute::Apply(KTextSource* textSource, const std::string& input) const {
    // Besides leaving the text alone, this keeps an empty code out of the search loop below, where
    // it would match at every position without moving forward.
    if (IsBlank(code)) return input;
    std::string replacement;
    // A registered special wins over a table entry of the same name, and its function runs anew on
    // each Apply().
    if (auto special = SpecialResults().find(result); special != SpecialResults().end())
        replacement = special->second();
    else
        replacement = TableOr(textSource).GetLocalText(result);

    std::string output;
    output.reserve(input.size());
    std::size_t from = 0;
    for (std::size_t at = input.find(code); at != std::string::npos; at = input.find(code, from)) {
        output.append(input, from, at - from);
        output += replacement;
        // The search resumes after the match in the input, so inserted text is not scanned again:
        // replacing "a" with "aa" in "aba" gives "aabaa" and ends.
        from = at + code.size();
    }
    output.append(input, from, std::string::npos);
    return output;
}

void KLocalizeMe::Substitute::Read(engine::ConfigReader& r) {
    r.Field("code", code);
    r.Field("result", result);
}

void KLocalizeMe::SetLabelWriter(LabelWriter writer) { Writer() = std::move(writer); }

void KLocalizeMe::Start() {
    Init();
    m_languageChanged = KTextSource::OnLanguageChanged().Subscribe([this] { Refresh(); });
}

void KLocalizeMe::Refresh() {
    // Without this reset Init() would return at once and the old text would stay.
    m_done = false;
    Init();
}

void KLocalizeMe::Init() {
    if (m_done) return;
    m_done = true;
    KTextSource* table = textSource.Get();
    if (substitutes.empty()) {
        m_text = TableOr(table).GetLocalText(code);
        // A key the table lacks shows itself: a visible gap to fix, never a blank label.
        if (m_text.empty()) m_text = code;
    } else {
        m_text = code;
        // Each substitute works on the previous one's output, so their order matters: a later one
        // can replace text that an earlier one inserted.
        for (const Substitute& substitute : substitutes) m_text = substitute.Apply(table, m_text);
    }
    // The object's own target takes precedence over the shared writer. With neither set, the text
    // is just kept in m_text.
    if (m_target)
        m_target(m_text);
    else if (Writer())
        Writer()(gameObject(), m_text);
}

void KLocalizeMe::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "textSource", textSource);
    r.Field("code", code);
    r.Field("substitutes", substitutes);
}

}  // namespace KTools
