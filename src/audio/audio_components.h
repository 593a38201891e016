#pragma once

/// Registers the audio components (AgentSound, AudioComponent, ObjectSound, HitSound, ...) for
/// templates. Safe to call more than once.
void RegisterAudioComponents();
