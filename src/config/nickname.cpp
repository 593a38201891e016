#include "config/nickname.h"

#include "engine/ui/utf8.h"

namespace Nickname {
namespace {

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Characters that draw nothing, change how the rest is drawn, or are not characters at all.
bool IsUnprintable(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // controls, line breaks included
    if (c == 0xAD || c == 0x061C || c == 0x180E) return true;
    if (c >= 0x200B && c <= 0x200F) return true;  // zero-width marks, LRM/RLM
    if (c >= 0x2028 && c <= 0x202E) return true;  // line/paragraph separators, embeddings, overrides
    if (c >= 0x2060 && c <= 0x206F) return true;  // word joiner, isolates, deprecated format
    if (c >= 0xD800 && c <= 0xDFFF) return true;  // surrogates
    if (c >= 0xE000 && c <= 0xF8FF) return true;  // private use
    if (c >= 0xFDD0 && c <= 0xFDEF) return true;  // non-characters
    if (c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFD)) return true;  // BOM, annotations, U+FFFC/U+FFFD
    if ((c & 0xFFFE) == 0xFFFE) return true;  // U+xFFFE and U+xFFFF
    if (c >= 0x1D173 && c <= 0x1D17A) return true;  // musical format controls
    if (c >= 0xE0000 && c <= 0xE0FFF) return true;  // tags, variation selectors supplement
    if (c >= 0xF0000) return true;  // supplementary private use and beyond
    return false;
}

}  // namespace

std::string Sanitize(std::string_view raw) {
    std::u32string out;
    bool pendingBlank = false;
    for (const char32_t c : engine::ui::DecodeUtf8(raw)) {
        if (IsBlank(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (IsUnprintable(c)) continue;
        if (pendingBlank) {
            if (out.size() + 1 >= MAX_LENGTH) break;  // a blank then nothing after it
            out.push_back(U' ');
            pendingBlank = false;
        }
        if (out.size() >= MAX_LENGTH) break;
        out.push_back(c);
    }
    return engine::ui::EncodeUtf8(out);
}

std::string ForLabel(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace Nickname
