#pragma once
#include "localisation/k_text_source.h"

namespace KTools {

/// The main text table ("Localization"). Instance() finds it in the active scene, or creates the
/// object "Auto_KLocalizationManager" with it and loads the table.
class KLocalizationManager : public KTextSource {
public:
    static constexpr const char* kTypeName = "KLocalizationManager";
    static constexpr const char* RESOURCE = "Localization";

    KLocalizationManager() { resource = RESOURCE; }

    /// Needs an active scene. Looked up again when the cached one has been destroyed.
    static KLocalizationManager& Instance();
};

}  // namespace KTools
