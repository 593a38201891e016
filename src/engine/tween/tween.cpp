/*
 * Implements the handle side of tweens: a handle holds no state of the animation, and each query,
 * setting or control looks up the manager's record anew. When there is no record, queries give
 * neutral answers and changes are ignored. Controls pass through TopLevel first, and restarting,
 * completing and killing are left to the manager. The factories wrap typed getters and setters in
 * Vector4 functions, so one kind of record serves numbers, vectors and colours.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

TweenRecord* Resolve(TweenHandle handle, TweenManager** manager = nullptr) {
    return TweenManager::Find(handle, manager);
}

// Controls act on top-level tweens only: a sequence runs its own children.
TweenManager* TopLevel(TweenHandle handle) {
    TweenManager* manager = nullptr;
    // The parent is the slot of the sequence that owns the tween; a tween with a parent yields
    // null here, so controls called on it have no effect.
    TweenRecord* r = Resolve(handle, &manager);
    return r && r->parent == kNoTweenSlot ? manager : nullptr;
}

Tween MakeValue(int dims, std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                const Vector4& endValue, float duration, TweenInterpolation interpolation) {
    TweenManager* manager = TweenManager::ForActiveScene();
    // Without a manager for the active scene the result is an empty Tween, and the getter and
    // setter are dropped.
    if (!manager) return Tween();
    auto [handle, r] = manager->Create(interpolation, TweenAccessor::Function);
    // Both functions are kept for later and not called here, so whatever they capture has to stay
    // valid for as long as the tween may run.
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->endParameter = endValue;
    r->duration = std::max(0.0f, duration);
    // Sets the lowest dims bits, one for each component in use: 3 gives (1 << 3) - 1 = 7, which is
    // x, y and z.
    r->axisMask = static_cast<std::uint8_t>((1u << dims) - 1u);
    return Tween(handle);
}

// Checked while the caller is still on the stack, because calling an empty std::function later
// would throw far from the mistake.
bool CheckAccessors(bool hasGetter, bool hasSetter) {
    if (hasGetter && hasSetter) return true;
    Log::Error("Tween::To needs both a getter and a setter");
    return false;
}

}  // namespace

// ---- queries ---------------------------------------------------------------------------------

template <class Self>
bool BasicTween<Self>::IsActive() const {
    return Resolve(m_handle) != nullptr;
}

template <class Self>
bool BasicTween<Self>::IsPlaying() const {
    const TweenRecord* r = Resolve(m_handle);
    // Only these two flags count, so a tween that is still waiting out its delay is reported as
    // playing.
    return r && !r->paused && !r->complete;
}

template <class Self>
bool BasicTween<Self>::IsComplete() const {
    const TweenRecord* r = Resolve(m_handle);
    // A handle without a record also answers false, so false alone does not mean that the tween is
    // still running.
    return r && r->complete;
}

template <class Self>
float BasicTween<Self>::Duration(bool includeLoops) const {
    const TweenRecord* r = Resolve(m_handle);
    if (!r) return 0.0f;
    // A zero length is returned before the loops are looked at, so an endless tween of length 0
    // reports 0 and not -1. Otherwise 0.5 seconds with 3 loops gives 1.5, and endless loops give
    // -1.
    if (!includeLoops || r->duration <= 0.0f) return r->duration;
    return r->loops < 0 ? -1.0f : r->duration * static_cast<float>(r->loops);
}

template <class Self>
float BasicTween<Self>::Elapsed() const {
    const TweenRecord* r = Resolve(m_handle);
    // The record's clock includes the delay. With a delay of 0.5 and 0.3 on the clock the
    // difference is negative, so the result is held at 0.
    return r ? static_cast<float>(std::max(0.0, r->elapsed - r->delay)) : 0.0f;
}

template <class Self>
int BasicTween<Self>::CompletedLoops() const {
    const TweenRecord* r = Resolve(m_handle);
    if (!r) return 0;
    // An endless tween has loops = -1, which must not come out as a count, so once complete it
    // reports at least 1.
    return r->complete ? std::max(1, r->loops) : r->loop;
}

// Hands out a copy. Since OnComplete replaces the stored callback, a caller who wants to add to it
// can call this copy from the new one.
template <class Self>
TweenCallback BasicTween<Self>::GetOnComplete() const {
    const TweenRecord* r = Resolve(m_handle);
    return r ? r->onComplete : TweenCallback();
}

// ---- settings --------------------------------------------------------------------------------

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease) {
    return SetEase(ease, 0.0f, 0.0f);
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease, float parameter, float period) {
    if (TweenRecord* r = Resolve(m_handle)) {
        // Unset is resolved here, so the record holds a concrete easing after this call.
        r->ease = ease == Ease::Unset ? kDefaultEase : ease;
        r->easeParameter = parameter;
        r->easePeriod = period;
        // Drops a curve set earlier, so that the most recent SetEase call decides, whether it gave
        // an easing or a curve.
        r->curve.reset();
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetEase(const AnimationCurve& curve) {
    // Keeps its own immutable copy, so the caller may change or destroy the curve afterwards.
    if (TweenRecord* r = Resolve(m_handle)) r->curve = std::make_shared<const AnimationCurve>(curve);
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
    TweenRecord* r = Resolve(m_handle);
    // Ignored without a warning once the tween has started or belongs to a sequence, where the
    // item's start time sets its place.
    if (r && !r->started && r->parent == kNoTweenSlot) r->delay = std::max(0.0f, seconds);
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
    TweenRecord* r = Resolve(m_handle);
    if (r && !r->started && r->parent == kNoTweenSlot) {
        // Any negative count becomes -1 for endless, and 0 becomes 1: -5 is stored as -1, and 3
        // stays 3.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
    TweenRecord* r = Resolve(m_handle);
    // Unlike delay and loops, this is still accepted inside a sequence, as long as the tween has
    // not started.
    if (r && !r->started) r->relative = relative;
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetId(TweenId id) {
    if (TweenRecord* r = Resolve(m_handle)) r->id = std::move(id);
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetTarget(Ref<Object> target) {
    if (TweenRecord* r = Resolve(m_handle)) r->target = target.handle();
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetUpdate(bool unscaled) {
    if (TweenRecord* r = Resolve(m_handle)) r->unscaled = unscaled;
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Resolve(m_handle)) r->autoKill = autoKill;
    return self();
}

// There is one callback of each kind: this setter and the ones below replace the previous callback
// and do not add to it. They are accepted at any time while the record exists, also after the
// start and inside a sequence.
template <class Self>
Self& BasicTween<Self>::OnStart(TweenCallback callback) {
    if (TweenRecord* r = Resolve(m_handle)) r->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnUpdate(TweenCallback callback) {
    if (TweenRecord* r = Resolve(m_handle)) r->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnStepComplete(TweenCallback callback) {
    if (TweenRecord* r = Resolve(m_handle)) r->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnComplete(TweenCallback callback) {
    if (TweenRecord* r = Resolve(m_handle)) r->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnKill(TweenCallback callback) {
    if (TweenRecord* r = Resolve(m_handle)) r->onKill = std::move(callback);
    return self();
}

// ---- control ---------------------------------------------------------------------------------

template <class Self>
void BasicTween<Self>::Pause() {
    // The second lookup needs no null check, as TopLevel has just found the same record and
    // nothing runs in between.
    if (TopLevel(m_handle)) Resolve(m_handle)->paused = true;
}

template <class Self>
void BasicTween<Self>::Play() {
    if (TopLevel(m_handle)) Resolve(m_handle)->paused = false;
}

template <class Self>
void BasicTween<Self>::Restart() {
    // The manager takes a bare slot index, so the full handle has to be resolved by TopLevel
    // first. Complete and Kill follow the same pattern.
    if (TweenManager* m = TopLevel(m_handle)) m->Restart(m_handle.index);
}

template <class Self>
void BasicTween<Self>::Complete() {
    if (TweenManager* m = TopLevel(m_handle)) m->Complete(m_handle.index);
}

template <class Self>
void BasicTween<Self>::Kill(bool complete) {
    if (TweenManager* m = TopLevel(m_handle)) m->Kill(m_handle.index, complete);
}

// The member templates are defined in this file only, so other files can link to them just for the
// types instantiated here. Another class derived from BasicTween needs its own line.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

// ---- factories -------------------------------------------------------------------------------

Tween::Tween(const Sequence& sequence) : BasicTween(sequence.handle()) {}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    // The check has to come before the functions are moved into the wrappers below, which would no
    // longer show that one was empty.
    if (!CheckAccessors(bool(getter), bool(setter))) return Tween();
    return MakeValue(
        1, [g = std::move(getter)] { return Vector4(g(), 0.0f, 0.0f, 0.0f); },
        [s = std::move(setter)](const Vector4& v) { s(v.x); }, Vector4(endValue, 0.0f, 0.0f, 0.0f), duration,
        TweenInterpolation::Lerp);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
    // The value is padded with zeros to a Vector4 for the record and cut back to its own size
    // before the caller's setter sees it. The first argument of MakeValue must match that size,
    // since it decides the axis mask.
    if (!CheckAccessors(bool(getter), bool(setter))) return Tween();
    return MakeValue(
        2, [g = std::move(getter)] { return Vector4(g(), 0.0f, 0.0f); },
        [s = std::move(setter)](const Vector4& v) { s(Vector2(v)); }, Vector4(endValue, 0.0f, 0.0f), duration,
        TweenInterpolation::Lerp);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
    if (!CheckAccessors(bool(getter), bool(setter))) return Tween();
    return MakeValue(
        3, [g = std::move(getter)] { return Vector4(g(), 0.0f); },
        [s = std::move(setter)](const Vector4& v) { s(Vector3(v)); }, Vector4(endValue, 0.0f), duration,
        TweenInterpolation::Lerp);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    if (!CheckAccessors(bool(getter), bool(setter))) return Tween();
    // All four components are in use, so alpha is interpolated together with the colour.
    return MakeValue(
        4, [g = std::move(getter)] { return g().ToVector(); },
        [s = std::move(setter)](const Vector4& v) { s(Color(v.x, v.y, v.z, v.w)); }, endValue.ToVector(), duration,
        TweenInterpolation::Lerp);
}

Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                   int vibrato, float elasticity) {
    if (!CheckAccessors(bool(getter), bool(setter))) return Tween();
    Tween t = MakeValue(
        3, [g = std::move(getter)] { return Vector4(g(), 0.0f); },
        [s = std::move(setter)](const Vector4& v) { s(Vector3(v)); }, Vector4(punch, 0.0f), duration,
        TweenInterpolation::Punch);
    // MakeValue can return an empty Tween, in which case there is no record to complete. The
    // limits match those of the punches on transforms.
    if (TweenRecord* r = Resolve(t.handle())) {
        r->vibrato = vibrato;
        r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace engine
