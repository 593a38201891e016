/*
 * Checks that a 64-bit integer turned into disguised text comes back unchanged for the same owner,
 * and that any other tested input reads as 0. The owner's pointer is part of both calls, so text
 * made for one object is of no use to another.
 */
#include "core/obfuscator_utility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {
struct Owner {
    int x = 0;
};
}  // namespace

TEST(ObfuscatorUtility, RoundTripsEveryKindOfValuePerOwner) {
    // Both hold the same content, so a difference between their texts has to come from which
    // object was passed.
    Owner a, b;
    const std::int64_t values[] = {0,
                                   1,
                                   -1,
                                   7,
                                   42,
                                   1000000,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::int64_t{1} << 40};
    for (std::int64_t v : values) {
        const std::string ta = ObfuscatorUtility::LongToString(v, &a);
        const std::string tb = ObfuscatorUtility::LongToString(v, &b);
        EXPECT_EQ(ObfuscatorUtility::StringToLong(ta, &a), v);
        EXPECT_EQ(ObfuscatorUtility::StringToLong(tb, &b), v);
        EXPECT_NE(ta, tb) << "owners disguise the same value differently";
        EXPECT_NE(ta, std::to_string(v));
    }
    for (std::int64_t v = -300; v <= 300; ++v)
        ASSERT_EQ(ObfuscatorUtility::StringToLong(ObfuscatorUtility::LongToString(v, &a), &a), v);
}

TEST(ObfuscatorUtility, EmptyMalformedOrForeignTextIsZero) {
    Owner a, b;
    std::string good = ObfuscatorUtility::LongToString(42, &a);
    std::string tampered = good;
    // Picks whichever of the two digits is not there already, so the text is sure to change while
    // its length stays the same.
    tampered[3] = tampered[3] == '0' ? '1' : '0';
    // Covers empty text, a plain number, one character too few and too many, a single altered
    // character, and the right length filled with wrong characters.
    const std::string cases[] = {
        "", "42", "not an encoding", good.substr(1), good + "0", tampered, std::string(good.size(), 'z')};
    for (const std::string& text : cases) EXPECT_EQ(ObfuscatorUtility::StringToLong(text, &a), 0) << text;
    EXPECT_EQ(ObfuscatorUtility::StringToLong(good, &b), 0) << "another owner cannot read it";
}
