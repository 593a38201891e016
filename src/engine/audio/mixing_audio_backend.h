#pragma once
// A backend with no device that still mixes: every playing voice is resampled, scaled by its gain,
// the distance fall-off of OpenAL's clamped inverse model and the master gain, and summed into a
// mono buffer on the clock Update gives it. Nothing is limited or clipped here, so the buffer
// shows exactly how loud the game's mix gets; headless runs render it to a WAV file.
#include "engine/audio/null_audio_backend.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct MixLevels {
    /// Largest magnitude of any sample (1.0 is full scale).
    float peak = 0.0f;
    /// Root mean square over the whole buffer.
    float rms = 0.0f;
    double seconds = 0.0;
};

/// 20 * log10(level); -inf dB is returned as -200.
float ToDecibels(float level);

class MixingAudioBackend final : public NullAudioBackend {
public:
    /// `maxSeconds` caps the buffer (later audio is counted in the levels but not kept).
    explicit MixingAudioBackend(int sampleRate = 44100, double maxSeconds = 600.0);

    const char* name() const override { return "mixer"; }
    void Update(double realSeconds) override;

    const std::vector<float>& samples() const { return m_samples; }
    int sampleRate() const { return m_sampleRate; }
    MixLevels Levels() const;
    /// Writes the mix as 16-bit PCM; false with `error` naming the file on failure.
    bool WriteWav(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    float DistanceGain(const VoiceParams& p) const;
    void MixVoice(Voice& voice, float* out, std::size_t frames);

    int m_sampleRate;
    std::size_t m_maxFrames;
    std::vector<float> m_samples;
    std::vector<float> m_block;
    double m_pendingFrames = 0.0;  // fractions of a frame left over from earlier steps
    float m_peak = 0.0f;
    double m_sumSquares = 0.0;
    std::size_t m_framesMixed = 0;
};

}  // namespace engine
