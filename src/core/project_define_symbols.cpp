/*
 * Forwards to the engine's logger switch, passing false to silence it.
 */
#include "core/project_define_symbols.h"

#include "engine/core/log.h"

void ProjectDefineSymbols::DisableRuntimeLogs() { engine::Log::SetEnabled(false); }
