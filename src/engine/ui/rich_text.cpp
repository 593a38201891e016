/*
 * Splits marked-up UTF-8 into spans, each with one style and either text or an inline sprite.
 * ParseRichText hands the string to a Parser, which walks it once by code point: a recognised tag
 * changes the open styles or adds a sprite, and other characters are appended under the style then
 * in force. Whatever fails to parse as a tag falls back to plain text. ParseColor serves the
 * colour tags and is also callable by itself.
 */
#include "engine/ui/rich_text.h"

#include "engine/ui/utf8.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace engine::ui {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns a view into the caller's storage, so it must not outlive the string passed in.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A tag value, optionally in double or single quotes. Empty when malformed or empty.
std::optional<std::string> Unquote(std::string_view v) {
    v = Trim(v);
    // The length test sends a lone quote to the branch below, which rejects it. "red" in quotes
    // gives red, while a quote on one side only, or two different ones, gives nothing.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) {
        if (v.back() != v.front()) return std::nullopt;
        v = v.substr(1, v.size() - 2);
    } else if (!v.empty() && (v.front() == '"' || v.front() == '\'' || v.back() == '"' || v.back() == '\'')) {
        return std::nullopt;
    }
    if (v.empty()) return std::nullopt;
    return std::string(v);
}

std::optional<float> ParseNumber(std::string_view s) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string must be used up: "40" parses, "40px" does not.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Good for one Run, which moves the result out. Open tags live in stacks and counters, so styles
// may close in a different order from the one they opened in.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(DecodeUtf8(text)) {}

    RichText Run() {
        std::size_t i = 0;
        while (i < m_text.size()) {
            if (m_text[i] == U'<') {
                // Stops at the next '<' as well as '>', so in "a < b <i>c</i>" the first '<' is
                // plain text and the tag after it still works.
                const std::size_t close = m_text.find_first_of(U"<>", i + 1);
                if (close != std::u32string::npos && m_text[close] == U'>' &&
                    Apply(m_text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            if (m_text[i] == U'&') {
                // Text tables hand over texts in their escaped XML form; show the characters.
                if (const auto entity = DecodeEntity(i)) {
                    AddChar(entity->first);
                    i += entity->second;
                    continue;
                }
            }
            // Also reached by the '<' of an unknown tag; the rest of that tag then follows
            // character by character.
            AddChar(m_text[i]);
            ++i;
        }
        return std::move(m_out);
    }

private:
    // The innermost open colour, size and link win, and a style with nothing open keeps its
    // default.
    TextStyle Current() const {
        TextStyle s;
        if (!m_colors.empty()) s.color = m_colors.back();
        s.bold = m_bold > 0;
        s.italic = m_italic > 0;
        s.underline = m_underline > 0;
        if (!m_sizes.empty()) {
            s.size = m_sizes.back().first;
            s.sizeIsPercent = m_sizes.back().second;
        }
        if (!m_links.empty()) s.link = m_links.back();
        return s;
    }

    // The character of a standard XML entity at i and the entity's length.
    std::optional<std::pair<char32_t, std::size_t>> DecodeEntity(std::size_t i) const {
        static const std::pair<std::u32string_view, char32_t> kEntities[] = {
            {U"&amp;", U'&'}, {U"&lt;", U'<'}, {U"&gt;", U'>'}, {U"&quot;", U'"'}, {U"&apos;", U'\''}};
        const std::u32string_view rest = std::u32string_view(m_text).substr(i);
        for (const auto& [entity, c] : kEntities)
            if (rest.substr(0, entity.size()) == entity) return std::pair<char32_t, std::size_t>(c, entity.size());
        return std::nullopt;
    }

    void AddChar(char32_t c) {
        TextStyle style = Current();
        // Starts a new span when the style changes. It also does so after a sprite, because a
        // sprite span must keep its text empty.
        if (m_out.spans.empty() || !m_out.spans.back().sprite.empty() || !(m_out.spans.back().style == style))
            m_out.spans.push_back({{}, {}, std::move(style)});
        m_out.spans.back().text.push_back(c);
    }

    // Applies a tag's effect; false when it is not a tag we know (it is then shown as text).
    bool Apply(std::u32string_view body32) {
        const std::string body = EncodeUtf8(body32);
        const std::string_view b = Trim(body);
        if (b.empty()) return false;
        if (b.front() == '/') {
            const std::string name = Lower(Trim(b.substr(1)));
            if (name == "b") return Pop(m_bold);
            if (name == "i") return Pop(m_italic);
            if (name == "u") return Pop(m_underline);
            if (name == "color") return PopBack(m_colors);
            if (name == "size") return PopBack(m_sizes);
            if (name == "link") return PopBack(m_links);
            return false;
        }
        // <#RRGGBB> is short for <color=#RRGGBB>.
        if (b.front() == '#') {
            const auto c = ParseColor(std::string(b));
            if (!c) return false;
            m_colors.push_back(*c);
            return true;
        }
        const std::size_t eq = b.find('=');
        const std::size_t space = b.find(' ');
        // npos is the largest value, so the minimum is whichever separator comes first, or the
        // whole body when there is neither.
        const std::string name = Lower(Trim(b.substr(0, std::min(eq, space))));
        if (eq == std::string_view::npos && space == std::string_view::npos) {
            // A counter rather than a flag, so in <b><b>x</b>y</b> the y stays bold.
            if (name == "b") return ++m_bold, true;
            if (name == "i") return ++m_italic, true;
            if (name == "u") return ++m_underline, true;
            return false;
        }
        // Handled before the next check, since <sprite name="coin"> has its space ahead of the
        // '='.
        if (name == "sprite") return Sprite(b.substr(std::min(eq, space)));
        // The '=' must follow the name directly: <size=40> passes, <size = 40> is shown as text.
        if (eq == std::string_view::npos || space < eq) return false;
        const auto value = Unquote(b.substr(eq + 1));
        if (!value) return false;
        if (name == "color") {
            const auto c = ParseColor(*value);
            if (!c) return false;
            m_colors.push_back(*c);
            return true;
        }
        if (name == "size") {
            std::string_view v = *value;
            const bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            // from_chars accepts no leading '+', so it is removed first: "+150%" becomes 150 with
            // percent set.
            if (!v.empty() && v.front() == '+') v.remove_prefix(1);
            const auto n = ParseNumber(v);
            // Zero is refused because in TextStyle a size of 0 stands for the label's own.
            if (!n || *n <= 0.0f) return false;
            m_sizes.emplace_back(*n, percent);
            return true;
        }
        if (name == "link") {
            m_links.push_back(*value);
            return true;
        }
        return false;
    }

    // <sprite name="coin"> or <sprite="coin">; `rest` starts at the '=' or the space.
    bool Sprite(std::string_view rest) {
        // After trimming, either '=' comes first or an attribute does, and the only attribute
        // accepted is "name".
        rest = Trim(rest);
        std::optional<std::string> value;
        if (!rest.empty() && rest.front() == '=') {
            value = Unquote(rest.substr(1));
        } else {
            const std::size_t eq = rest.find('=');
            if (eq == std::string_view::npos || Lower(Trim(rest.substr(0, eq))) != "name") return false;
            value = Unquote(rest.substr(eq + 1));
        }
        if (!value) return false;
        // A sprite gets its own span with the surrounding style, link id included.
        m_out.spans.push_back({{}, *value, Current()});
        return true;
    }

    // True even when nothing is open, so the tag is swallowed. Stopping at zero keeps a stray </b>
    // from cancelling a later <b>.
    static bool Pop(int& counter) {
        if (counter > 0) --counter;
        return true;
    }
    template <class T>
    static bool PopBack(std::vector<T>& stack) {
        // pop_back on an empty vector is undefined, so an unmatched closing tag must be caught
        // here.
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    std::u32string m_text;
    RichText m_out;
    std::vector<Color> m_colors;
    // Each open size, with true when it is a percentage.
    std::vector<std::pair<float, bool>> m_sizes;
    std::vector<std::string> m_links;
    int m_bold = 0, m_italic = 0, m_underline = 0;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float TextStyle::Resolve(float baseSize) const {
    if (size <= 0.0f) return baseSize;
    // For a label of 40, size 150 gives 60 as a percentage and 150 otherwise.
    return sizeIsPercent ? baseSize * size / 100.0f : size;
}

std::u32string RichText::PlainText() const {
    std::u32string out;
    for (const TextSpan& s : spans) {
        if (!s.sprite.empty()) out.push_back(0xFFFC);
        out += s.text;
    }
    return out;
}

// Takes '#' with 3, 4, 6 or 8 hex digits, or a colour name in any case. Other lengths, bad digits
// and unknown names give nullopt.
std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 1 when the form has no digits for it.
        float channels[4] = {1, 1, 1, 1};
        const bool shortForm = hex.size() <= 4;
        const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
        for (std::size_t k = 0; k < count; ++k) {
            int v = 0;
            if (shortForm) {
                const int d = HexDigit(hex[k]);
                if (d < 0) return std::nullopt;
                // Multiplying by 17 repeats the digit: 8 becomes 136, the same as "88", and f
                // becomes 255.
                v = d * 17;
            } else {
                const int hi = HexDigit(hex[2 * k]), lo = HexDigit(hex[2 * k + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                v = hi * 16 + lo;
            }
            channels[k] = static_cast<float>(v) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    const std::string name = Lower(value);
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

RichText ParseRichText(std::string_view utf8, bool richText) {
    // Entities stay undecoded in this mode too, so "&amp;" is shown as typed.
    if (!richText) {
        RichText out;
        out.spans.push_back({DecodeUtf8(utf8), {}, {}});
        // An empty string gives no spans, just as it does from the Parser.
        if (out.spans.back().text.empty()) out.spans.clear();
        return out;
    }
    return Parser(utf8).Run();
}

}  // namespace engine::ui
