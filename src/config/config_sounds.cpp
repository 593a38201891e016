/*
 * Turns clip names from the sound asset into clips while loading, then serves music by biome and
 * effects by name. Read fills the lists and checks them; Init must follow, because GetMapSound
 * looks only in the table that Init builds. Until then every biome gets defaultClip.
 */
#include "config/config_sounds.h"

#include "engine/audio/audio_library.h"

#include <array>

namespace {

// Indexed by Biom value, both when a name becomes a biome and when the duplicate message names
// one, so the order must match that enum.
constexpr std::array<const char*, 7> kBiomNames = {"Undefined", "Farm", "Park", "City", "Xmas", "Beach", "Suburban"};

engine::AudioClipPtr ReadClip(const engine::ConfigReader& r, const char* field, bool required) {
    std::string name;
    if (required)
        r.Required(field, name);
    else
        r.Field(field, name);
    // An empty name gives a null clip without a lookup, so an asset may leave out defaultClip.
    if (name.empty()) return nullptr;
    engine::AudioClipPtr clip = engine::AudioLibrary::Get(name);
    if (!clip) r.Fail(r.FieldPath(field), "unknown audio clip '" + name + "'");
    return clip;
}

}  // namespace

void ConfigSounds::MapSoundInfo::Read(engine::ConfigReader& r) {
    std::string name;
    r.Required("mapType", name);
    mapType = Biom::Undefined;
    bool known = false;
    // Starts at 1 so that "Undefined" is refused like an unknown name.
    for (std::size_t i = 1; i < kBiomNames.size(); ++i)
        if (name == kBiomNames[i]) {
            mapType = static_cast<Biom>(i);
            known = true;
        }
    if (!known) r.Fail(r.FieldPath("mapType"), "'" + name + "' is not Farm, Park, City, Xmas, Beach or Suburban");
    mapMusic = ReadClip(r, "mapMusic", true);
}

void ConfigSounds::Effect::Read(engine::ConfigReader& r) {
    r.Required("name", name);
    clip = ReadClip(r, "clip", true);
    r.Field("volume", volume, 0.0f, 1.0f);
}

void ConfigSounds::Read(engine::ConfigReader& r) {
    defaultClip = ReadClip(r, "defaultClip", false);
    r.Field("biomSoundInfo", biomSoundInfo);
    r.Field("musicVolume", musicVolume, 0.0f, 1.0f);
    r.Field("soundVolume", soundVolume, 0.0f, 1.0f);
    r.Field("effects", effects);
    // Indexing adds a missing biome as false, so its first entry passes and a second one is
    // reported with its position.
    std::map<Biom, bool> seen;
    for (std::size_t i = 0; i < biomSoundInfo.size(); ++i)
        if (seen[biomSoundInfo[i].mapType])
            r.Fail(r.FieldPath("biomSoundInfo") + "[" + std::to_string(i) + "]",
                   std::string("biome ") + kBiomNames[static_cast<std::size_t>(biomSoundInfo[i].mapType)] +
                       " is listed twice");
        else
            seen[biomSoundInfo[i].mapType] = true;
}

void ConfigSounds::Init() {
    m_byBiom.clear();
    for (const MapSoundInfo& info : biomSoundInfo) m_byBiom[info.mapType] = info.mapMusic;
}

engine::AudioClipPtr ConfigSounds::GetMapSound(Biom mapType) const {
    auto it = m_byBiom.find(mapType);
    return it != m_byBiom.end() && it->second ? it->second : defaultClip;
}

// The pointer leads into `effects` and holds only while that vector is unchanged; with duplicate
// names the first wins.
const ConfigSounds::Effect* ConfigSounds::FindEffect(const std::string& name) const {
    for (const Effect& effect : effects)
        if (effect.name == name) return &effect;
    return nullptr;
}
