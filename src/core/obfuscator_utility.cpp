/*
 * Encodes a 64-bit integer as 20 hexadecimal digits: 16 for the value, rotated and masked with a
 * key made from the owner's address, then 4 for a check code. Decoding verifies the code before it
 * undoes the two steps. An owner that moves to another address can no longer read its old text.
 */
#include "core/obfuscator_utility.h"

#include <bit>
#include <cstdint>

namespace {

constexpr std::size_t kValueDigits = 16;
constexpr std::size_t kCheckDigits = 4;
constexpr char kDigits[] = "0123456789abcdef";

// Unsigned arithmetic wraps modulo 2^64, which this mixing relies on.
std::uint64_t Mix(std::uint64_t x) {  // splitmix64 finaliser
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint64_t OwnerKey(const void* owner) {
    return Mix(reinterpret_cast<std::uintptr_t>(owner) ^ 0x5a17c0de0b1ee5edull);
}

// The key takes part, so text made under another key is very unlikely to pass.
std::uint16_t Check(std::uint64_t masked, std::uint64_t key) {
    return static_cast<std::uint16_t>(Mix(masked ^ std::rotl(key, 29)) >> 48);
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Writes the highest digit first with leading zeros, so the length is fixed: 0x1a in 4 digits is
// "001a".
void AppendHex(std::string& out, std::uint64_t value, std::size_t digits) {
    for (std::size_t i = digits; i-- > 0;) out.push_back(kDigits[(value >> (i * 4)) & 0xF]);
}

// Only lowercase digits are accepted, as AppendHex writes them. On failure value holds a partial
// result.
bool ParseHex(std::string_view text, std::uint64_t& value) {
    value = 0;
    for (char c : text) {
        const int d = DigitValue(c);
        if (d < 0) return false;
        value = (value << 4) | static_cast<std::uint64_t>(d);
    }
    return true;
}

}  // namespace

std::string ObfuscatorUtility::LongToString(std::int64_t value, const void* owner) {
    const std::uint64_t key = OwnerKey(owner);
    // Rotating by a key-dependent amount as well as masking keeps equal values of different
    // owners from sharing any digits in the same places.
    const std::uint64_t masked = std::rotl(static_cast<std::uint64_t>(value), static_cast<int>(key & 63)) ^ key;
    std::string text;
    text.reserve(kValueDigits + kCheckDigits);
    AppendHex(text, masked, kValueDigits);
    AppendHex(text, Check(masked, key), kCheckDigits);
    return text;
}

std::int64_t ObfuscatorUtility::StringToLong(std::string_view text, const void* owner) {
    if (text.size() != kValueDigits + kCheckDigits) return 0;
    std::uint64_t masked = 0;
    std::uint64_t check = 0;
    if (!ParseHex(text.substr(0, kValueDigits), masked) || !ParseHex(text.substr(kValueDigits), check)) return 0;
    const std::uint64_t key = OwnerKey(owner);
    if (check != Check(masked, key)) return 0;
    // The steps are undone in reverse order: unmask first, then rotate back by the same 0 to 63
    // bits.
    return static_cast<std::int64_t>(std::rotr(masked ^ key, static_cast<int>(key & 63)));
}
