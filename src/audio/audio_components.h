#pragma once

/// Registers AgentSound and AudioComponent for templates. Safe to call more than once.
void RegisterAudioComponents();
