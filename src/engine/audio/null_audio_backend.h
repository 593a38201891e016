#pragma once
// The backend with no device. It plays nothing but keeps each voice's state and offset on the
// clock Update gives it (the frame's real step), so a one-shot ends after its length, loops wrap
// and pauses hold, exactly as with a device. Tests inspect its voices and listener.
#include "engine/audio/audio_backend.h"

#include <unordered_map>

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        VoiceState state = VoiceState::Stopped;
        double offset = 0.0;
    };

    const char* name() const override { return "null"; }
    bool isAudible() const override { return false; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetVoiceClip(VoiceId voice, const AudioClipPtr& clip) override;
    void SetVoiceParams(VoiceId voice, const VoiceParams& params) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void SetListenerPose(const Vector3& position, const Vector3& forward, const Vector3& up) override;
    void SetMasterGain(float gain) override { m_masterGain = gain; }
    void Update(double realSeconds) override;

    /// The voice, or nullptr for an unknown id.
    const Voice* Find(VoiceId voice) const;
    std::size_t voiceCount() const { return m_voices.size(); }
    const std::unordered_map<VoiceId, Voice>& voices() const { return m_voices; }
    const Vector3& listenerPosition() const { return m_listenerPosition; }
    const Vector3& listenerForward() const { return m_listenerForward; }
    float masterGain() const { return m_masterGain; }

protected:
    Voice* Get(VoiceId voice);

    std::unordered_map<VoiceId, Voice> m_voices;
    VoiceId m_nextVoice = 1;
    Vector3 m_listenerPosition{0.0f};
    Vector3 m_listenerForward = Vec3::forward;
    Vector3 m_listenerUp = Vec3::up;
    float m_masterGain = 1.0f;
};

}  // namespace engine
