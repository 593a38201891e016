/*
 * Mutes world sources from two inputs: the sounds switch, which arrives through OnMuteSound, and
 * selfMute, which follows TimeUtility's stop and play events. ManageMute joins the two and sets
 * the sources. A change of the switch applies at once, while a change of game time waits a frame
 * through ApplyNextFrame. Start makes the first subscriptions, OnDisable drops them, and OnEnable
 * renews them once Start has run.
 */
#include "audio/sound_module.h"

#include "audio/audio_manager.h"
#include "audio/sound_variation.h"
#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

// The search runs once, so sources added to the children later are not governed. Cached sources
// that have since been destroyed are left out of the result.
std::vector<engine::AudioSource*> SoundModule::Sources() {
    if (!m_cachedReady) {
        m_cachedReady = true;
        for (engine::AudioSource* source : gameObject().GetComponentsInChildren<engine::AudioSource>(true))
            m_cached.emplace_back(source);
    }
    std::vector<engine::AudioSource*> live;
    for (const auto& ref : m_cached)
        if (engine::AudioSource* source = ref.Get()) live.push_back(source);
    return live;
}

// Callers pass only the switch; selfMute is added here. With the switch off but time stopped, the
// sources therefore stay muted.
void SoundModule::ManageMute(bool isMuted) {
    m_silenced = isMuted || selfMute;
    for (engine::AudioSource* source : Sources()) source->mute = m_silenced;
}

bool SoundModule::IsSilenced() const { return m_silenced; }

void SoundModule::Subscribe() {
    engine::Ref<SoundModule> self(this);
    if (AudioManager* manager = AudioManager::Instance())
        m_onMute = manager->OnMuteSound.Subscribe([self](bool muted) {
            if (self) self->ManageMute(muted);
        });
    m_onStop = TimeUtility::OnStop().Subscribe([self] {
        if (!self) return;
        self->selfMute = true;
        self->ApplyNextFrame();
    });
    m_onPlay = TimeUtility::OnPlay().Subscribe([self] {
        if (!self) return;
        self->selfMute = false;
        self->ApplyNextFrame();
    });
}

void SoundModule::Start() {
    m_started = true;
    // The stop event may have been raised before this module was listening, so the state is read
    // from the time scale.
    selfMute = engine::Time::timeScale() == 0.0f;
    // Until the first apply, silence is the safe guess when game time stands still.
    ManageMute(selfMute);
    Subscribe();
    ApplyNextFrame();
}

void SoundModule::OnEnable() {
    // Enabled again after a disable (a pig body swapped back in): listen again, or it would stay
    // deaf to the switches for the rest of its life.
    if (!m_started) return;
    // Stop and play events were missed while disabled, so selfMute is worked out afresh.
    selfMute = engine::Time::timeScale() == 0.0f;
    Subscribe();
    ApplyNextFrame();
}

void SoundModule::OnDisable() {
    m_onMute.Reset();
    m_onStop.Reset();
    m_onPlay.Reset();
    StopRoutine(m_apply);
}

// Dropping the pending routine first keeps at most one waiting, so a stop and a play in the same
// frame end in a single apply with the latest selfMute.
void SoundModule::ApplyNextFrame() {
    StopRoutine(m_apply);
    if (isActiveAndEnabled()) m_apply = StartRoutine(ApplyLater());
}

engine::Routine SoundModule::ApplyLater() {
    co_await engine::NextFrame{};
    // The switch is read after the wait, so the value current by then is used. With no manager,
    // only selfMute can silence the sources.
    AudioManager* manager = AudioManager::Instance();
    ManageMute(manager && manager->MuteSounds());
}

// The base ManageMute calls this override, so only the listed sources are muted, not every source
// on the children.
std::vector<engine::AudioSource*> ObjectSound::Sources() {
    std::vector<engine::AudioSource*> live;
    for (const auto& ref : sources)
        if (engine::AudioSource* source = ref.Get()) live.push_back(source);
    return live;
}

// The base call sets the mute flags, then sources are paused or started. Lifting the silence
// starts every listed source that is not playing, including one that had finished on its own.
void ObjectSound::ManageMute(bool isMuted) {
    SoundModule::ManageMute(isMuted);
    const bool silent = isMuted || selfMute;
    for (engine::AudioSource* source : Sources()) {
        if (silent) {
            source->Pause();
            continue;
        }
        // A source it paused goes on where it was; an idle one starts.
        source->UnPause();
        if (!source->isPlaying()) source->Play();
    }
}

void ObjectSound::PlayRandom() {
    // Keeps SoundVariation from being asked to choose among zero entries; its result indexes the
    // list unchecked, so it must lie in 0..size-1.
    if (sources.empty()) return;
    const int index = SoundVariation(static_cast<int>(sources.size()));
    if (engine::AudioSource* source = sources[static_cast<std::size_t>(index)].Get()) source->Play();
}

void ObjectSound::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.ReferenceList(r, "sources", sources);
}
