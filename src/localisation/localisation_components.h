#pragma once

namespace KTools {

/// Makes KTextSource, KLocalizationManager and KLocalizeMe available to templates. Call once at
/// start-up, before templates that use them are instantiated.
void RegisterLocalisationComponents();

}  // namespace KTools
