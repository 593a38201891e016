/*
 * Turns a pig's sound events into one-shots on its audio sources while holding back floods of
 * them. Load can fill the setups from a template; if they are still empty at Awake, a source per
 * sound is built from the default table. Play and PlayBite both end in PlayAt, which counts the
 * request and then puts it through the limits on silence, interval, overlap and voices. Spatial
 * pigs also draw on one budget of starts that they share.
 */
#include "audio/agent_sound.h"

#include "audio/sound_variation.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

struct DefaultSound {
    const char* clip;
    float volume;
    // Shortest real time between two starts of this sound on one pig, and how many may overlap.
    double minInterval;
    std::size_t maxOverlap;
};

// Indexed by the value of AgentSound::Sound, so the rows have to keep the enum's order. The
// interval and overlap limits also hold for setups listed by a template.
constexpr DefaultSound kDefaults[AgentSound::SOUND_COUNT] = {
    {"eat", 0.32f, 0.06, 2},
    {"coin", 0.3f, 0.05, 2},
    {"clone", 0.5f, 0.2, 1},
    {"hit", 0.45f, 0.3, 1},
    {"booster", 0.45f, 0.2, 1},
};

// Load casts a name's position to Sound, so this order has to match the enum as well.
constexpr const char* kSoundNames[AgentSound::SOUND_COUNT] = {"Eat", "Coin", "Clone", "Hit", "Booster"};

// Rivals share one budget of sound starts, so a crowd of bots feasting around the player adds up
// to a murmur under the player's own bites instead of a wall of sound.
constexpr double kWorldWindow = 0.2;
constexpr std::size_t kWorldStartsPerWindow = 3;

bool WorldSoundsAllowStart(double now) {
    static std::deque<double> recent;
    while (!recent.empty() && (now - recent.front() >= kWorldWindow || now < recent.front())) recent.pop_front();
    if (recent.size() >= kWorldStartsPerWindow) return false;
    recent.push_back(now);
    return true;
}

}  // namespace

// Food of 20 for an eater of 100 gives a ratio of 0.2, a cube root of about 0.58 and step 3, which
// is 7 semitones or a pitch of about 1.27. A ratio of 1 would give step 6, one past the table,
// hence the cap at 5. An eater mass of 0 or less gives the lowest pitch.
float BitePitch(int foodMass, int eaterMass) {
    static constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12};
    const float ratio = eaterMass > 0 ? std::clamp(static_cast<float>(std::max(foodMass, 0)) / eaterMass, 0.0f, 1.0f) : 0.0f;
    const float size = std::cbrt(ratio);
    const int step = std::min(static_cast<int>(size * 6.0f), 5);
    return 0.85f * std::exp2(static_cast<float>(kPentatonic[step]) / 12.0f);
}

// Reads spatial and volumeScale once; writing those fields later does not reach the sources, but
// PlaceInWorld does.
void AgentSound::MakeDefaultSetups() {
    engine::GameObject& holder = scene().CreateGameObject("Auto_AgentSounds");
    holder.transform().SetParent(&transform(), false);
    for (int i = 0; i < SOUND_COUNT; ++i) {
        auto& source = holder.AddComponent<engine::AudioSource>();
        source.clip = engine::AudioLibrary::Get(kDefaults[i].clip);
        source.volume = kDefaults[i].volume * std::clamp(volumeScale, 0.0f, 1.0f);
        source.playOnAwake = false;
        source.spatialBlend = spatial ? 1.0f : 0.0f;
        // Heard at full volume across the screen around the camera, fading beyond.
        source.minDistance = 60.0f;
        source.maxDistance = 600.0f;
        setups.push_back(Setup{static_cast<Sound>(i), {engine::Ref<engine::AudioSource>(&source)}});
    }
}

