/*
 * Polls pointer button 0 on each Update, giving the player movement control at a press and ending
 * it at a release.
 */
#include "runner/match_touch_area.h"

#include "engine/input/input.h"
#include "movement/player_movement.h"

void MatchTouchArea::Update() {
    PlayerMovement* movement = PlayerMovement::Find(false);
    if (!movement) return;
    if (engine::Input::GetMouseButtonDown(0)) movement->SetIsControlled(true);
    if (engine::Input::GetMouseButtonUp(0)) movement->SetIsControlled(false);
}
