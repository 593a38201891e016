#pragma once
// A sound in memory: interleaved float PCM in [-1, 1], mono or stereo. Clips are immutable and
// shared (AudioClipPtr); backends upload a clip once and find it again by its serial number.
// A clip may be made from a recipe of known length: its samples are rendered the first time they
// are asked for, so a run that plays nothing (headless, null audio) never renders long tunes.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// `samples` is interleaved by channel; channels is 1 or 2 (anything else is taken as 1).
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    /// Mono, `frameCount` frames long, rendered by `render` on first use of samples(); a render
    /// of another length is cut or padded with silence to it.
    AudioClip(std::string name, int frequency, std::size_t frameCount, std::function<std::vector<float>()> render);
    /// From 16-bit PCM (a decoded file, a test tone).
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int channels, int frequency,
                                                      std::span<const std::int16_t> samples);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    /// Sample rate in Hz.
    int frequency() const { return m_frequency; }
    /// Number of sample frames (one value per channel each).
    std::size_t frameCount() const { return m_frameCount; }
    /// Length in seconds.
    float length() const;
    const std::vector<float>& samples() const;
    /// Unique per clip in this process; never reused.
    std::uint64_t serial() const { return m_serial; }

private:
    std::string m_name;
    int m_channels;
    int m_frequency;
    std::size_t m_frameCount = 0;
    mutable std::function<std::vector<float>()> m_render;  // empty once rendered
    mutable std::once_flag m_rendered;
    mutable std::vector<float> m_samples;
    std::uint64_t m_serial;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
