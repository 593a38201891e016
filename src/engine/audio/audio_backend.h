#pragma once
// The sound output, as the engine sees it: voices (one playing clip each, the sources of OpenAL)
// and one listener. AudioSource and AudioListener drive it; the game never talks to it directly.
//
// Backends: NullAudioBackend (no device; it keeps play state and offsets on the clock it is
// given, so playback behaves the same headless and in tests) and the OpenAL Soft backend in
// backends/openal. Coordinates are the game's (left-handed, +Z forward); a backend converts.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

#include <cstdint>

namespace engine {

/// A backend's voice; 0 is no voice.
using VoiceId = std::uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

/// Everything about a voice that may change every frame.
struct VoiceParams {
    /// Linear gain, 0 (silent) to 1.
    float gain = 1.0f;
    /// Playback rate; 1 is the clip's own pitch. Always > 0.
    float pitch = 1.0f;
    bool loop = false;
    /// False: heard as a flat 2D sound, wherever the listener is.
    bool spatial = false;
    Vector3 position{0.0f};
    /// Distance attenuation of spatial voices: full volume within minDistance, no further fall-off
    /// past maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    /// True when sound actually reaches a device.
    virtual bool isAudible() const = 0;

    /// A new stopped voice, or 0 when the backend has none left (the sound is then skipped).
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Stops the voice and gives it this clip (nullptr: none). The backend keeps the clip alive
    /// while a voice holds it.
    virtual void SetVoiceClip(VoiceId voice, const AudioClipPtr& clip) = 0;
    virtual void SetVoiceParams(VoiceId voice, const VoiceParams& params) = 0;
    /// Plays from the start (a voice without a clip stays stopped).
    virtual void Play(VoiceId voice) = 0;
    /// Stops and rewinds.
    virtual void Stop(VoiceId voice) = 0;
    /// Pauses a playing voice; nothing otherwise.
    virtual void Pause(VoiceId voice) = 0;
    /// Resumes a paused voice; nothing otherwise.
    virtual void Resume(VoiceId voice) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    /// Playback position in seconds of the clip (0 when stopped).
    virtual float Offset(VoiceId voice) const = 0;
    virtual void SetOffset(VoiceId voice, float seconds) = 0;

    /// The listener's pose: position and its forward and up directions.
    virtual void SetListenerPose(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
    /// The master volume, 0 to 1.
    virtual void SetMasterGain(float gain) = 0;

    /// Once a frame with the real seconds since the last call (the null backend's clock; the
    /// OpenAL backend frees buffers of clips nobody holds any more).
    virtual void Update(double realSeconds) = 0;
};

}  // namespace engine
