#include "runner/frame_time_histogram.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kLowestMs = 0.001;
constexpr double kHighestMs = 100000.0;
constexpr double kGrowth = 1.01;
const double kLogGrowth = std::log(kGrowth);
const std::size_t kBucketCount = static_cast<std::size_t>(std::ceil(std::log(kHighestMs / kLowestMs) / kLogGrowth)) + 1;

std::size_t BucketOf(double ms) {
    if (!(ms > kLowestMs)) return 0;
    const double index = std::floor(std::log(ms / kLowestMs) / kLogGrowth);
    return std::min(kBucketCount - 1, static_cast<std::size_t>(std::min(index, double(kBucketCount))));
}

// The geometric middle of a bucket: no sample in it is more than half a step away.
double MiddleOf(std::size_t bucket) { return kLowestMs * std::pow(kGrowth, static_cast<double>(bucket) + 0.5); }
}  // namespace

FrameTimeHistogram::FrameTimeHistogram() : m_buckets(kBucketCount, 0) {}

void FrameTimeHistogram::Add(double milliseconds) {
    const double ms = milliseconds > 0.0 ? milliseconds : 0.0;  // NaN fails the test too
    ++m_buckets[BucketOf(ms)];
    m_min = m_count ? std::min(m_min, ms) : ms;
    m_max = m_count ? std::max(m_max, ms) : ms;
    ++m_count;
}

void FrameTimeHistogram::Clear() {
    std::fill(m_buckets.begin(), m_buckets.end(), 0);
    m_count = 0;
    m_min = m_max = 0.0;
}

double FrameTimeHistogram::Percentile(double p) const {
    if (m_count == 0) return 0.0;
    const double clamped = std::clamp(std::isnan(p) ? 0.0 : p, 0.0, 1.0);
    const std::uint64_t rank = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(clamped * m_count)));
    // The extreme ranks are known exactly, even outside the range of the buckets.
    if (rank == 1) return m_min;
    if (rank >= m_count) return m_max;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < m_buckets.size(); ++i) {
        seen += m_buckets[i];
        if (seen >= rank) return std::clamp(MiddleOf(i), m_min, m_max);
    }
    return m_max;
}
