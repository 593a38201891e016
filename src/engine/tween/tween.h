#pragma once
// Tweens: a value animated over time with an easing, created and run by the scene's
// TweenManager (the Animation phase of the frame, after Update and routines).
//
//   auto t = tween::DOScale(body, 2.0f, 0.3f).SetEase(Ease::OutBack).SetId(body);
//   Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f).SetUpdate(true);
//
// A Tween is a handle (manager, slot, generation), cheap to copy. Once the tween is killed, or
// has completed and been removed (the default), every handle to it is inert: queries say "not
// active" and operations do nothing, so a caller may keep a handle as long as it likes.
//
// The start value is read when the tween starts (after its delay, or when a sequence reaches
// it), not when it is made, so tweens chained in a sequence pick up where the previous left.
// A tween whose target (SetTarget, or the Transform a DO* tween is bound to) is destroyed is
// killed silently, without callbacks: give a target to every tween whose getter or setter
// touches a scene object. Callbacks may create, kill or complete any tween, their own included.
//
// A tween inside a sequence is run by the sequence: its own Pause, Play, Restart, Complete and
// Kill are ignored, and identifier look-ups (Tweens::Kill...) see only top-level tweens.
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"

#include <cstdint>
#include <functional>

namespace engine {

class AnimationCurve;
class Sequence;

enum class LoopType {
    Restart,      // every loop plays from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the previous ended (end - start further)
};

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles are interpolated, so 720 degrees on y is two turns
};

struct TweenHandle {
    std::uint32_t manager = 0;
    std::uint32_t index = 0;
    std::uint64_t generation = 0;
    bool operator==(const TweenHandle&) const = default;
};

using TweenCallback = std::function<void()>;

/// The operations every tween handle has; the setters return the handle for chaining.
template <class Self>
class BasicTween {
public:
    BasicTween() = default;
    explicit BasicTween(TweenHandle handle) : m_handle(handle) {}

    TweenHandle handle() const { return m_handle; }

    /// Neither killed nor removed after completing.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    /// Active, not paused and not complete (a tween waiting for its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds without the delay; with all loops unless asked otherwise (-1 with infinite loops).
    float Duration(bool includeLoops = true) const;
    /// Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    int CompletedLoops() const;
    TweenCallback GetOnComplete() const;

    Self& SetEase(Ease ease);
    /// parameter: overshoot for Back, amplitude for Elastic; period: Elastic's period.
    Self& SetEase(Ease ease, float parameter, float period = 0.0f);
    /// Progress follows the curve, whose key times span the tween's duration.
    Self& SetEase(const AnimationCurve& curve);
    /// Seconds to wait before starting (only before the tween has started).
    Self& SetDelay(float seconds);
    /// loops = -1 repeats forever (a tween inside a sequence then plays once).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    Self& SetId(TweenId id);
    /// The tween dies with this object.
    Self& SetTarget(Ref<Object> target);
    /// true: real time (Time::unscaledDeltaTime), so it plays while the game is paused.
    Self& SetUpdate(bool unscaled);
    /// false keeps the tween after it completes, for Restart; kill it yourself then.
    Self& SetAutoKill(bool autoKill = true);
    Self& OnStart(TweenCallback callback);
    /// After every change of the value.
    Self& OnUpdate(TweenCallback callback);
    /// At the end of every loop.
    Self& OnStepComplete(TweenCallback callback);
    Self& OnComplete(TweenCallback callback);
    Self& OnKill(TweenCallback callback);

    void Pause();
    void Play();
    /// Back to the start value and playing again (the delay is waited again).
    void Restart();
    /// Jumps to the end value and fires OnComplete; nothing for infinite loops.
    void Complete();
    /// Stops the tween where it is, or at its end value (firing OnComplete) when complete.
    void Kill(bool complete = false);

protected:
    Self& self() { return static_cast<Self&>(*this); }
    TweenHandle m_handle;
};

class Tween final : public BasicTween<Tween> {
public:
    using BasicTween::BasicTween;
    Tween(const Sequence& sequence);

    /// Tweens a value through a getter and a setter, in the active scene.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    /// Shakes a value around its start and back to it: the offset punch first, then smaller
    /// swings the other way and back, vibrato swings per second, each swing back scaled by
    /// elasticity (0 to 1).
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);

    bool operator==(const Tween&) const = default;
};

extern template class BasicTween<Tween>;

}  // namespace engine
