/*
 * Builds clips from float samples, 16-bit PCM or a render function, and gives each a serial from
 * one shared counter. Frame count and length are known from construction on, while rendered
 * samples are filled in by the first samples() call.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so clips made on different threads still get different serials.
std::atomic<std::uint64_t> g_nextSerial{1};
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : m_name(std::move(name)),
      m_channels(channels == 2 ? 2 : 1),
      m_frequency(frequency > 0 ? frequency : 44100),
      m_samples(std::move(samples)),
      m_serial(g_nextSerial++) {
    // A stereo clip with an odd sample count would have half a frame at the end.
    if (m_channels == 2 && m_samples.size() % 2 != 0) m_samples.pop_back();
    // Five stereo samples were cut to four above, which gives 2 frames here.
    m_frameCount = m_samples.size() / static_cast<std::size_t>(m_channels);
}

AudioClip::AudioClip(std::string name, int frequency, std::size_t frameCount, std::function<std::vector<float>()> render)
    : m_name(std::move(name)),
      m_channels(1),
      m_frequency(frequency > 0 ? frequency : 44100),
      m_frameCount(frameCount),
      m_render(std::move(render)),
      m_serial(g_nextSerial++) {}

const std::vector<float>& AudioClip::samples() const {
    // A mixer thread may ask at the same time as the game's.
    std::call_once(m_rendered, [this] {
        if (!m_render) return;
        m_samples = m_render();
        // frameCount() was given out before rendering, so the data must match it: 90 rendered
        // samples for 100 frames get 10 zeros.
        m_samples.resize(m_frameCount, 0.0f);
        m_render = nullptr;
    });
    return m_samples;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int channels, int frequency,
                                                      std::span<const std::int16_t> samples) {
    std::vector<float> floats(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, 16384 to 0.5 and 32767 to just below 1.
    for (std::size_t i = 0; i < samples.size(); ++i) floats[i] = static_cast<float>(samples[i]) / 32768.0f;
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(floats));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frameCount()) / static_cast<double>(m_frequency));
}

}  // namespace engine
