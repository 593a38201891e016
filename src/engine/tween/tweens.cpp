/*
 * Fans each call out to the tween managers through Sum and adds up the counts they return. Nothing
 * is stored here, so a result reflects the managers as the loop meets them. The calls that take an
 * id return 0 or false for an empty one before any manager is asked.
 */
#include "engine/tween/tweens.h"

#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// Index loops: a callback run by Kill may open a scene and so grow the list of managers.
template <class F>
int Sum(F f) {
    int n = 0;
    for (std::size_t i = 0; i < TweenManager::ManagerSlots(); ++i)
        if (TweenManager* m = TweenManager::ManagerAt(i)) n += f(*m);
    return n;
}

}  // namespace

int Tweens::Kill(const TweenId& id, bool complete) {
    if (id.empty()) return 0;
    return Sum([&](TweenManager& m) { return m.KillMatching(id, complete, false); });
}

int Tweens::KillAll(bool complete) {
    // The id can be empty because the all flag, false in Kill, is set here.
    return Sum([&](TweenManager& m) { return m.KillMatching(TweenId(), complete, true); });
}

int Tweens::Complete(const TweenId& id) {
    if (id.empty()) return 0;
    return Sum([&](TweenManager& m) { return m.CompleteMatching(id); });
}

bool Tweens::IsTweening(const TweenId& id, bool alsoCheckIfPlaying) {
    if (id.empty()) return false;
    // Each manager adds 1 or 0, so matches in two scenes sum to 2 and still read as true.
    return Sum([&](TweenManager& m) { return m.AnyMatching(id, alsoCheckIfPlaying) ? 1 : 0; }) > 0;
}

int Tweens::Pause(const TweenId& id) {
    if (id.empty()) return 0;
    return Sum([&](TweenManager& m) { return m.SetPausedMatching(id, true); });
}

int Tweens::Play(const TweenId& id) {
    if (id.empty()) return 0;
    return Sum([&](TweenManager& m) { return m.SetPausedMatching(id, false); });
}

int Tweens::PlayingCount() {
    return Sum([&](TweenManager& m) { return m.playingCount(); });
}

int Tweens::ActiveCount() {
    return Sum([&](TweenManager& m) { return m.activeCount(); });
}

}  // namespace engine
