/*
 * Mixes the playing voices in software into one mono signal, on top of the null backend, which
 * keeps their states and offsets. Each Update turns elapsed time into whole output frames, sums
 * the voices into a block, measures it and stores what fits under the frame limit. Only then does
 * the base class move the offsets, because mixing reads them as the start of the step. Levels and
 * WriteWav report what has been gathered.
 */
#include "engine/audio/mixing_audio_backend.h"

#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The floor avoids the logarithm of 0 and meets the formula, which gives -200 at 1e-10. A level of
// 0.5 gives about -6.
float ToDecibels(float level) { return level > 1e-10f ? 20.0f * std::log10(level) : -200.0f; }

MixingAudioBackend::MixingAudioBackend(int sampleRate, double maxSeconds)
    : m_sampleRate(std::max(sampleRate, 1)),
      m_maxFrames(static_cast<std::size_t>(std::max(maxSeconds, 0.0) * std::max(sampleRate, 1))) {}

float MixingAudioBackend::DistanceGain(const VoiceParams& p) const {
    if (!p.spatial) return 1.0f;
    // AL_INVERSE_DISTANCE_CLAMPED with a roll-off of 1, as the OpenAL backend sets it.
    const float minD = std::max(p.minDistance, 0.01f);
    const float maxD = std::max(p.maxDistance, minD);
    const float d = std::clamp(glm::length(p.position - m_listenerPosition), minD, maxD);
    // This equals minD / d: with a minimum of 2 and a distance of 8 the gain is 0.25.
    return minD / (minD + (d - minD));
}

void MixingAudioBackend::MixVoice(Voice& v, float* out, std::size_t frames) {
    const AudioClip& clip = *v.clip;
    const std::size_t clipFrames = clip.frameCount();
    if (clipFrames == 0) return;
    const int channels = clip.channels();
    const std::vector<float>& data = clip.samples();
    const float gain = std::clamp(v.params.gain, 0.0f, 1.0f) * m_masterGain * DistanceGain(v.params);
    // Clip frames to advance per output frame: a 22050 Hz clip at pitch 2 mixed at 44100 Hz moves
    // by exactly 1.
    const double step = static_cast<double>(clip.frequency()) * v.params.pitch / m_sampleRate;
    // A local copy in clip frames; v.offset is left for the base class to move.
    double pos = v.offset * clip.frequency();
    auto at = [&](std::size_t frame) {
        if (channels == 1) return data[frame];
        return 0.5f * (data[frame * 2] + data[frame * 2 + 1]);
    };
    for (std::size_t i = 0; i < frames; ++i) {
        if (pos >= static_cast<double>(clipFrames)) {
            // The rest of the block receives nothing from a clip that has ended.
            if (!v.params.loop) break;
            // A remainder, not one subtraction, since a step may pass several lengths of a short
            // clip: 250 in a clip of 100 frames becomes 50.
            pos = std::fmod(pos, static_cast<double>(clipFrames));
        }
        const auto index = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(index));
        std::size_t next = index + 1;
        // The last frame blends into the first when looping, and otherwise into itself, so the
        // read stays inside the data.
        if (next >= clipFrames) next = v.params.loop ? 0 : index;
        // Linear interpolation: values 0.2 and 0.6 with a fraction of 0.25 give 0.3. The sum is
        // not clamped, so overlapping voices can push the peak above 1.
        if (gain > 0.0f) out[i] += gain * (at(index) + frac * (at(next) - at(index)));
        pos += step;
    }
}

void MixingAudioBackend::Update(double realSeconds) {
    if (realSeconds <= 0.0) return;
    m_pendingFrames += realSeconds * m_sampleRate;
    const auto frames = static_cast<std::size_t>(m_pendingFrames);
    // The fraction is carried over so that no time is lost: 0.0125 s at 22050 Hz is 275.625
    // frames, so 275 are mixed now and 276 in the next equal step.
    m_pendingFrames -= static_cast<double>(frames);
    if (frames > 0) {
        // Zeroed each time because MixVoice adds to what is there.
        m_block.assign(frames, 0.0f);
        for (auto& [id, v] : m_voices)
            if (v.state == VoiceState::Playing && v.clip) MixVoice(v, m_block.data(), frames);
        for (float s : m_block) {
            m_peak = std::max(m_peak, std::abs(s));
            m_sumSquares += static_cast<double>(s) * s;
        }
        // Counts frames past the storage limit too, so the levels cover everything mixed and not
        // just the stored part.
        m_framesMixed += frames;
        // With a limit of 1000 and 900 stored, a block of 300 adds only its first 100. The
        // comparison keeps the unsigned subtraction from wrapping.
        const std::size_t room = m_maxFrames > m_samples.size() ? m_maxFrames - m_samples.size() : 0;
        m_samples.insert(m_samples.end(), m_block.begin(), m_block.begin() + static_cast<std::ptrdiff_t>(std::min(room, frames)));
    }
    // The voices' clock moves by the whole step, so offsets stay those of the null backend.
    NullAudioBackend::Update(realSeconds);
}

MixLevels MixingAudioBackend::Levels() const {
    MixLevels levels;
    levels.peak = m_peak;
    // Before anything is mixed the result is 0, not a division by zero.
    levels.rms = m_framesMixed ? static_cast<float>(std::sqrt(m_sumSquares / static_cast<double>(m_framesMixed))) : 0.0f;
    levels.seconds = static_cast<double>(m_framesMixed) / m_sampleRate;
    return levels;
}

bool MixingAudioBackend::WriteWav(const std::filesystem::path& path, std::string* error) const {
    const AudioClip clip("mix", 1, m_sampleRate, m_samples);
    // The qualifier is needed because the member function hides the free function of the same
    // name.
    return engine::WriteWav(clip, path, error);
}

}  // namespace engine
