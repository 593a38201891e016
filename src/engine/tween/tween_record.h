#pragma once
// The state of one tween or sequence inside a TweenManager. Internal to engine/tween: game code
// holds Tween and Sequence handles instead.
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_id.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AnimationCurve;

/// How the value moves from its start to its end.
enum class TweenInterpolation : std::uint8_t { Lerp, Slerp, Punch, Sequence };

/// Where the value is read and written.
enum class TweenAccessor : std::uint8_t {
    Function,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,       // quaternion, world
    LocalRotation,  // quaternion
    EulerAngles,
    LocalEulerAngles,
};

inline constexpr std::uint32_t kNoTweenSlot = 0xFFFFFFFFu;

struct SequenceItem {
    float start = 0.0f;
    /// The child's whole length (delay and loops included); 0 for a callback.
    float length = 0.0f;
    std::uint32_t child = kNoTweenSlot;  // kNoTweenSlot: a callback
    TweenCallback callback;
};

struct TweenRecord {
    std::uint64_t generation = 0;
    std::uint32_t parent = kNoTweenSlot;
    std::uint32_t gotoSerial = 0;  // changes on every Goto, so an outer Goto sees a nested one

    bool alive = false;
    bool started = false;
    bool complete = false;
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool itemsSorted = true;
    TweenInterpolation interpolation = TweenInterpolation::Lerp;
    TweenAccessor accessor = TweenAccessor::Function;
    std::uint8_t axisMask = 0xF;  // components of the value this tween writes

    Ease ease = kDefaultEase;
    float easeParameter = 0.0f;
    float easePeriod = 0.0f;
    float duration = 0.0f;  // one loop, without the delay; a sequence's timeline length
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    int loop = 0;                // the loop the value was last set in
    double elapsed = 0.0;        // since made or restarted, delay included
    float sequenceTime = -1.0f;  // the timeline position reached; -1 before its start

    // With the fields above, what a frame reads: kept together.
    ObjectHandle target;
    ObjectHandle bound;  // the Transform of a DO* tween
    Vector4 start{0.0f};
    Vector4 end{0.0f};
    std::shared_ptr<const AnimationCurve> curve;
    std::function<void(const Vector4&)> setter;
    TweenCallback onUpdate, onStepComplete, onComplete;

    Vector4 endParameter{0.0f};  // as given: an offset when relative, Euler degrees for rotations
    int vibrato = 10;
    float elasticity = 1.0f;
    TweenId id;
    std::function<Vector4()> getter;
    TweenCallback onStart, onKill;

    std::vector<SequenceItem> items;
    float lastItemStart = 0.0f;
};

}  // namespace engine
