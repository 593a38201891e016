/*
 * Plays audio clips through OpenAL, and falls back to a silent backend when there is no output.
 * Each voice is an OpenAL source behind an id, while sample data sits in buffers cached by clip
 * serial and shared between voices. Setting a clip uploads it if needed and counts the voice as a
 * user; Update later frees buffers with no users whose clip is gone. StartAudioOutput chooses the
 * backend and hands it to Audio.
 */
#include "backends/openal/openal_backend.h"

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// OpenAL is right-handed with -Z forward; the game is left-handed with +Z forward.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Owns the device and context it is given. The context must already be current, since the
// constructor makes an OpenAL call.
class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context)
        : m_device(device),
          m_context(context),
          m_canTellDisconnect(alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }

    ~OpenAlBackend() override {
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source. The context is released before it is destroyed, and the device is closed last.
        for (auto& [id, voice] : m_voices) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            alDeleteSources(1, &voice.source);
        }
        for (auto& [serial, buffer] : m_buffers) alDeleteBuffers(1, &buffer.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    const char* name() const override { return "openal"; }

    VoiceId CreateVoice() override {
        // Clears any older error, so the check below reports on alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!m_warnedVoices) Log::Warning("audio: the device has no voices left; some sounds are skipped");
            m_warnedVoices = true;
            return 0;
        }
        const VoiceId id = m_nextVoice++;
        Voice& voice = m_voices[id];
        voice.source = source;
        // Forced, because the stored parameters already equal the defaults and a plain comparison
        // would send nothing to the source.
        ApplyParams(voice, VoiceParams{}, true);
        return id;
    }

    void DestroyVoice(VoiceId id) override {
        auto it = m_voices.find(id);
        if (it == m_voices.end()) return;
        alSourceStop(it->second.source);
        alSourcei(it->second.source, AL_BUFFER, 0);
        alDeleteSources(1, &it->second.source);
        Release(it->second);
        m_voices.erase(it);
    }

    // Stops the voice and swaps its clip. With a null or empty clip, or a failed upload, the voice
    // stays without one, and Play then does nothing.
    void SetVoiceClip(VoiceId id, const AudioClipPtr& clip) override {
        Voice* voice = Get(id);
        if (!voice) return;
        alSourceStop(voice->source);
        // Detached before the old buffer loses its user, so that Update can delete that buffer.
        alSourcei(voice->source, AL_BUFFER, 0);
        Release(*voice);
        if (!clip || clip->frameCount() == 0) return;
        Buffer* buffer = Upload(clip);
        if (!buffer) return;
        ++buffer->users;
        voice->clipSerial = clip->serial();
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer->buffer));
    }

    void SetVoiceParams(VoiceId id, const VoiceParams& params) override {
        if (Voice* voice = Get(id)) ApplyParams(*voice, params, false);
    }

    void Play(VoiceId id) override {
        if (Voice* v = Get(id); v && v->clipSerial) alSourcePlay(v->source);
    }
    void Stop(VoiceId id) override {
        if (Voice* v = Get(id)) alSourceStop(v->source);
    }
    void Pause(VoiceId id) override {
        // An unknown id reports Stopped, so Get cannot return null past this test.
        if (State(id) == VoiceState::Playing) alSourcePause(Get(id)->source);
    }
    void Resume(VoiceId id) override {
        if (State(id) == VoiceState::Paused) alSourcePlay(Get(id)->source);
    }

    VoiceState State(VoiceId id) const override {
        auto it = m_voices.find(id);
        if (it == m_voices.end()) return VoiceState::Stopped;
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return VoiceState::Playing;
        if (state == AL_PAUSED) return VoiceState::Paused;
        // Covers sources that have not been played yet as well as finished ones.
        return VoiceState::Stopped;
    }

    float Offset(VoiceId id) const override {
        auto it = m_voices.find(id);
        if (it == m_voices.end()) return 0.0f;
        ALfloat seconds = 0.0f;
        alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void SetOffset(VoiceId id, float seconds) override {
        if (Voice* v = Get(id); v && v->clipSerial) alSourcef(v->source, AL_SEC_OFFSET, std::max(seconds, 0.0f));
    }

    void SetListenerPose(const Vector3& position, const Vector3& forward, const Vector3& up) override {
        ALfloat p[3];
        ToAl(position, p);
        alListenerfv(AL_POSITION, p);
        ALfloat orientation[6];
        // OpenAL takes six floats, forward first and then up.
        ToAl(forward, orientation);
        ToAl(up, orientation + 3);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

    bool isAudible() const override { return !m_lost; }

    void Update(double realSeconds) override {
        CheckConnected(realSeconds);
        // Buffers of clips that nobody holds and no voice plays are freed.
        for (auto it = m_buffers.begin(); it != m_buffers.end();) {
            // Both conditions matter: a voice may still play a clip that its owner has dropped,
            // and a clip still held may be played again without a new upload.
            if (it->second.users == 0 && it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = m_buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    // A device unplugged (or its sound server gone) leaves OpenAL quietly playing into nothing:
    // every call still succeeds. It is asked about once a second and said once in the log; the
    // game carries on silent.
    void CheckConnected(double realSeconds) {
        if (m_lost || !m_canTellDisconnect) return;
        m_sinceCheck += realSeconds;
        // Adds up frame times, so at 60 updates a second the device is asked about every 60th
        // call.
        if (m_sinceCheck < 1.0) return;
        m_sinceCheck = 0.0;
        ALCint connected = 1;
        alcGetIntegerv(m_device, ALC_CONNECTED, 1, &connected);
        if (connected) return;
        m_lost = true;
        Log::Warning("audio: the sound device was lost; the game goes on without sound");
    }

    struct Voice {
        ALuint source = 0;
        // Key of the attached buffer in m_buffers. Zero means no clip, so real serials must not be
        // zero.
        std::uint64_t clipSerial = 0;
        VoiceParams params;
    };
    struct Buffer {
        ALuint buffer = 0;
        // Weak, so the cache does not keep a clip alive; its expiry tells Update that the clip is
        // gone.
        std::weak_ptr<const AudioClip> clip;
        int users = 0;
    };

    Voice* Get(VoiceId id) {
        auto it = m_voices.find(id);
        return it == m_voices.end() ? nullptr : &it->second;
    }

    void Release(Voice& voice) {
        if (!voice.clipSerial) return;
        // The buffer is not deleted here even at zero users; that is left to Update.
        if (auto it = m_buffers.find(voice.clipSerial); it != m_buffers.end()) --it->second.users;
        voice.clipSerial = 0;
    }

    // Returns the cached buffer or converts and uploads the samples. The pointer stays valid until
    // Update erases the entry. The new entry has no users yet; SetVoiceClip adds them.
    Buffer* Upload(const AudioClipPtr& clip) {
        if (auto it = m_buffers.find(clip->serial()); it != m_buffers.end()) return &it->second;
        std::vector<std::int16_t> pcm(clip->samples().size());
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            const float s = clip->samples()[i];
            // Clamping comes before scaling so that loud samples do not wrap around in 16 bits:
            // 1.5 becomes 32767 and 0.5 becomes 16384. NaN and infinity become silence.
            pcm[i] =
                static_cast<std::int16_t>(std::lround(std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) * 32767.0f : 0.0f));
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            // Nothing was cached, so the next attempt to set this clip tries the upload again.
            Log::Warning("audio: could not load clip '{}' into the device", clip->name());
            alDeleteBuffers(1, &buffer);
            return nullptr;
        }
        Buffer& entry = m_buffers[clip->serial()];
        entry.buffer = buffer;
        entry.clip = clip;
        return &entry;
    }

    // Sends just the values that differ from the last ones sent, or all of them when forced.
    void ApplyParams(Voice& voice, const VoiceParams& p, bool force) {
        const VoiceParams& old = voice.params;
        const ALuint s = voice.source;
        if (force || p.gain != old.gain) alSourcef(s, AL_GAIN, p.gain);
        if (force || p.pitch != old.pitch) alSourcef(s, AL_PITCH, p.pitch);
        if (force || p.loop != old.loop) alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        if (force || p.spatial != old.spatial) {
            // A flat sound sits on the listener and does not fade.
            alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
            alSourcef(s, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
        }
        // A change of spatial also rewrites the position, since a flat voice needs (0, 0, 0)
        // relative to the listener and a spatial one its place in the world.
        if (force || p.position != old.position || p.spatial != old.spatial) {
            ALfloat at[3] = {0.0f, 0.0f, 0.0f};
            if (p.spatial) ToAl(p.position, at);
            alSourcefv(s, AL_POSITION, at);
        }
        if (force || p.minDistance != old.minDistance)
            alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
        if (force || p.maxDistance != old.maxDistance) alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, 0.01f));
        // Must stay last: old refers to this same object, so an earlier assignment would make the
        // comparisons find no change.
        voice.params = p;
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_canTellDisconnect;
    bool m_lost = false;
    double m_sinceCheck = 0.0;
    std::unordered_map<VoiceId, Voice> m_voices;
    std::unordered_map<std::uint64_t, Buffer> m_buffers;
    // Starts at 1 because CreateVoice returns 0 for failure.
    VoiceId m_nextVoice = 1;
    bool m_warnedVoices = false;
};

bool g_reportedNoDevice = false;

void ReportNoDevice(const char* why) {
    // Repeated attempts to open a device log one warning per process.
    if (g_reportedNoDevice) return;
    g_reportedNoDevice = true;
    Log::Warning("audio: {}; sound is off", why);
}

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenAlBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        ReportNoDevice("no sound device (alcOpenDevice failed)");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context is made current here because the backend's constructor relies on it. On failure
    // the context, if any, is destroyed before its device is closed.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        ReportNoDevice("the sound device gave no context");
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

namespace {
// Without a sound card or a sound server, opening a device only fills the terminal with the
// sound libraries' own complaints; skip it.
bool SoundOutputMayExist() {
    // Passing an error code makes the exists checks report failure as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec) || std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
}
}  // namespace

// Installs a backend in either case, so the game can use Audio without testing for sound. The
// result tells whether the OpenAL backend was created.
bool StartAudioOutput(bool headless) {
    if (headless || !SoundOutputMayExist()) {
        if (!headless) Log::Warning("audio: no sound card or sound server found; sound is off");
        // Set before a device is opened, so OpenAL Soft would pick its silent driver should
        // anything open one later.
        setenv("ALSOFT_DRIVERS", "null", 1);
        Audio::UseBackend(std::make_unique<NullAudioBackend>());
        return false;
    }
    std::unique_ptr<AudioBackend> backend = CreateOpenAlBackend();
    const bool audible = backend != nullptr;
    Audio::UseBackend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>());
    return audible;
}

}  // namespace engine
