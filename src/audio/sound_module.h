#pragma once
// Sounds of things in the world (pigs, objects), played from sources on those things. A module
// keeps its sources silent while the sounds switch is on or while game time is stopped (pause,
// result screens), and lets them sound again when both are off.
//
// SoundModule uses every source on its object and the children; ObjectSound an explicit list,
// which it also pauses and resumes (a looping engine hum starts when heard, stops when not);
// AgentSound (agent_sound.h) the sources of its setups.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <vector>

namespace engine {
class AudioSource;
class ConfigReader;
class TemplateContext;
}  // namespace engine

class SoundModule : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SoundModule";

    /// Game time is stopped.
    bool selfMute = false;

    /// Mutes every source when `isMuted` or `selfMute`, else unmutes them.
    virtual void ManageMute(bool isMuted);
    /// Whether the module's sources are silenced now.
    bool IsSilenced() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The sources this module governs (cached on first use).
    virtual std::vector<engine::AudioSource*> Sources();
    /// The current sounds switch, applied a frame later (after the change has settled).
    void ApplyNextFrame();

private:
    void Subscribe();
    engine::Routine ApplyLater();

    std::vector<engine::Ref<engine::AudioSource>> m_cached;
    bool m_cachedReady = false;
    bool m_started = false;
    bool m_silenced = false;
    engine::RoutineId m_apply{};
    engine::Subscription m_onMute, m_onStop, m_onPlay;
};

class ObjectSound : public SoundModule {
public:
    static constexpr const char* kTypeName = "ObjectSound";

    std::vector<engine::Ref<engine::AudioSource>> sources;

    void ManageMute(bool isMuted) override;
    /// Plays one uniformly chosen source (nothing for an empty entry or list).
    void PlayRandom();

    /// "sources": paths to AudioSource components.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    std::vector<engine::AudioSource*> Sources() override;
};
