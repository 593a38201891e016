/*
 * Caches clips by name in one process-wide map placed in front of the synthesizer. Get looks in
 * the map first, so an added clip wins over a synthesized one of the same name.
 */
#include "engine/audio/audio_library.h"

#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace engine {

namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Clips() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

}  // namespace

AudioClipPtr AudioLibrary::Get(std::string_view name) {
    auto& clips = Clips();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    AudioClipPtr made = Synthesizer::Make(name);
    // A failed name is not stored, so a clip added under it later is found.
    if (made) clips.emplace(std::string(name), made);
    return made;
}

bool AudioLibrary::Has(std::string_view name) {
    if (Clips().contains(name)) return true;
    const auto& synthesized = Synthesizer::ClipNames();
    return std::find(synthesized.begin(), synthesized.end(), name) != synthesized.end();
}

double AudioLibrary::BuildAll() {
    const auto start = std::chrono::steady_clock::now();
    // Names already in the map are not made again, so a second call costs only the lookups.
    for (const std::string& name : Synthesizer::ClipNames()) Get(name);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AudioLibrary::Add(AudioClipPtr clip) {
    if (!clip) return;
    // std::move is only a cast here; the pointer moves in the assignment, after the key has been
    // read.
    Clips()[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioLibrary::Names() {
    std::vector<std::string> names = Synthesizer::ClipNames();
    for (const auto& [name, clip] : Clips())
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

}  // namespace engine
