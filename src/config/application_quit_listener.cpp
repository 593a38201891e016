/*
 * Forwards the engine's quit callback to StaticData and keeps no state.
 */
#include "config/application_quit_listener.h"

#include "config/static_data.h"

void ApplicationQuitListener::OnApplicationQuit() { StaticData::ClearStaticData(); }
