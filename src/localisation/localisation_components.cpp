/*
 * Hands the three localisation component types to the engine in one call; it reads no text table
 * itself.
 */
#include "localisation/localisation_components.h"

#include "engine/assets/prefab.h"
#include "localisation/k_localization_manager.h"
#include "localisation/k_localize_me.h"

namespace KTools {

void RegisterLocalisationComponents() {
    engine::RegisterComponent<KTextSource>();
    engine::RegisterComponent<KLocalizationManager>();
    engine::RegisterComponent<KLocalizeMe>();
}

}  // namespace KTools
