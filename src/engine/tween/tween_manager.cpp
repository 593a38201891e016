/*
 * Stores a scene's tweens in reusable slots and advances them in the Animation phase. Update gives
 * each running top-level tween its new time through Goto, which captures the start value once the
 * delay is over, turns the time into a loop and a fraction, writes the value through Apply and
 * Set, then fires the callbacks. A sequence moves its timeline instead and calls Goto on its
 * children. Callbacks can re-enter the manager, so Goto checks alive and gotoSerial again after
 * running one, and killed slots stay untouched until Collect runs with no Update in progress.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Slot 0 stays empty so a default TweenHandle never resolves.
std::vector<TweenManager*>& Registry() {
    // Positions in this vector are the manager ids kept in handles, so entries are set to null but
    // not erased.
    static std::vector<TweenManager*> managers(1, nullptr);
    return managers;
}

// Generations are unique over all managers, so a handle can never resolve in a manager that
// was made later at the same address.
std::uint64_t g_nextGeneration = 0;

constexpr double kForever = std::numeric_limits<double>::infinity();

// End of the tween on its own clock, delay included: delay 1, duration 0.5 and 3 loops give 2.5.
// With a zero duration the loops don't count, not even infinite ones, so such a tween ends as soon
// as its delay does.
double FullDuration(const TweenRecord& r) {
    if (r.duration <= 0.0f) return r.delay;
    if (r.loops < 0) return kForever;
    return r.delay + double(r.duration) * r.loops;
}

// Loops count from 0, so under Yoyo the odd ones (the second, the fourth) run backwards.
bool Backward(const TweenRecord& r, int loop) { return r.loopType == LoopType::Yoyo && (loop & 1) != 0; }

// A curve takes precedence over the ease. t from 0 to 1 is mapped onto the curve's own key times:
// with keys from 2 to 4, t = 0.25 evaluates the curve at 2.5.
float Progress(const TweenRecord& r, float t) {
    if (r.curve) {
        const float from = r.curve->startTime();
        return r.curve->Evaluate(from + t * (r.curve->endTime() - from));
    }
    return EvaluateEase(r.ease, t, r.easeParameter, r.easePeriod);
}

// Shortens a vector but does not lengthen it; the m > 0 test keeps the division away from a zero
// vector.
Vector3 ClampMagnitude(const Vector3& v, float length) {
    const float m = glm::length(v);
    return m > length && m > 0.0f ? v * (length / m) : v;
}

// Swing k of a punch: the punch itself, then ever smaller swings back and forth, then rest.
Vector3 PunchPoint(const TweenRecord& r, int k, int swings) {
    // Point -1 and the last point are both zero, which is what makes the punch leave from the
    // start value and come back to it. With a punch of length 1, 5 swings and elasticity 0.5, the
    // points are 1, -0.4, 0.6, -0.2 and 0.
    if (k < 0 || k >= swings - 1) return Vector3(0.0f);
    const Vector3 punch(r.endParameter);
    const float strength = glm::length(punch) * (1.0f - float(k) / float(swings));
    if (k == 0) return punch;
    if (k % 2 != 0) return -ClampMagnitude(punch, strength * r.elasticity);
    return ClampMagnitude(punch, strength);
}

// The swings get longer as they get smaller: swing k lasts (k + 1) / (1 + 2 + ... + n).
Vector3 PunchOffset(const TweenRecord& r, float t) {
    // At least two swings, one out and one back, however short the tween or low the vibrato.
    const int swings = std::max(2, int(float(r.vibrato) * r.duration));
    const float total = float(swings) * float(swings + 1) * 0.5f;
    const float x = t * total;
    int k = 0;
    float begin = 0.0f;
    // Finds the swing that holds x. Vibrato 10 over 0.5 seconds gives 5 swings and a total of 15;
    // t = 0.5 makes x = 7.5, past the swings of 1, 2 and 3 units (begin = 6), so k = 3 and local =
    // 1.5 / 4 = 0.375.
    while (k < swings - 1 && begin + float(k + 1) <= x) {
        begin += float(k + 1);
        ++k;
    }
    const float local = std::clamp((x - begin) / float(k + 1), 0.0f, 1.0f);
    const Vector3 from = PunchPoint(r, k - 1, swings);
    const Vector3 to = PunchPoint(r, k, swings);
    // The ease shapes each swing separately, not the punch as a whole.
    return from + (to - from) * Progress(r, local);
}

// The quaternion constructor takes w first, while the vector keeps it last; both conversions must
// agree on this order.
Quaternion ToQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 FromQuaternion(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

}  // namespace

TweenManager::TweenManager(Scene& scene) : m_scene(scene) {
    auto& registry = Registry();
    m_id = static_cast<std::uint32_t>(registry.size());
    registry.push_back(this);
}

// The entry stays behind as null, so old handles to this manager resolve to nothing and its id is
// not given to another one.
TweenManager::~TweenManager() { Registry()[m_id] = nullptr; }

TweenManager* TweenManager::ForActiveScene() {
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Error("Tween: no active scene to run the tween in");
        return nullptr;
    }
    return &scene->Service<TweenManager>();
}

std::size_t TweenManager::ManagerSlots() { return Registry().size(); }

TweenManager* TweenManager::ManagerAt(std::size_t i) { return i < Registry().size() ? Registry()[i] : nullptr; }

void TweenManager::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Animation) Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::OnSceneClosing() {
    // Only top-level tweens are killed here, since KillRecord goes down into the children of a
    // sequence. No callbacks run, so m_active cannot change under this loop.
    for (std::uint32_t index : m_active)
        if (Slot(index).alive && Slot(index).parent == kNoTweenSlot) KillRecord(index, false);
    // When the scene closes from inside a tween callback, the Update still on the stack holds
    // references to records, and collects them itself when it ends.
    if (m_updateDepth == 0) Collect();
}

// ---- records ---------------------------------------------------------------------------------

std::pair<TweenHandle, TweenRecord*> TweenManager::Create(TweenInterpolation interpolation, TweenAccessor accessor) {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = m_slotCount++;
        // Records live in chunks of fixed size that are not moved when another chunk is added.
        // That is why a TweenRecord& held across a callback stays valid even if the callback
        // creates tweens.
        if ((index >> kChunkBits) >= m_chunks.size()) m_chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    }
    TweenRecord& r = Slot(index);
    r.generation = ++g_nextGeneration;
    r.alive = true;
    r.interpolation = interpolation;
    r.accessor = accessor;
    // A sequence's ease bends its whole timeline, so it starts out linear and the children keep
    // their own timing.
    if (interpolation == TweenInterpolation::Sequence) r.ease = Ease::Linear;
    m_active.push_back(index);
    return {TweenHandle{m_id, index, r.generation}, &r};
}

TweenRecord* TweenManager::Find(TweenHandle handle, TweenManager** manager) {
    const auto& registry = Registry();
    if (handle.manager == 0 || handle.manager >= registry.size()) return nullptr;
    TweenManager* m = registry[handle.manager];
    if (!m || handle.index >= m->m_slotCount) return nullptr;
    TweenRecord& r = m->Slot(handle.index);
    // The generation tells apart two tweens that used the same slot one after the other; the alive
    // test also rejects a killed tween whose slot has not been collected yet.
    if (!r.alive || r.generation != handle.generation) return nullptr;
    if (manager) *manager = m;
    return &r;
}

void TweenManager::KillRecord(std::uint32_t index, bool callbacks) {
    TweenRecord& r = Slot(index);
    if (!r.alive) return;
    // Cleared before anything else, so an onKill callback that kills this tween again returns at
    // the test above.
    r.alive = false;
    // A child is not queued, because Free releases it along with its sequence; queuing both would
    // put its slot on the free list twice. A child killed alone therefore keeps its slot until the
    // sequence goes, and the child index in the item stays valid.
    if (r.parent == kNoTweenSlot) {
        m_pendingFree.push_back(index);
        m_activeDirty = true;
    }
    for (const SequenceItem& item : r.items)
        if (item.child != kNoTweenSlot) KillRecord(item.child, callbacks);
    if (callbacks && r.onKill) {
        TweenCallback onKill = std::move(r.onKill);
        r.onKill = nullptr;
        onKill();
    }
}

void TweenManager::Free(std::uint32_t index) {
    for (const SequenceItem& item : Slot(index).items)
        if (item.child != kNoTweenSlot) Free(item.child);
    // Assigning a fresh record drops the callbacks, getter and setter, along with whatever they
    // captured.
    Slot(index) = TweenRecord{};
    m_free.push_back(index);
}

void TweenManager::Collect() {
    // Removes killed tweens and those that AddToSequence has moved under a parent. This must not
    // run while Update walks m_active by position or while a Goto still uses a record about to be
    // reset.
    if (m_activeDirty) {
        std::erase_if(m_active, [this](std::uint32_t i) {
            const TweenRecord& r = Slot(i);
            return !r.alive || r.parent != kNoTweenSlot;
        });
        m_activeDirty = false;
    }
    for (std::uint32_t index : m_pendingFree) Free(index);
    m_pendingFree.clear();
}

bool TweenManager::TargetLost(const TweenRecord& r) const {
    // Index 0 means that no object was ever set, which is not a loss; only a handle that was set
    // and no longer resolves counts.
    return (r.target.index != 0 && !Object::Resolve(r.target)) || (r.bound.index != 0 && !Object::Resolve(r.bound));
}

// False once the tween was killed, or once a later Goto or Restart took it over; the caller must
// then stop without touching its state.
bool TweenManager::Running(std::uint32_t index, std::uint32_t serial) const {
    const TweenRecord& r = Slot(index);
    return r.alive && r.gotoSerial == serial;
}

// The callback is moved out while it runs, so it can replace itself, and a nested Goto of the
// same tween does not run it a second time.
bool TweenManager::Fire(std::uint32_t index, TweenCallback TweenRecord::*callback, std::uint32_t serial) {
    TweenRecord& r = Slot(index);
    if (!(r.*callback)) return true;
    TweenCallback fn = std::move(r.*callback);
    r.*callback = nullptr;
    fn();
    // Put back only if the callback did not install a new one, so that it can fire again on the
    // next loop or after a restart.
    if (!(r.*callback)) r.*callback = std::move(fn);
    return Running(index, serial);
}

// ---- the frame -------------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++m_updateDepth;
    const std::size_t count = m_active.size();  // tweens made during the pass start next frame
    // Goes by position because a callback may create tweens, which can reallocate m_active and
    // would invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_active[i];
        TweenRecord& r = Slot(index);
        if (!r.alive || r.parent != kNoTweenSlot) continue;
        // Comes before the paused and complete test, so that a paused tween, or one kept after
        // completing, also dies with its target.
        if (TargetLost(r)) {
            KillRecord(index, false);
            continue;
        }
        if (r.paused || r.complete) continue;
        const float step = r.unscaled ? unscaledDeltaTime : deltaTime;
        // With a time step of zero, scaled tweens are skipped altogether: no value is written and
        // onUpdate does not fire.
        if (!(step > 0.0f)) continue;
        Goto(index, r.elapsed + step);
        // Tested again after Goto, since its callbacks may have killed or restarted the tween.
        // onKill thus follows onComplete.
        if (r.alive && r.complete && r.autoKill) KillRecord(index, true);
    }
    --m_updateDepth;
    if (m_updateDepth == 0) Collect();
}

int TweenManager::activeCount() const {
    int n = 0;
    for (std::uint32_t index : m_active)
        if (Slot(index).alive && Slot(index).parent == kNoTweenSlot) ++n;
    return n;
}

int TweenManager::playingCount() const {
    int n = 0;
    for (std::uint32_t index : m_active) {
        const TweenRecord& r = Slot(index);
        if (r.alive && r.parent == kNoTweenSlot && !r.paused && !r.complete) ++n;
    }
    return n;
}

// ---- values ----------------------------------------------------------------------------------

Vector4 TweenManager::Get(const TweenRecord& r) const {
    if (r.accessor == TweenAccessor::Function) return r.getter ? r.getter() : Vector4(0.0f);
    const auto* t = static_cast<const Transform*>(Object::Resolve(r.bound));
    if (!t) return Vector4(0.0f);
    switch (r.accessor) {
        case TweenAccessor::Position:
            return Vector4(t->position(), 0.0f);
        case TweenAccessor::LocalPosition:
            return Vector4(t->localPosition(), 0.0f);
        case TweenAccessor::LocalScale:
            return Vector4(t->localScale(), 0.0f);
        case TweenAccessor::Rotation:
            return FromQuaternion(t->rotation());
        case TweenAccessor::LocalRotation:
            return FromQuaternion(t->localRotation());
        case TweenAccessor::EulerAngles:
            return Vector4(t->eulerAngles(), 0.0f);
        case TweenAccessor::LocalEulerAngles:
            return Vector4(t->localEulerAngles(), 0.0f);
        case TweenAccessor::Function:
            break;
    }
    return Vector4(0.0f);
}

bool TweenManager::Set(TweenRecord& r, const Vector4& value) {
    if (r.accessor == TweenAccessor::Function) {
        if (r.setter) r.setter(value);
        return true;
    }
    auto* t = static_cast<Transform*>(Object::Resolve(r.bound));
    if (!t) return false;
    Vector4 v = value;
    if (r.axisMask != 0xF) {
        // Single-axis tweens leave the other axes to whoever else moves them.
        const Vector4 current = Get(r);
        for (int i = 0; i < 4; ++i)
            if (!(r.axisMask & (1u << i))) v[i] = current[i];
    }
    switch (r.accessor) {
        case TweenAccessor::Position:
            t->SetPosition(Vector3(v));
            break;
        case TweenAccessor::LocalPosition:
            t->SetLocalPosition(Vector3(v));
            break;
        case TweenAccessor::LocalScale:
            t->SetLocalScale(Vector3(v));
            break;
        case TweenAccessor::Rotation:
            t->SetRotation(ToQuaternion(v));
            break;
        case TweenAccessor::LocalRotation:
            t->SetLocalRotation(ToQuaternion(v));
            break;
        case TweenAccessor::EulerAngles:
            t->SetEulerAngles(Vector3(v));
            break;
        case TweenAccessor::LocalEulerAngles:
            t->SetLocalEulerAngles(Vector3(v));
            break;
        case TweenAccessor::Function:
            break;
    }
    return true;
}

bool TweenManager::CaptureStart(std::uint32_t index) {
    TweenRecord& r = Slot(index);
    if (r.interpolation == TweenInterpolation::Sequence) {
        // MoveTimeline relies on this order. The sort is stable, so items with the same start run
        // in the order they were added.
        std::stable_sort(r.items.begin(), r.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
        r.itemsSorted = true;
        return true;
    }
    // Goto can also be reached through Complete, Kill or a parent sequence, without the check made
    // in Update, and the getter below may touch the target.
    if (TargetLost(r)) {
        KillRecord(index, false);
        return false;
    }
    r.start = Get(r);
    switch (r.interpolation) {
        case TweenInterpolation::Lerp:
            r.end = r.relative ? r.start + r.endParameter : r.endParameter;
            // An axis outside the mask gets an end equal to its start, so it has no change to
            // animate or to add up over incremental loops.
            for (int i = 0; i < 4; ++i)
                if (!(r.axisMask & (1u << i))) r.end[i] = r.start[i];
            break;
        case TweenInterpolation::Slerp: {
            Vector3 euler(r.endParameter);
            // The offset is added in Euler degrees, not by multiplying rotations: a start of 30
            // degrees on y and an offset of 90 gives an end of 120.
            if (r.relative) euler += ToEulerDegrees(ToQuaternion(r.start));
            r.end = FromQuaternion(EulerDegrees(euler));
            break;
        }
        case TweenInterpolation::Punch:
        case TweenInterpolation::Sequence:
            break;
    }
    return true;
}

void TweenManager::Apply(std::uint32_t index, int loop, float t) {
    TweenRecord& r = Slot(index);
    const float u = Backward(r, loop) ? 1.0f - t : t;
    Vector4 value;
    switch (r.interpolation) {
        case TweenInterpolation::Lerp: {
            const Vector4 change = r.end - r.start;
            value = r.start + change * Progress(r, u);
            // Adds one whole change per finished loop: from 0 to 2, halfway through loop 2 with a
            // linear ease, the value is 1 + 2 * 2 = 5.
            if (r.loopType == LoopType::Incremental) value += change * float(loop);
            break;
        }
        case TweenInterpolation::Slerp:
            value = FromQuaternion(glm::slerp(ToQuaternion(r.start), ToQuaternion(r.end), Progress(r, u)));
            break;
        case TweenInterpolation::Punch:
            value = r.start + Vector4(PunchOffset(r, u), 0.0f);
            break;
        case TweenInterpolation::Sequence:
            return;
    }
    // Set fails only when the bound Transform is gone; the tween then ends without callbacks, and
    // callers have to look at alive afterwards.
    if (!Set(r, value)) KillRecord(index, false);
}

// ---- time ------------------------------------------------------------------------------------

void TweenManager::Goto(std::uint32_t index, double time) {
    TweenRecord& r = Slot(index);
    // Taking a new serial makes any outer Goto on the same tween stop at its next Running check,
    // so the innermost call wins.
    const std::uint32_t serial = ++r.gotoSerial;
    const double full = FullDuration(r);
    time = std::clamp(time, 0.0, full);
    r.elapsed = time;
    if (!r.started) {
        // The elapsed time is already stored, so the wait goes on next frame; nothing is read or
        // written before the delay ends.
        if (time < r.delay) return;
        r.started = true;
        if (!CaptureStart(index)) return;
        if (!Fire(index, &TweenRecord::onStart, serial)) return;
    }
    if (r.interpolation == TweenInterpolation::Sequence) {
        GotoSequence(index, serial, time);
        return;
    }
    const bool done = time >= full;
    int loop = 0;
    float t = 1.0f;
    if (r.duration <= 0.0f) {
        loop = 0;
    } else if (done) {
        // The end belongs to the last loop at t = 1, not to the start of a further one. With Yoyo
        // and 2 loops this is loop 1 played backwards, so the tween ends at its start value.
        loop = r.loops - 1;
    } else {
        // A started tween can be put back inside its delay by Restart or by a sequence playing
        // backwards; it then holds its start value. Otherwise, 1.2 seconds into loops of 0.5 gives
        // 2.4, that is loop 2 at t = 0.4.
        const double position = std::max(0.0, time - r.delay);
        const double loops = position / r.duration;
        loop = static_cast<int>(std::floor(loops));
        t = static_cast<float>(loops - loop);
    }
    const int previousLoop = r.loop;
    r.loop = loop;
    Apply(index, loop, t);
    // The alive test is needed because Apply may have killed the tween, and Fire returns true
    // without looking when there is no callback.
    if (!r.alive || !Fire(index, &TweenRecord::onUpdate, serial)) return;
    // One call for each loop boundary passed in this step; the last loop is reported below.
    // Jumping from loop 0 to the end of 3 loops fires twice here and once there.
    for (int k = previousLoop; k < loop; ++k)
        if (!Fire(index, &TweenRecord::onStepComplete, serial)) return;
    if (!done) {
        r.complete = false;
        return;
    }
    // Staying at the end must not report completion twice. The flag is cleared above when time
    // moves back, so a child replayed by its sequence completes again.
    if (r.complete) return;
    r.complete = true;
    if (!Fire(index, &TweenRecord::onStepComplete, serial)) return;
    Fire(index, &TweenRecord::onComplete, serial);
}

void TweenManager::GotoSequence(std::uint32_t index, std::uint32_t serial, double time) {
    TweenRecord& r = Slot(index);
    const double full = FullDuration(r);
    const float length = r.duration;
    const bool done = time >= full;
    int loop = 0;
    float local = length;
    if (length > 0.0f && !done) {
        const double position = std::max(0.0, time - r.delay);
        loop = static_cast<int>(std::floor(position / length));
        local = static_cast<float>(position - double(loop) * length);
    } else if (length > 0.0f) {
        loop = r.loops - 1;
    }
    // Loops passed in one step are played out one by one, so that no item is missed. With a length
    // of 1, going from 0.8 to 2.3 plays to 1, rewinds, plays a full loop, rewinds, then moves to
    // 0.3.
    while (r.loop < loop) {
        if (!MoveTimeline(index, serial, Backward(r, r.loop) ? 0.0f : length)) return;
        ++r.loop;
        if (!Fire(index, &TweenRecord::onStepComplete, serial)) return;
        // A Yoyo sequence stays where the loop ended, because the next loop moves the timeline
        // back from there.
        if (r.loopType != LoopType::Yoyo) {
            RewindTimeline(index);
            if (!Running(index, serial)) return;
        }
    }
    r.loop = loop;
    // An empty timeline counts as finished; its position is 0, which still runs the items placed
    // at 0, as the timeline starts from -1.
    const float t = length > 0.0f ? local / length : 1.0f;
    const float position = length * Progress(r, Backward(r, loop) ? 1.0f - t : t);
    if (!MoveTimeline(index, serial, position)) return;
    if (!Fire(index, &TweenRecord::onUpdate, serial)) return;
    if (!done) {
        r.complete = false;
        return;
    }
    if (r.complete) return;
    r.complete = true;
    if (!Fire(index, &TweenRecord::onStepComplete, serial)) return;
    Fire(index, &TweenRecord::onComplete, serial);
}

// Moves the timeline from where it is to `to`, visiting the items it passes in time order (in
// reverse going backwards). The reached position is stored before each item runs, so a callback
// that completes the sequence continues from there instead of running earlier items again.
bool TweenManager::MoveTimeline(std::uint32_t index, std::uint32_t serial, float to) {
    TweenRecord& r = Slot(index);
    const float from = r.sequenceTime;
    if (to == from) return true;
    const std::size_t n = r.items.size();
    if (to > from) {
        for (std::size_t i = 0; i < n; ++i) {
            SequenceItem& item = r.items[i];
            if (item.child == kNoTweenSlot) {
                // The range leaves out from and includes to, so a callback at 0.3 fires when
                // moving from 0.2 to 0.3 and not again from 0.3 to 0.5.
                if (!(from < item.start && item.start <= to)) continue;
                r.sequenceTime = item.start;
                if (item.callback) {
                    TweenCallback fn = std::move(item.callback);
                    item.callback = nullptr;
                    fn();
                    if (!item.callback) item.callback = std::move(fn);
                }
            } else {
                if (!(to >= item.start && from < item.start + item.length)) continue;
                TweenRecord& child = Slot(item.child);
                if (!child.alive) continue;
                if (TargetLost(child)) {
                    KillRecord(item.child, false);
                    continue;
                }
                r.sequenceTime = std::max(from, item.start);
                // Capped at the item's length, so a child passed over in one long step still lands
                // on its end value and completes.
                Goto(item.child, std::min(to - item.start, item.length));
            }
            if (!Running(index, serial)) return false;
        }
    } else {
        for (std::size_t i = n; i-- > 0;) {
            SequenceItem& item = r.items[i];
            if (item.child == kNoTweenSlot) {
                if (!(to < item.start && item.start <= from)) continue;
                r.sequenceTime = item.start;
                if (item.callback) {
                    TweenCallback fn = std::move(item.callback);
                    item.callback = nullptr;
                    fn();
                    if (!item.callback) item.callback = std::move(fn);
                }
            } else {
                if (!(from > item.start && to < item.start + item.length)) continue;
                TweenRecord& child = Slot(item.child);
                // A child that has not started has no start value to go back to.
                if (!child.alive || !child.started) continue;
                if (TargetLost(child)) {
                    KillRecord(item.child, false);
                    continue;
                }
                r.sequenceTime = std::min(from, item.start + item.length);
                Goto(item.child, std::max(0.0f, to - item.start));
            }
            if (!Running(index, serial)) return false;
        }
    }
    r.sequenceTime = to;
    return true;
}

// Back to the start values for the next loop of a restarting sequence, without callbacks.
void TweenManager::RewindTimeline(std::uint32_t index) {
    TweenRecord& r = Slot(index);
    // Goes from last to first so that the earliest child writes last: if A moves a value from 0 to
    // 1 and B the same value from 1 to 3, B restores 1 and then A restores 0.
    for (std::size_t i = r.items.size(); i-- > 0;) {
        const SequenceItem& item = r.items[i];
        if (item.child == kNoTweenSlot) continue;
        TweenRecord& child = Slot(item.child);
        if (!child.alive || !child.started) continue;
        if (child.interpolation == TweenInterpolation::Sequence) {
            RewindTimeline(item.child);
        } else {
            Apply(item.child, 0, 0.0f);
        }
        child.elapsed = 0.0;
        child.loop = 0;
        child.complete = false;
    }
    // Just before the beginning, since the forward test in MoveTimeline needs a position strictly
    // below an item at 0.
    r.sequenceTime = -1.0f;
}

// Resets the clocks only, without writing values, and also reaches children that have not started.
// The started flags stay set, so start values already captured are used again.
void TweenManager::ResetTimeline(std::uint32_t index) {
    TweenRecord& r = Slot(index);
    r.sequenceTime = -1.0f;
    for (const SequenceItem& item : r.items) {
        if (item.child == kNoTweenSlot) continue;
        TweenRecord& child = Slot(item.child);
        child.elapsed = 0.0;
        child.loop = 0;
        child.complete = false;
        if (child.interpolation == TweenInterpolation::Sequence) ResetTimeline(item.child);
    }
}

// ---- control ---------------------------------------------------------------------------------

void TweenManager::Kill(std::uint32_t index, bool complete) {
    TweenRecord& r = Slot(index);
    if (!r.alive) return;
    if (complete && !r.complete && FullDuration(r) < kForever) {
        Goto(index, FullDuration(r));
        // A callback fired on the way to the end may already have killed the tween, and onKill
        // must not run twice.
        if (!r.alive) return;
    }
    KillRecord(index, true);
}

void TweenManager::Complete(std::uint32_t index) {
    TweenRecord& r = Slot(index);
    if (!r.alive || r.complete || FullDuration(r) >= kForever) return;
    Goto(index, FullDuration(r));
    // Update skips complete tweens, so one completed here has to be removed here as well. A child
    // is left to its sequence.
    if (r.alive && r.complete && r.autoKill && r.parent == kNoTweenSlot) KillRecord(index, true);
}

void TweenManager::Restart(std::uint32_t index) {
    TweenRecord& r = Slot(index);
    if (!r.alive) return;
    ++r.gotoSerial;  // whatever Goto is running on this tween stops
    if (r.started) {
        if (r.interpolation == TweenInterpolation::Sequence) {
            RewindTimeline(index);
        } else {
            Apply(index, 0, 0.0f);
        }
        if (!r.alive) return;
    }
    // The started flag is not cleared, so a tween that has run before keeps its first start value
    // and does not fire onStart again.
    ResetTimeline(index);
    r.elapsed = 0.0;
    r.loop = 0;
    r.complete = false;
    r.paused = false;
}

bool TweenManager::AddToSequence(std::uint32_t sequence, TweenHandle child, float at, bool prepend) {
    TweenRecord& s = Slot(sequence);
    TweenManager* childManager = nullptr;
    TweenRecord* c = Find(child, &childManager);
    if (!c) {
        Log::Warning("Sequence: the tween to add is not active");
        return false;
    }
    if (childManager != this) {
        Log::Warning("Sequence: the tween to add belongs to another scene");
        return false;
    }
    // The items are sorted once, at the start, and MoveTimeline holds references into them while
    // callbacks run; adding here could move them.
    if (s.started) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return false;
    }
    if (c->parent != kNoTweenSlot || c->started || child.index == sequence) {
        Log::Warning("Sequence: the tween to add is already started or in a sequence");
        return false;
    }
    // Looks for the child among the sequence's ancestors; a cycle would make the recursion in
    // KillRecord and Free endless.
    for (std::uint32_t p = s.parent; p != kNoTweenSlot; p = Slot(p).parent)
        if (p == child.index) {
            Log::Warning("Sequence: cannot add a sequence to itself");
            return false;
        }
    if (c->loops < 0) {
        Log::Warning("Sequence: a tween with infinite loops plays once inside a sequence");
        c->loops = 1;
    }
    // Covers the child's own delay and loops: a delay of 0.1 and 2 loops of 0.2 take up 0.5 on the
    // timeline.
    const float length = static_cast<float>(FullDuration(*c));
    if (prepend) {
        // Makes room at the front: with items at 0 and 0.5, prepending a tween of 0.25 moves them
        // to 0.25 and 0.75, and the sequence grows by 0.25.
        for (SequenceItem& item : s.items) item.start += length;
        s.duration += length;
        s.lastItemStart = 0.0f;
        at = 0.0f;
    }
    c->parent = sequence;
    s.items.push_back(SequenceItem{at, length, child.index, {}});
    s.itemsSorted = false;
    s.lastItemStart = at;
    s.duration = std::max(s.duration, at + length);
    // The child is still listed in m_active; until Collect takes it out, the loops over that list
    // skip it by its parent.
    m_activeDirty = true;
    return true;
}

// ---- identifiers -----------------------------------------------------------------------------

bool TweenManager::Matches(const TweenRecord& r, const TweenId& id) const {
    if (!r.alive || r.parent != kNoTweenSlot) return false;
    if (r.id == id) return true;
    // A tween is also found by the object it targets, even when its identifier is something else
    // or was not set.
    return id.kind() == TweenId::Kind::Object && r.target.index != 0 && r.target == id.object();
}

int TweenManager::KillMatching(const TweenId& id, bool complete, bool all) {
    int killed = 0;
    // The count is fixed beforehand, so tweens created by onKill or onComplete callbacks are not
    // killed in the same call.
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_active[i];
        const TweenRecord& r = Slot(index);
        if (!(all ? r.alive && r.parent == kNoTweenSlot : Matches(r, id))) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::CompleteMatching(const TweenId& id) {
    int completed = 0;
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_active[i];
        const TweenRecord& r = Slot(index);
        // Infinite tweens are skipped, so they do not add to the returned count.
        if (!Matches(r, id) || r.complete || FullDuration(r) >= kForever) continue;
        Complete(index);
        ++completed;
    }
    return completed;
}

int TweenManager::SetPausedMatching(const TweenId& id, bool paused) {
    int changed = 0;
    for (std::uint32_t index : m_active) {
        TweenRecord& r = Slot(index);
        // Counts only tweens whose state really changes. No callbacks run here, so iterating over
        // m_active directly is fine.
        if (!Matches(r, id) || r.paused == paused) continue;
        r.paused = paused;
        ++changed;
    }
    return changed;
}

bool TweenManager::AnyMatching(const TweenId& id, bool alsoCheckIfPlaying) const {
    for (std::uint32_t index : m_active) {
        const TweenRecord& r = Slot(index);
        // A tween kept after completing does not count, even though its handle is still active.
        if (Matches(r, id) && !r.complete && (!alsoCheckIfPlaying || !r.paused)) return true;
    }
    return false;
}

}  // namespace engine
