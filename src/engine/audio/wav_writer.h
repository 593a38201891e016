#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening to what the synthesizer makes.
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <string>

namespace engine {

/// Writes `clip` to `path` (samples clamped to [-1, 1]). Returns false and sets `error` (naming
/// the file) when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
