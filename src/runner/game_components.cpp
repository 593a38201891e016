/*
 * Start-up wiring in a single call: each library adds its own component types through its own
 * register function, then the match hooks go in, and last the localisation library is given a way
 * to write into labels. That writer is a callback because the text component belongs to the UI
 * library, and this is where the two are joined.
 */
#include "runner/game_components.h"

#include "bots/bot_components.h"
#include "config/core_components.h"
#include "engine/audio/audio_components.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/render_components.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "localisation/k_localize_me.h"
#include "localisation/localisation_components.h"
#include "match/match_components.h"
#include "movement/movement_components.h"
#include "runner/match_loader_hooks.h"
#include "ui/comic/comic_components.h"
#include "ui/screens/screen_components.h"
#include "world/world_components.h"

void RegisterGameComponents() {
    RegisterCoreComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::ui::RegisterUiComponents();
    KTools::RegisterLocalisationComponents();
    RegisterWorldComponents();
    RegisterMatchComponents();
    RegisterMovementComponents();
    RegisterBotComponents();
    RegisterScreenComponents();
    RegisterComicComponents();
    InstallMatchLoaderHooks();
    // Localised labels are UI texts.
    KTools::KLocalizeMe::SetLabelWriter([](engine::GameObject& object, const std::string& text) {
        // An object without a text component gets false back, so the caller can tell that nothing
        // was written.
        engine::ui::Text* label = object.GetComponent<engine::ui::Text>();
        if (!label) return false;
        label->SetText(text);
        return true;
    });
}
