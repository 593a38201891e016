#pragma once
// A sound in memory: interleaved float PCM in [-1, 1], mono or stereo. Clips are immutable and
// shared (AudioClipPtr); backends upload a clip once and find it again by its serial number.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// `samples` is interleaved by channel; channels is 1 or 2 (anything else is taken as 1).
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    /// From 16-bit PCM (a decoded file, a test tone).
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int channels, int frequency,
                                                      std::span<const std::int16_t> samples);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    /// Sample rate in Hz.
    int frequency() const { return m_frequency; }
    /// Number of sample frames (one value per channel each).
    std::size_t frameCount() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    /// Length in seconds.
    float length() const;
    const std::vector<float>& samples() const { return m_samples; }
    /// Unique per clip in this process; never reused.
    std::uint64_t serial() const { return m_serial; }

private:
    std::string m_name;
    int m_channels;
    int m_frequency;
    std::vector<float> m_samples;
    std::uint64_t m_serial;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
