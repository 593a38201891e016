#pragma once
// The effects the screens and the match play on the sound channel, by their name in
// "Data/ConfigSounds" (click, countdown, countdown_go, win, lose, chest, pig_eaten,
// player_eaten): the clip and its volume are the designers'.
#include <string>

namespace GameSounds {

/// Plays the named effect once (nothing when the table lacks it or sounds cannot be played).
void Play(const std::string& name);

}  // namespace GameSounds
