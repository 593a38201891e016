/*
 * Feeds argument lists to ParseCommandLine and checks the two parts of its result: the options
 * read and the error text, which stays empty on success. Rejected and accepted values are kept in
 * separate tables, so changing a limit means updating both.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLineTest, ParsesTheDevelopmentOptions) {
    const auto r = ParseCommandLine({"--headless", "--frames", "600", "--seed", "1", "--size", "800x600", "--mode",
                                     "battleroyale", "--data-dir", "/tmp/x"});
    // An error ends the test here, before the seed is dereferenced below.
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(*r.options.seed, 1u);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.mode, "battleroyale");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
}

TEST(CommandLineTest, RejectsBadInputWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seed", "1.5"}, {"--size", "100"},
        {"--size", "0x0"}, {"--mode", "arcade"}, {"--what"}, {"--ads"}, {"--ads", "always"},
        // Out of range: each would overflow the arithmetic done on it later.
        {"--level", "2147483647"}, {"--level", "1000001"}, {"--level", "99999999999999999999"},
        {"--frames", "9223372036854775807"}, {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "1e300"},
    };
    for (const auto& args : bad) EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args[0];
}

// Level 1000000 passes here and 1000001 fails in the table above, which pins the upper limit
// exactly.
TEST(CommandLineTest, AcceptsTheEdgesOfEachRange) {
    const std::vector<std::vector<std::string>> good = {
        {"--level", "0"}, {"--level", "1000000"}, {"--frames", "0"}, {"--seconds", "0.5"}, {"--size", "16x16"},
    };
    for (const auto& args : good) EXPECT_TRUE(ParseCommandLine(args).error.empty()) << args[0] << " " << args[1];
}

TEST(CommandLineTest, TheOffersAndTheStandInAdNetwork) {
    const auto r = ParseCommandLine({"--match", "--continue", "--checkpoint", "--ads", "skip"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.takeContinue);
    EXPECT_TRUE(r.options.takeCheckpoint);
    EXPECT_EQ(r.options.ads, "skip");
    // Level 0 is a valid choice, so "not given" needs a value of its own, and -1 cannot be
    // mistaken for it.
    EXPECT_EQ(ParseCommandLine({"--match"}).options.level, -1) << "no level given: the campaign's own";
}
