#pragma once
// Control of tweens by identifier, over every live scene. An object identifier also matches
// the tweens whose target is that object, so Kill(transform) stops a transform's DO* tweens.
// Only top-level tweens are seen (a tween inside a sequence goes with its sequence).
#include "engine/tween/tween_id.h"

namespace engine {

class Tweens {
public:
    /// Kills the matching tweens, first bringing each to its end (OnComplete) when complete.
    /// Returns how many were killed.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);
    /// Brings the matching tweens to their end (they are removed unless auto-kill is off).
    static int Complete(const TweenId& id);
    /// A matching tween is active and not complete (and, if asked, not paused).
    static bool IsTweening(const TweenId& id, bool alsoCheckIfPlaying = false);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    /// Top-level tweens that are active, not paused and not complete.
    static int PlayingCount();
    /// Top-level tweens that are active.
    static int ActiveCount();
};

}  // namespace engine
