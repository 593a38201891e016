/*
 * Keeps a map from voice id to playback state, which Update moves forward by elapsed time. Every
 * other call that takes an id looks it up first, and an unknown id changes nothing or reads as
 * Stopped at offset 0. A clip must be set before Play, since Play without frames leaves the voice
 * Stopped, and setting a clip stops the voice again.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId NullAudioBackend::CreateVoice() {
    // Ids count up from 1 and are not handed back, so the id of a destroyed voice does not reach a
    // newer one.
    const VoiceId id = m_nextVoice++;
    m_voices.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { m_voices.erase(voice); }

NullAudioBackend::Voice* NullAudioBackend::Get(VoiceId voice) {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second;
}

void NullAudioBackend::SetVoiceClip(VoiceId voice, const AudioClipPtr& clip) {
    if (Voice* v = Get(voice)) {
        v->clip = clip;
        v->state = VoiceState::Stopped;
        v->offset = 0.0;
    }
}

void NullAudioBackend::SetVoiceParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = Get(voice)) v->params = params;
}

void NullAudioBackend::Play(VoiceId voice) {
    Voice* v = Get(voice);
    if (!v) return;
    // Play restarts from the beginning, even on a paused voice; Resume is the call that keeps the
    // offset.
    v->offset = 0.0;
    v->state = v->clip && v->clip->frameCount() > 0 ? VoiceState::Playing : VoiceState::Stopped;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0.0;
    }
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Get(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Get(voice); v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioBackend::Offset(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->offset) : 0.0f;
}

void NullAudioBackend::SetOffset(VoiceId voice, float seconds) {
    Voice* v = Get(voice);
    if (!v || !v->clip) return;
    v->offset = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length()));
}

void NullAudioBackend::SetListenerPose(const Vector3& position, const Vector3& forward, const Vector3& up) {
    m_listenerPosition = position;
    m_listenerForward = forward;
    m_listenerUp = up;
}

void NullAudioBackend::Update(double realSeconds) {
    if (realSeconds <= 0.0) return;
    for (auto& [id, v] : m_voices) {
        if (v.state != VoiceState::Playing) continue;
        const double length = v.clip ? v.clip->length() : 0.0;
        // The offset counts seconds of the clip, not real time: at pitch 2, a step of 0.1 s moves
        // it by 0.2.
        v.offset += realSeconds * v.params.pitch;
        if (v.offset < length) continue;
        if (v.params.loop && length > 0.0) {
            // The remainder carries over: in a 2 s loop, offset 2.3 becomes 0.3, and a step longer
            // than several loops still lands inside the clip.
            v.offset = std::fmod(v.offset, length);
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0.0;
        }
    }
}

}  // namespace engine
