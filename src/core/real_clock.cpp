/*
 * Reads the wall clock in whole seconds and converts moments to and from a fixed-width UTC text.
 * Now feeds NowText and ElapsedSince, so a fixed or shifted clock affects both. Parse checks its
 * result by running it back through Format, so the two must change together.
 */
#include "core/real_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::int64_t RealClock::Now() {
    // A fixed time is returned as it stands; s_offset applies only to the system clock.
    if (s_fixed) return *s_fixed;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + s_offset;
}

std::string RealClock::NowText() { return Format(Now()); }

void RealClock::Shift(std::int64_t seconds) {
    if (s_fixed)
        *s_fixed += seconds;
    else
        s_offset += seconds;
}

// Adds back the tm bases, years from 1900 and months from 0: 86400 gives "1970-01-02T00:00:00Z".
std::string RealClock::Format(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

std::optional<std::int64_t> RealClock::Parse(std::string_view text) {
    if (text.size() != 20) return std::nullopt;
    const std::string s(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char t = 0, z = 0;
    int consumed = 0;
    // %n stores the characters read but is not counted in the result, hence 8 conversions and a
    // separate test for 20.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c%n", &year, &month, &day, &t, &hour, &minute, &second, &z,
                    &consumed) != 8 ||
        consumed != 20 || t != 'T' || z != 'Z')
        return std::nullopt;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    const std::time_t parsed = timegm(&tm);
    // With years before 1970 already refused, -1 can only mean failure here, not the second before
    // the epoch.
    if (parsed == static_cast<std::time_t>(-1)) return std::nullopt;
    // timegm normalises 31 February into March: such a text was never written by Format.
    if (Format(parsed) != s && second != 60) return std::nullopt;
    return static_cast<std::int64_t>(parsed);
}

std::int64_t RealClock::ElapsedSince(std::string_view storedText) {
    const std::optional<std::int64_t> then = Parse(storedText);
    if (!then) return 0;
    const std::int64_t elapsed = Now() - *then;
    return elapsed > 0 ? elapsed : 0;
}
