#pragma once
// Keeps reward-related integers in memory as text disguised per owner, so that a memory scanner
// searching for a known value finds nothing. The text is the value masked with a key derived
// from the owner's identity, plus a check code, in hexadecimal; it is only meaningful to the
// same owner in the same run. This hides values from casual scanning; it is not encryption.
#include <cstdint>
#include <string>
#include <string_view>

class ObfuscatorUtility {
public:
    /// The disguised text of value for owner.
    static std::string LongToString(std::int64_t value, const void* owner);
    /// The value behind text made by LongToString for the same owner; 0 for empty text, text that
    /// is not such an encoding, or text made for another owner.
    static std::int64_t StringToLong(std::string_view text, const void* owner);
};
