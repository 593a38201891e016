#pragma once
// The player's name as typed in the menu is kept and shown only in a cleaned form: control and
// invisible format characters (bidirectional overrides, zero-width marks, BOMs), private-use and
// malformed characters are dropped, every kind of blank becomes one space, the ends are trimmed
// and at most MAX_LENGTH characters are kept. A name with nothing printable left is empty.
#include <cstddef>
#include <string>
#include <string_view>

namespace Nickname {

/// Characters (code points), not bytes.
inline constexpr std::size_t MAX_LENGTH = 16;

std::string Sanitize(std::string_view raw);
/// The name for a rich-text label: '&', '<' and '>' as entities, so "<color=red>" shows as typed.
std::string ForLabel(std::string_view name);

}  // namespace Nickname
