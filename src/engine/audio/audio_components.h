#pragma once

namespace engine {

/// Makes AudioSource and AudioListener available to templates. Safe to call more than once.
void RegisterAudioComponents();

}  // namespace engine
