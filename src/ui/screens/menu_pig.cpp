/*
 * Turns the current Classic level index and the applied skin into a request to the Renderings
 * singleton, with index 0 standing in for a config that is absent.
 */
#include "ui/screens/menu_pig.h"

#include "config/config_levels.h"
#include "config/config_skins.h"
#include "config/static_data.h"

namespace MenuPig {

std::int32_t CurrentLevelIndex() {
    const auto levels = StaticData::Levels();
    return levels ? levels->CurrentIndex() : 0;
}

std::int32_t AppliedSkin() {
    const auto skins = StaticData::Skins();
    return skins ? skins->AppliedItemIndex() : 0;
}

void Show(std::int32_t stage, std::int32_t skin, Renderings::State state, bool needAnim) {
    // Without an instance the request is dropped, not kept for later.
    if (Renderings* renderings = Renderings::Instance()) renderings->ShowSwine(stage, skin, state, needAnim);
}

void ShowMenuDefault(bool needAnim) { Show(CurrentLevelIndex(), AppliedSkin(), Renderings::State::Walk, needAnim); }

}  // namespace MenuPig
