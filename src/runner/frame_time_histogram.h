#pragma once
// Frame-time percentiles in fixed memory, however long a run lasts.
//
// Times are counted in logarithmic buckets, each 1% wider than the one before, from 1 microsecond
// to 100 seconds (about 1,850 counters, 15 kB). A percentile is the middle of the bucket that
// holds the sample of that rank, so it is within 0.5% of the exact nearest-rank value; the
// smallest and largest samples are kept exactly (and are the first and last ranks). Times below
// the range count in the first bucket, times above it in the last.
//
//   FrameTimeHistogram frames;
//   frames.Add(milliseconds);                 // once per frame
//   report.frameMs = {frames.Percentile(0.5), frames.Percentile(0.99), frames.Max()};
#include <cstdint>
#include <vector>

class FrameTimeHistogram {
public:
    FrameTimeHistogram();

    /// One frame's time in milliseconds. NaN and negative times count as 0.
    void Add(double milliseconds);
    void Clear();

    std::uint64_t count() const { return m_count; }
    /// p in [0, 1], nearest rank as Percentile() over all samples; 0 when empty.
    double Percentile(double p) const;
    /// Exact extremes; 0 when empty.
    double Min() const { return m_count ? m_min : 0.0; }
    double Max() const { return m_count ? m_max : 0.0; }

    /// The widest relative error of a percentile.
    static constexpr double kRelativeError = 0.005;

private:
    std::vector<std::uint64_t> m_buckets;  // sized once, never grows
    std::uint64_t m_count = 0;
    double m_min = 0.0, m_max = 0.0;
};
