/*
 * Registers the five component types with the engine in one place; a further core component needs
 * its include above and its own call in this list.
 */
#include "config/core_components.h"

#include "config/application_quit_listener.h"
#include "core/application_event_manager.h"
#include "core/application_pause_manager.h"
#include "core/platform_specific_object.h"
#include "core/unique_kept_object.h"
#include "engine/assets/prefab.h"

void RegisterCoreComponents() {
    engine::RegisterComponent<ApplicationEventManager>();
    engine::RegisterComponent<ApplicationPauseManager>();
    engine::RegisterComponent<ApplicationQuitListener>();
    engine::RegisterComponent<UniqueKeptObject>();
    engine::RegisterComponent<PlatformSpecificObject>();
}