// Works before or after Awake: the fields serve sources still to be made, the loop those that
// exist. Template sources also get the default volume times the scale, so Eat at 0.5 plays at
// 0.16.
void AgentSound::PlaceInWorld(float scale) {
    spatial = true;
    volumeScale = std::clamp(scale, 0.0f, 1.0f);
    for (const Setup& setup : setups)
        for (const auto& ref : setup.audioSources)
            if (engine::AudioSource* source = ref.Get()) {
                source->spatialBlend = 1.0f;
                source->volume = kDefaults[static_cast<std::size_t>(setup.sound)].volume * volumeScale;
            }
}

// Defaults are all or nothing: a template that lists only Eat gets no source for the other sounds.
void AgentSound::Awake() {
    if (setups.empty()) MakeDefaultSetups();
}

std::vector<engine::AudioSource*> AgentSound::Sources() {
    std::vector<engine::AudioSource*> all;
    for (const Setup& setup : setups)
        for (const auto& ref : setup.audioSources)
            if (engine::AudioSource* source = ref.Get()) all.push_back(source);
    return all;
}

std::size_t AgentSound::VoicesPlaying() {
    std::size_t playing = 0;
    for (engine::AudioSource* source : Sources()) playing += source->activeOneShotCount();
    return playing;
}

void AgentSound::Play(Sound sound) { PlayAt(sound, 1.0f); }

void AgentSound::PlayBite(int foodMass, int eaterMass) { PlayAt(Sound::Eat, BitePitch(foodMass, eaterMass)); }

void AgentSound::PlayAt(Sound sound, float pitch) {
    const auto index = static_cast<std::size_t>(sound);
    if (index >= m_played.size()) return;
    // Counted ahead of the limits, so PlayedCount tells how often a sound was asked for, not how
    // often it was heard.
    ++m_played[index];
    if (IsSilenced()) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // A negative time means not yet started. Refused requests leave the time alone, so a steady
    // stream of bites still sounds at intervals.
    if (m_lastPlayed[index] >= 0.0 && now - m_lastPlayed[index] < kDefaults[index].minInterval) return;
    auto setup = std::find_if(setups.begin(), setups.end(), [sound](const Setup& s) { return s.sound == sound; });
    if (setup == setups.end() || setup->audioSources.empty()) return;
    const int pick = SoundVariation(static_cast<int>(setup->audioSources.size()));
    engine::AudioSource* source = setup->audioSources[static_cast<std::size_t>(pick)].Get();
    // The overlap is counted on the picked source alone, the voices below over the whole pig.
    if (!source || !source->clip || source->activeOneShotCount() >= kDefaults[index].maxOverlap) return;
    if (VoicesPlaying() >= MAX_VOICES) return;
    // Comes last because it books a slot, which a later refusal would waste for the other pigs.
    if (spatial && !WorldSoundsAllowStart(now)) return;
    m_lastPlayed[index] = now;
    source->PlayOneShot(source->clip, 1.0f, pitch);
}

void AgentSound::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("spatial", spatial);
    r.Field("volumeScale", volumeScale, 0.0f, 1.0f);
    if (!r.Has("setups")) return;
    const auto& list = r.node().at("setups");
    if (!list.is_array()) r.Fail(r.FieldPath("setups"), "expected an array");
    // Replaces the whole list and sizes it once, so the audioSources vectors passed to ctx do not
    // move during the loop.
    setups.assign(list.size(), Setup{});
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::ConfigReader item(list[i], r.file(), r.FieldPath("setups") + "[" + std::to_string(i) + "]");
        std::string name;
        item.Field("sound", name);
        const auto* found = std::find(std::begin(kSoundNames), std::end(kSoundNames), name);
        if (found == std::end(kSoundNames))
            item.Fail(item.FieldPath("sound"), "expected Eat, Coin, Clone, Hit or Booster");
        setups[i].sound = static_cast<Sound>(found - std::begin(kSoundNames));
        ctx.ReferenceList(item, "audioSources", setups[i].audioSources);
    }
}
