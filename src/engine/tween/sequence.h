#pragma once
// A sequence: tweens and callbacks placed on one timeline, played as one tween (it has its own
// delay, loops, easing of its time, identifier and callbacks). Build it before it starts; once
// it has started, further Append/Insert calls are refused with a warning.
//
//   auto s = Sequence::Create();
//   s.Append(tween::DOScale(t, 1.5f, 0.75f)).Join(tween::DOMove(t, up, 0.75f))
//    .Insert(0.5f, fade).AppendCallback([=] { ... }).SetUpdate(true).SetId(this);
//
// Items run in time order (insertion order for equal times). A tween placed in a sequence
// belongs to it from then on; a tween already started, sequenced or killed cannot be added.
#include "engine/tween/tween.h"

namespace engine {

class Scene;

class Sequence final : public BasicTween<Sequence> {
public:
    using BasicTween::BasicTween;

    /// An empty sequence in the active scene.
    static Sequence Create();
    static Sequence Create(Scene& scene);

    /// At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    /// At the same time as the item added last (the start if none).
    Sequence& Join(const Tween& tween);
    /// At a time from the start of the sequence; may lengthen it.
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// At the start, moving everything else later by its duration.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
};

extern template class BasicTween<Sequence>;

}  // namespace engine
