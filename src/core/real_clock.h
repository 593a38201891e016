#pragma once
// The wall clock, for what runs on while the game is closed (life refills, the quest refresh).
// Moments are stored as UTC text ("2026-12-24T18:30:05Z") rather than in the device's local
// format: a stamp written under one locale or time zone must read back the same under another,
// and a daylight-saving change must not grant or take an hour. Tests set the clock by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class RealClock {
public:
    /// Whole seconds since 1970-01-01 UTC: the set test time, else the system clock.
    static std::int64_t Now();
    /// Now() as stored text.
    static std::string NowText();
    static std::string Format(std::int64_t unixSeconds);
    /// The moment a stored text names; empty for text that is not a moment.
    static std::optional<std::int64_t> Parse(std::string_view text);
    /// Whole seconds from the stored moment to now. A stamp that cannot be read, or one in the
    /// future (the clock was set back), counts as no time at all, never as negative time.
    static std::int64_t ElapsedSince(std::string_view storedText);

    /// Fixes the clock at a moment (tests, --clock-offset runs); empty: the system clock again.
    static void SetForTesting(std::optional<std::int64_t> unixSeconds) { s_fixed = unixSeconds; }
    /// Moves a fixed clock, or shifts the system clock's reading, by `seconds` (may be negative).
    static void Shift(std::int64_t seconds);

private:
    static inline std::optional<std::int64_t> s_fixed;
    static inline std::int64_t s_offset = 0;
};
