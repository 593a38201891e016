#pragma once
// Makes every sound of the game from code at start-up: no sample files. The effects (eat, coin,
// booster, clone, hit, click, chest, win, lose, countdown, countdown_go, pig_eaten,
// player_eaten) and one looping tune per
// biome (music_farm, music_park, music_city, music_xmas, music_beach, music_suburban) and for the
// menus (music_menu). Each clip is mono 44.1 kHz float, peak 0.8; effects start and end at
// silence, music loops seamlessly. The same name always gives the same samples. A clip's length
// is known at once; its samples are rendered the first time they are asked for.
#include "engine/audio/audio_clip.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Synthesizer {
public:
    /// Every clip name, effects first, then music.
    static const std::vector<std::string>& ClipNames();
    static bool IsMusic(std::string_view name);
    /// Makes the named clip; nullptr for a name it does not know.
    static AudioClipPtr Make(std::string_view name);
};

}  // namespace engine
