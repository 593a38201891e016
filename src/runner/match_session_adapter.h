#pragma once
// The runner's view of the match loader: the five loading steps, the start of play, and what
// the loader knows about the match it made.
#include "config/biom.h"
#include "core/game_mode.h"
#include "match/match_session.h"

/// Loads the game scene when needed and runs the five loading steps for this mode and level.
void LoadMatchThroughSteps(GameMode mode, int level);
/// What the pre-gameplay and gameplay screens do when play begins.
void StartLoadedMatch();
Biom LoadedMatchBiom();
/// Food placed where the camera could see it (outside battle royale this must stay 0).
int LoadedMatchPlacedVisible();
/// Won, eaten, or still running, as the loader sees it.
MatchEnd LoadedMatchEnd();
/// Takes the match down (everything it made is destroyed).
void ShutDownLoadedMatch();
