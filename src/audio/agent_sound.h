#pragma once
// The sounds of a pig (eat, coin, clone, hit, booster), played from sources on its body and kept
// silent by SoundModule while sounds are muted or game time is stopped.
//
// A pig template may list its setups; one without makes a source per sound with the clip of the
// same name ("eat", "coin", ...). Bites overlap but are thinned (a pig swallowing a flower bed in
// one frame gives a few bites, not forty), so a feast never piles up past full scale.
#include "audio/sound_module.h"

#include <array>
#include <vector>

class AgentSound : public SoundModule {
public:
    static constexpr const char* kTypeName = "AgentSound";

    enum class Sound : int { Eat = 0, Coin = 1, Clone = 2, Hit = 3, Booster = 4 };
    static constexpr int SOUND_COUNT = 5;
    /// One pig never sounds more than this many one-shots at once (bites, coins, boosters...).
    static constexpr std::size_t MAX_VOICES = 3;

    struct Setup {
        Sound sound = Sound::Eat;
        std::vector<engine::Ref<engine::AudioSource>> audioSources;
    };

    std::vector<Setup> setups;
    /// Default sources are placed in the world (bots: fainter far away) instead of flat.
    bool spatial = false;
    /// Scales the volume of the default sources (bots are quieter than the player).
    float volumeScale = 1.0f;

    /// Plays one uniformly chosen source of the first setup with this sound.
    void Play(Sound sound);
    /// A bite of something of `foodMass` by a pig of `eaterMass`: the bigger the bite, the higher.
    void PlayBite(int foodMass, int eaterMass);
    /// Makes the sources world sounds (fainter far from the listener) at this volume scale: a
    /// rival's bites are heard around it, under the player's.
    void PlaceInWorld(float scale);
    int PlayedCount(Sound sound) const { return m_played[static_cast<std::size_t>(sound)]; }

    void Awake() override;
    /// "setups": [{"sound": "Eat" | 0.., "audioSources": [paths]}], "spatial", "volumeScale".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    std::vector<engine::AudioSource*> Sources() override;

private:
    void PlayAt(Sound sound, float pitch);
    std::size_t VoicesPlaying();
    void MakeDefaultSetups();

    std::array<int, SOUND_COUNT> m_played{};
    std::array<double, SOUND_COUNT> m_lastPlayed{-1.0, -1.0, -1.0, -1.0, -1.0};
};

/// The pitch of a bite: the cube root of the mass ratio (a size ratio, 0..1) stepped up a major
/// pentatonic scale over an octave, from 0.85 for a crumb to 1.7 for a pig nearly one's own size.
float BitePitch(int foodMass, int eaterMass);
