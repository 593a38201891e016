/*
 * Builds a timeline by editing the record that the tween manager holds for the sequence. The
 * methods that add to it fetch the record through Editable and do nothing without one, so a chain
 * of calls carries on after a refusal. The record's duration is the end at which the Append calls
 * place things, and lastItemStart is the time Join uses. Tweens are handed to the manager's
 * AddToSequence, while callbacks and intervals are written to the record here.
 */
#include "engine/tween/sequence.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine {

namespace {

// Building is allowed only before the sequence starts; a refusal is a programming error.
TweenRecord* Editable(TweenHandle handle, TweenManager** manager) {
    TweenRecord* r = TweenManager::Find(handle, manager);
    if (r && r->started) {
        Log::Warning("Sequence: cannot change a sequence that has started");
        return nullptr;
    }
    return r;
}

}  // namespace

Sequence Sequence::Create() {
    TweenManager* manager = TweenManager::ForActiveScene();
    // Without a manager for the active scene the caller gets a default-constructed Sequence
    // instead of an error.
    if (!manager) return Sequence();
    return Sequence(manager->Create(TweenInterpolation::Sequence, TweenAccessor::Function).first);
}

Sequence Sequence::Create(Scene& scene) {
    return Sequence(scene.Service<TweenManager>().Create(TweenInterpolation::Sequence, TweenAccessor::Function).first);
}

Sequence& Sequence::Append(const Tween& tween) {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Editable(m_handle, &m)) m->AddToSequence(m_handle.index, tween.handle(), r->duration, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Editable(m_handle, &m))
        m->AddToSequence(m_handle.index, tween.handle(), r->lastItemStart, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    TweenManager* m = nullptr;
    if (Editable(m_handle, &m)) m->AddToSequence(m_handle.index, tween.handle(), std::max(0.0f, atSeconds), false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    TweenManager* m = nullptr;
    if (Editable(m_handle, &m)) m->AddToSequence(m_handle.index, tween.handle(), 0.0f, true);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    TweenManager* m = nullptr;
    // InsertCallback looks the record up again by itself; it is needed here only for the current
    // end.
    if (TweenRecord* r = Editable(m_handle, &m)) InsertCallback(r->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Editable(m_handle, &m)) {
        atSeconds = std::max(0.0f, atSeconds);
        // A callback is an item of zero length without a tween slot. It goes to the back of the
        // list whatever its time, so the list is marked unsorted. It also becomes the last item,
        // so a Join after it starts at the callback's time.
        r->items.push_back(SequenceItem{atSeconds, 0.0f, kNoTweenSlot, std::move(callback)});
        r->itemsSorted = false;
        r->lastItemStart = atSeconds;
        r->duration = std::max(r->duration, atSeconds);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = nullptr;
    // Adds no item and leaves lastItemStart alone: with a duration of 0.75, an interval of 0.25
    // makes the next Append start at 1, while a Join still lines up with the previous item.
    if (TweenRecord* r = Editable(m_handle, &m)) r->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Editable(m_handle, &m)) {
        seconds = std::max(0.0f, seconds);
        // Moving all items by the same amount keeps their order, so itemsSorted stays valid.
        // lastItemStart has to move along, or a later Join would miss its item.
        for (SequenceItem& item : r->items) item.start += seconds;
        r->duration += seconds;
        r->lastItemStart += seconds;
    }
    return *this;
}

}  // namespace engine
