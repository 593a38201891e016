// Which occurrences of an occasion show an interstitial.
#include "services/ads_controller.h"

#include <gtest/gtest.h>

#include <vector>

// Occurrences are counted from 1. With skip 2 and rate 3 the first two are passed over and then
// every third one shows: 2 + 3 = 5, then 8 and 11.
TEST(AdsRuleTest, SkipThenEveryRateth) {
    struct Case {
        const char* what;
        std::int32_t skip, rate;
        std::vector<int> shows;  // among occurrences 1..12
    };
    const std::vector<Case> cases = {
        {"skip 2, rate 3: the 5th, 8th, 11th", 2, 3, {5, 8, 11}},
        {"skip 0, rate 1: every one", 0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"rate 0: never", 0, 0, {}},
        {"a negative rate: never", 1, -2, {}},
    };
    for (const Case& c : cases) {
        AdsController::Rule rule;
        rule.skip = c.skip;
        rule.rate = c.rate;
        std::vector<int> shows;
        // Each occurrence is asked for separately with the same rule, so the answer depends on the
        // number alone.
        for (int n = 1; n <= 12; ++n)
            if (AdsController::RuleShows(rule, n)) shows.push_back(n);
        EXPECT_EQ(shows, c.shows) << c.what;
    }
}
