#pragma once
// UTF-8 helpers for text and input fields. Malformed bytes decode to U+FFFD, one per bad byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::size_t CodepointCount(std::string_view text);
/// Removes the last whole character; false when the text is empty.
bool PopLastCodepoint(std::string& text);

}  // namespace engine::ui
