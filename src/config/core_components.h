#pragma once

/// Registers the scene components of the game core for templates and scenes:
/// ApplicationEventManager, ApplicationPauseManager, ApplicationQuitListener, UniqueKeptObject,
/// PlatformSpecificObject. Safe to call more than once.
void RegisterCoreComponents();
