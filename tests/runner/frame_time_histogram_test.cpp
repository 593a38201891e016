/*
 * Compares the percentiles of a bucketed frame-time histogram with exact ones worked out from the
 * raw samples, then covers empty, invalid and cleared input. Percentiles may be off by the stated
 * relative error, but the smallest and largest samples must be kept exactly.
 */
#include "runner/frame_time_histogram.h"
#include "runner/match_report.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(FrameTimeHistogramTest, PercentilesMatchTheExactOnesWithinTheStatedError) {
    struct Case {
        const char* what;
        std::vector<double> samples;
    };
    std::mt19937 random(7);
    // Gives a median of 4 ms, with about two thirds of the frames between 2.7 and 6 ms.
    std::lognormal_distribution<double> typical(std::log(4.0), 0.4);
    std::vector<double> frames(5000);
    for (double& f : frames) f = typical(random);
    frames[1234] = 250.0;  // a hitch
    const Case cases[] = {
        {"one sample", {16.6}},
        {"two samples", {1.0, 30.0}},
        {"steady frames", std::vector<double>(1000, 16.667)},
        {"a realistic run with a hitch", frames},
        {"sub-microsecond and hour-long frames", {0.0001, 0.5, 2.0, 3.6e6}},
    };
    for (const Case& c : cases) {
        FrameTimeHistogram h;
        for (double s : c.samples) h.Add(s);
        EXPECT_EQ(h.count(), c.samples.size()) << c.what;
        for (double p : {0.0, 0.01, 0.5, 0.9, 0.99, 1.0}) {
            const double exact = Percentile(c.samples, p);
            const double approx = h.Percentile(p);
            // Outside the histogram's range only the extremes are exact.
            if (exact < 0.001 || exact > 100000.0) {
                EXPECT_TRUE(approx == h.Min() || approx == h.Max()) << c.what << " p" << p;
                continue;
            }
            // The allowance grows with the value, and the tiny constant only absorbs rounding.
            EXPECT_NEAR(approx, exact, exact * FrameTimeHistogram::kRelativeError + 1e-12) << c.what << " p" << p;
        }
        EXPECT_EQ(h.Max(), *std::max_element(c.samples.begin(), c.samples.end())) << c.what;
        EXPECT_EQ(h.Min(), *std::min_element(c.samples.begin(), c.samples.end())) << c.what;
    }
}

TEST(FrameTimeHistogramTest, EmptyBadAndClearedInput) {
    FrameTimeHistogram h;
    EXPECT_EQ(h.Percentile(0.5), 0.0);
    EXPECT_EQ(h.Max(), 0.0);
    // A negative time and a NaN are still counted, as 0.
    h.Add(-3.0);
    h.Add(std::nan(""));
    EXPECT_EQ(h.count(), 2u);
    EXPECT_EQ(h.Max(), 0.0) << "bad times count as 0";
    EXPECT_EQ(h.Percentile(std::nan("")), 0.0);
    h.Clear();
    EXPECT_EQ(h.count(), 0u);
    // Clearing must also forget the old extremes, or the earlier zeros would stay as the minimum.
    h.Add(8.0);
    EXPECT_EQ(h.Percentile(0.5), 8.0) << "a lone sample is its own exact extreme";
}
