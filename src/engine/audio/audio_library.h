#pragma once
// The game's clips by name. Synthesized clips are made on first request (or all at once with
// BuildAll at start-up) and kept for the run; code may add its own clips.
#include "engine/audio/audio_clip.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioLibrary {
public:
    /// The clip with this name, or nullptr when there is none.
    static AudioClipPtr Get(std::string_view name);
    /// Whether Get would find the clip (without making it).
    static bool Has(std::string_view name);
    /// Makes every synthesized clip now. Returns the seconds it took.
    static double BuildAll();
    /// Adds or replaces a clip under its own name.
    static void Add(AudioClipPtr clip);
    /// Every name Get knows.
    static std::vector<std::string> Names();
};

}  // namespace engine
