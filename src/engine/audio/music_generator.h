#pragma once
// The looping tunes: eight bars per biome, each with its own key, tempo, lead instrument, bass
// line, chord part and drum kit. A melody is built from short motifs over the chord of each bar,
// so it repeats like a song and stays in key. Every note is written modulo the loop's length and
// the echo runs around the loop, so the end flows into the start without a seam.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

/// "music_farm", "music_park", "music_city", "music_xmas", "music_beach", "music_suburban",
/// "music_menu".
const std::vector<std::string>& MusicNames();
/// Mono samples at kSampleRate; empty for an unknown name.
std::vector<float> MakeMusic(std::string_view name);
/// The number of samples MakeMusic(name) gives, known without composing it (0 for an unknown name).
std::size_t MusicLength(std::string_view name);

}  // namespace engine::synth
