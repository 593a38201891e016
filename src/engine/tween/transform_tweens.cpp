/*
 * Creates tween records that animate a transform's position, rotation or scale. The public
 * functions all end in Bound, which stores what to animate (the accessor), how (the
 * interpolation), the end value and the axes. The helpers for single axes, rotations and punches
 * prepare its arguments or complete its record afterwards. No current value of the transform is
 * read here; the record receives only the end value.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine::tween {

namespace {

// Bit n stands for component n of the end value, so four set bits select the whole Vector4.
constexpr std::uint8_t kAllAxes = 0xF;

Tween Bound(Transform& transform, TweenAccessor accessor, TweenInterpolation interpolation, Vector3 endValue,
            float duration, std::uint8_t axisMask = kAllAxes) {
    // The manager comes from the transform's own scene, whereas Tween::To uses the active one.
    TweenManager& manager = transform.scene().Service<TweenManager>();
    auto [handle, r] = manager.Create(interpolation, accessor);
    // Both handles start out the same, but SetTarget can later replace target while bound stays on
    // this transform.
    r->bound = transform.handle();
    r->target = transform.handle();
    r->endParameter = Vector4(endValue, 0.0f);
    // A negative duration counts as 0.
    r->duration = std::max(0.0f, duration);
    r->axisMask = axisMask;
    return Tween(handle);
}

// Animates one component; the accessor decides whether it belongs to a position or a scale. The
// zeros in the other two are fillers, not end values, which is why the mask names only the chosen
// axis: axis 1 gives 1 << 1 = 2.
Tween Move(Transform& t, TweenAccessor accessor, int axis, float value, float duration) {
    Vector3 end(0.0f);
    end[axis] = value;
    return Bound(t, accessor, TweenInterpolation::Lerp, end, duration, static_cast<std::uint8_t>(1u << axis));
}

// FastBeyond360 interpolates the Euler angles as plain numbers, so going from 0 to 720 degrees
// makes two full turns. Other modes use Slerp between orientations, where 720 and 0 degrees are
// the same and the extra turns are lost.
Tween Rotate(Transform& t, bool local, Vector3 euler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Bound(t, local ? TweenAccessor::LocalEulerAngles : TweenAccessor::EulerAngles, TweenInterpolation::Lerp,
                     euler, duration);
    return Bound(t, local ? TweenAccessor::LocalRotation : TweenAccessor::Rotation, TweenInterpolation::Slerp, euler,
                 duration);
}

// The punch travels in the end value's place, but with Punch interpolation it is the strength of
// the shake, not a destination.
Tween PunchOf(Transform& t, TweenAccessor accessor, Vector3 punch, float duration, int vibrato, float elasticity) {
    Tween tween = Bound(t, accessor, TweenInterpolation::Punch, punch, duration);
    // Bound returns only a handle, so the record is looked up again for the two settings that
    // belong to punches. Elasticity is limited to 0 to 1, so 1.5 becomes 1.
    if (TweenRecord* r = TweenManager::Find(tween.handle())) {
        r->vibrato = vibrato;
        r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return tween;
}

}  // namespace

Tween DOMove(Transform& t, Vector3 end, float d) {
    return Bound(t, TweenAccessor::Position, TweenInterpolation::Lerp, end, d);
}
Tween DOMoveX(Transform& t, float end, float d) { return Move(t, TweenAccessor::Position, 0, end, d); }
Tween DOMoveY(Transform& t, float end, float d) { return Move(t, TweenAccessor::Position, 1, end, d); }
Tween DOMoveZ(Transform& t, float end, float d) { return Move(t, TweenAccessor::Position, 2, end, d); }
Tween DOLocalMove(Transform& t, Vector3 end, float d) {
    return Bound(t, TweenAccessor::LocalPosition, TweenInterpolation::Lerp, end, d);
}
Tween DOLocalMoveX(Transform& t, float end, float d) { return Move(t, TweenAccessor::LocalPosition, 0, end, d); }
Tween DOLocalMoveY(Transform& t, float end, float d) { return Move(t, TweenAccessor::LocalPosition, 1, end, d); }
Tween DOLocalMoveZ(Transform& t, float end, float d) { return Move(t, TweenAccessor::LocalPosition, 2, end, d); }

Tween DOScale(Transform& t, Vector3 end, float d) {
    return Bound(t, TweenAccessor::LocalScale, TweenInterpolation::Lerp, end, d);
}
// Uniform scale: the one number is spread over all three axes.
Tween DOScale(Transform& t, float end, float d) { return DOScale(t, Vector3(end), d); }
Tween DOScaleX(Transform& t, float end, float d) { return Move(t, TweenAccessor::LocalScale, 0, end, d); }
Tween DOScaleY(Transform& t, float end, float d) { return Move(t, TweenAccessor::LocalScale, 1, end, d); }
Tween DOScaleZ(Transform& t, float end, float d) { return Move(t, TweenAccessor::LocalScale, 2, end, d); }

Tween DORotate(Transform& t, Vector3 euler, float d, RotateMode mode) { return Rotate(t, false, euler, d, mode); }
Tween DOLocalRotate(Transform& t, Vector3 euler, float d, RotateMode mode) { return Rotate(t, true, euler, d, mode); }

// The three punches use local values, so the shake is relative to the parent and goes on correctly
// while the parent moves.
Tween DOPunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOf(t, TweenAccessor::LocalScale, punch, d, vibrato, elasticity);
}
Tween DOPunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOf(t, TweenAccessor::LocalPosition, punch, d, vibrato, elasticity);
}
// Uses Euler angles rather than the quaternion rotation, so the punch is given as separate angles
// for each axis.
Tween DOPunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchOf(t, TweenAccessor::LocalEulerAngles, punch, d, vibrato, elasticity);
}

}  // namespace engine::tween
