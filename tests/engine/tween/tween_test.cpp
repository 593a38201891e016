/*
 * Checks tweens end to end: a test makes one through Tween::To, Tween::Punch or a transform
 * helper, steps the fixture's scene in frames of 1/60 s, then looks at the driven value, the
 * handle and the callbacks. Nothing moves between frames unless a test calls Complete, Kill or
 * Restart, which act at once. Checks part way use a tolerance because progress is summed from
 * frame steps, while many end values are compared exactly. Later tests cover handles that outlive
 * their tween, lookup by identifier, destroyed targets and callbacks that change tweens during the
 * pass.
 */
#include "engine/tween/tween.h"
#include "engine/core/log.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

#include <vector>

using namespace engine;

namespace {

// Compares each component separately, so a failure names the axis that is off. The reported line
// is the one in here, not the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Both lambdas hold the bare pointer, so the float has to outlive every frame in which the tween
// still runs. Ease, loops and callbacks are chained on by the caller before the first frame.
Tween FloatTween(float* value, float end, float duration) {
    return Tween::To([value] { return *value; }, [value](float v) { *value = v; }, end, duration);
}

}  // namespace

// ---- values ----------------------------------------------------------------------------------

TEST_F(TweenTest, FloatReachesItsEndValueAtItsDuration) {
    float value = 2.0f;
    bool completed = false;
    // Linear makes the halfway value easy to work out: 2 + 0.5 * (12 - 2) = 7. The default ease
    // would already be at 9.5 there.
    Tween t = FloatTween(&value, 12.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Seconds(0.5);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    Seconds(0.5);
    // Compared exactly: sixty steps of 1/60 s need not sum to 1, yet the last frame has to write
    // the end value itself.
    EXPECT_EQ(value, 12.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());  // removed once complete
}

TEST_F(TweenTest, VectorsAndColoursReachTheirEndValues) {
    Vector2 v2(0.0f);
    Vector3 v3(1.0f);
    Color c = Color::Black();
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(3.0f, -4.0f), 0.5f);
    Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(5.0f, 6.0f, 7.0f), 0.25f)
        .SetEase(Ease::InOutCubic);
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color(1.0f, 0.5f, 0.25f, 0.0f), 0.5f).SetEase(Ease::Linear);
    // Halfway for the colour: green has gone from 0 to 0.25 of its 0.5, and alpha from 1 down to
    // 0.5. The Vector3 tween ends here, so its check a quarter of a second later also shows that a
    // finished tween leaves its value alone.
    Seconds(0.25);
    EXPECT_NEAR(c.g, 0.25f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    Seconds(0.25);
    EXPECT_EQ(v2, Vector2(3.0f, -4.0f));
    EXPECT_EQ(v3, Vector3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(c, Color(1.0f, 0.5f, 0.25f, 0.0f));
}

TEST_F(TweenTest, EasingShapesTheProgress) {
    float linear = 0.0f, in = 0.0f, out = 0.0f;
    FloatTween(&linear, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(&in, 1.0f, 1.0f).SetEase(Ease::InQuad);
    FloatTween(&out, 1.0f, 1.0f);  // OutQuad by default
    Seconds(0.5);
    // At progress 0.5 InQuad gives 0.5 * 0.5 = 0.25 and OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(linear, 0.5f, 1e-3f);
    EXPECT_NEAR(in, 0.25f, 1e-3f);
    EXPECT_NEAR(out, 0.75f, 1e-3f);
}

TEST_F(TweenTest, AnimationCurveEasesTheTween) {
    float value = 0.0f;
    // Up to 1 at the middle of the curve and back down to 0.5.
    AnimationCurve curve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.5f, -0.5f, -0.5f}});
    // The curve's keys span 0 to 2 while the tween lasts 1 s, so progress is stretched over the
    // curve's own range: halfway reads the key at 1 and gives 10. The end reads the key at 2, so
    // the tween finishes at 0.5 * 10 = 5 and not at its nominal end value.
    FloatTween(&value, 10.0f, 1.0f).SetEase(curve);
    Seconds(0.5);
    EXPECT_NEAR(value, 10.0f, 1e-2f);
    Seconds(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0.0f;
    int starts = 0;
    FloatTween(&value, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Seconds(0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(starts, 0);
    value = 4.0f;  // someone else moves it during the delay
    // The first 0.25 s uses up the delay and the start is read as 4; half of the duration then
    // gives 4 + 0.5 * (10 - 4) = 7. A start read at creation would give 5 instead.
    Seconds(0.25 + 0.5);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    Seconds(0.5);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 3.0f;
    // The end of 2 is added to the start of 3, giving 5; taken as an absolute end it would stop at
    // 2.
    FloatTween(&value, 2.0f, 0.5f).SetRelative();
    Seconds(0.5);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextFrame) {
    float value = 0.0f;
    bool completed = false;
    FloatTween(&value, 9.0f, 0.0f).OnComplete([&] { completed = true; });
    // Creating the tween writes nothing, even with no duration to wait for; the jump and its
    // OnComplete belong to the next tick.
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 9.0f);
    EXPECT_TRUE(completed);
}

// ---- loops -----------------------------------------------------------------------------------

struct LoopCase {
    LoopType type;
    float quarter;  // value a quarter into the second loop
    float end;      // after both loops
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // Both columns follow from a 0 to 10 tween of 1 s per loop. At 1.25 s Restart is at 2.5 again,
    // Yoyo is on its way back at 10 - 2.5 = 7.5, and Incremental starts its second loop from 10
    // and is at 12.5. At the end Yoyo is back at 0 and Incremental has added 10 twice.
    const LoopCase cases[] = {
        {LoopType::Restart, 2.5f, 10.0f},
        {LoopType::Yoyo, 7.5f, 0.0f},
        {LoopType::Incremental, 12.5f, 20.0f},
    };
    for (const LoopCase& c : cases) {
        // Adds the loop type's number to any failure below, since all the rows share the same
        // lines.
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0.0f;
        int steps = 0, completes = 0;
        Tween t = FloatTween(&value, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        Seconds(1.25);
        EXPECT_NEAR(value, c.quarter, 1e-3f);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(t.CompletedLoops(), 1);
        Seconds(0.75);
        EXPECT_NEAR(value, c.end, 1e-4f);
        // OnStepComplete also fires for the last loop, so two loops give two steps but a single
        // OnComplete.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    float value = 0.0f;
    bool completed = false;
    Tween t = FloatTween(&value, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // Ten seconds are twenty loops of 0.5 s, far past where a counted tween would have ended.
    Seconds(10.0);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(completed);
    // A duration of -1 stands for endless.
    EXPECT_EQ(t.Duration(), -1.0f);
    t.Complete();  // has no end to go to
    EXPECT_TRUE(t.IsActive());
    // Asking for completion makes no difference without an end: the tween is removed and
    // OnComplete stays silent.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

// ---- transforms ------------------------------------------------------------------------------

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
    Transform& parent = NewTransform("Parent");
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    Transform& a = scene.CreateGameObject("A", &parent).transform();
    Transform& b = NewTransform("B");
    // DOMove works in world space. The parent sits at x = 10, so reaching world x = 1 means a
    // local x of 1 - 10 = -9, which the checks below look at from both sides.
    tween::DOMove(a, {1.0f, 2.0f, 3.0f}, 0.5f);
    // OutBack overshoots on the way, so the scale has to come back to exactly its target by the
    // last frame.
    tween::DOScale(b, 2.0f, 0.5f).SetEase(Ease::OutBack);
    tween::DOLocalRotate(b, {0.0f, 90.0f, 0.0f}, 0.5f);
    Seconds(0.5);
    ExpectNear(a.position(), {1.0f, 2.0f, 3.0f});
    ExpectNear(a.localPosition(), {-9.0f, 2.0f, 3.0f});
    ExpectNear(b.localScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(b.localEulerAngles(), {0.0f, 90.0f, 0.0f}, 1e-3f);

    // Relative to the local position the first move left behind: z goes from 3 to 3 + 1 = 4 while
    // x and y stay.
    tween::DOLocalMove(a, {0.0f, 0.0f, 1.0f}, 0.25f).SetRelative();
    Seconds(0.25);
    ExpectNear(a.localPosition(), {-9.0f, 2.0f, 4.0f});
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesAlone) {
    Transform& t = NewTransform();
    tween::DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    // Two tweens move the same transform at once, so each may write only its own axis; writing a
    // whole position from a remembered start would undo the other. After 0.5 s x is halfway to 4
    // and y has arrived at -2, where it must stay while x goes on.
    tween::DOMoveY(t, -2.0f, 0.5f).SetEase(Ease::Linear);
    tween::DOScaleZ(t, 3.0f, 0.5f);
    Seconds(0.5);
    ExpectNear(t.position(), {2.0f, -2.0f, 0.0f}, 1e-3f);
    Seconds(0.5);
    ExpectNear(t.position(), {4.0f, -2.0f, 0.0f});
    ExpectNear(t.localScale(), {1.0f, 1.0f, 3.0f});
}

TEST_F(TweenTest, RotateBeyond360TurnsAllTheWay) {
    Transform& t = NewTransform();
    int updates = 0;
    // A full turn ends facing the way it began, so the end alone cannot tell it from no turn at
    // all. The checks at 90 and 180 degrees show that it really goes round.
    tween::DORotate(t, {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
        ++updates;
    });
    Seconds(0.25);
    ExpectNear(t.forward(), Vec3::right, 1e-3f);
    Seconds(0.25);
    ExpectNear(t.forward(), Vec3::back, 1e-3f);
    Seconds(0.5);
    ExpectNear(t.forward(), Vec3::forward, 1e-3f);
    // One update per frame over 1 s, with the frame that completes the tween included.
    EXPECT_EQ(updates, 60);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToTheOriginalScale) {
    Transform& t = NewTransform();
    t.SetLocalScale(Vector3(1.5f));
    // Both start outside any scale the punch can reach, so the first update replaces them.
    float widest = 0.0f, narrowest = 10.0f;
    bool completed = false;
    // The x punch is 0.2 * 1.5 = 0.3, so the widest scale is about 1.5 + 0.3 = 1.8. With
    // elasticity 1 it also swings below 1.5, by no more than the punch, which is why the narrowest
    // must lie between 1.1 and 1.4.
    tween::DOPunchScale(t, Vector3(0.2f, -0.5f, 0.0f) * 1.5f, 0.5f, 10, 1.0f)
        .OnUpdate([&] {
            widest = std::max(widest, t.localScale().x);
            narrowest = std::min(narrowest, t.localScale().x);
        })
        .OnComplete([&] { completed = true; });
    Seconds(0.5);
    EXPECT_TRUE(completed);
    // Exact, because any remainder would add up when the same object is punched again and again.
    EXPECT_EQ(t.localScale(), Vector3(1.5f));
    EXPECT_NEAR(widest, 1.8f, 0.02f);  // the punch itself
    EXPECT_LT(narrowest, 1.4f);        // and the swing back
    EXPECT_GT(narrowest, 1.1f);
}

TEST_F(TweenTest, PunchWithNoElasticityOnlySwingsOneWay) {
    Vector3 value(0.0f);
    float lowest = 0.0f;
    Tween::Punch([&] { return value; }, [&](Vector3 v) { value = v; }, {1.0f, 0.0f, 0.0f}, 1.0f, 10, 0.0f)
        .OnUpdate([&] { lowest = std::min(lowest, value.x); });
    Seconds(1.0);
    EXPECT_EQ(value, Vector3(0.0f));
    // The small margin allows for rounding; a real swing back would go far below it.
    EXPECT_GE(lowest, -1e-6f);
}

// ---- control ---------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    float value = 0.0f;
    bool completed = false, killed = false;
    Tween t = FloatTween(&value, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    Seconds(0.5);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(killed);
    // Runs past the original end to show that nothing drives the value any more: it stays at the 5
    // it had when killed.
    Seconds(1.0);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    float value = 0.0f, delayed = 1.0f;
    int completed = 0;
    Tween t = FloatTween(&value, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    // Still inside its 5 s delay when killed, so it has not started; completing it must
    // nevertheless write 3 and fire OnComplete.
    Tween notStarted = FloatTween(&delayed, 3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completed; });
    Seconds(0.25);
    t.Kill(true);
    notStarted.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(delayed, 3.0f);
    EXPECT_EQ(completed, 2);
    t.Kill(true);  // a stale handle does nothing
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    float a = 0.0f, b = 0.0f;
    Tween first = FloatTween(&a, 1.0f, 0.1f);
    Seconds(0.2);
    ASSERT_FALSE(first.IsActive());
    Frames(1);  // the finished record is freed, so the next tween can take its slot
    Tween second = FloatTween(&b, 1.0f, 0.5f);
    // Each call goes through the old handle after its record may have been taken over by the
    // second tween. A pause, a kill or a 3 s delay that leaked through would keep b from reaching
    // 1 in the half second below.
    first.Kill();
    first.Pause();
    first.SetDelay(3.0f).SetId(7).OnComplete([] { FAIL(); });
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(Tweens::IsTweening(7));
    Seconds(0.5);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, DefaultHandleIsInert) {
    Tween t;
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.Duration(), 0.0f);
    // Setters on an empty handle still return something to chain on, so callers need no check
    // before each call.
    t.SetEase(Ease::InBack).Kill(true);
    t.Restart();
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    float value = 0.0f;
    Tween t = FloatTween(&value, 10.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    // A second of paused time counts for nothing: the value stays at 2.5, and the remaining 0.75 s
    // are still needed afterwards.
    Seconds(1.0);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    t.Play();
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    Seconds(0.75);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RestartReplaysFromTheStartValue) {
    float value = 0.0f;
    int completes = 0;
    // Without SetAutoKill(false) the tween would be removed on completion and Restart would have
    // nothing to replay. It therefore stays active once complete, though not playing, until it is
    // killed by hand at the end.
    Tween t = FloatTween(&value, 10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    Seconds(1.0);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart writes the start value at once, with no frame in between.
    EXPECT_EQ(value, 0.0f);
    Seconds(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Seconds(0.5);
    EXPECT_EQ(completes, 2);
    t.Kill();
}

TEST_F(TweenTest, CompleteFiresOnCompleteOnceAndRemovesTheTween) {
    float value = 0.0f;
    int completes = 0;
    Tween t = FloatTween(&value, 4.0f, 1.0f).OnComplete([&] { ++completes; });
    // Called before any frame has run, so the tween has to start and finish within this call. The
    // second call finds it already removed and fires nothing.
    t.Complete();
    t.Complete();
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// ---- game time and real time ------------------------------------------------------------------

TEST_F(TweenTest, GameTimeTweenFreezesAtTimeScaleZeroWhileUnscaledRuns) {
    float game = 0.0f, real = 0.0f;
    FloatTween(&game, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow real time, so the time scale does not touch it.
    FloatTween(&real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Seconds(0.25);
    Time::SetTimeScale(0.0f);
    Seconds(0.5);
    EXPECT_NEAR(game, 0.25f, 1e-3f);
    EXPECT_NEAR(real, 0.75f, 1e-3f);
    // At double speed 0.25 s of frames are 0.5 s of game time, taking the frozen tween from 0.25
    // to 0.75. The unscaled one has had 0.25 + 0.5 + 0.25 = 1 s and is done.
    Time::SetTimeScale(2.0f);
    Seconds(0.25);
    EXPECT_NEAR(game, 0.75f, 1e-3f);
    EXPECT_EQ(real, 1.0f);
}

// ---- targets ---------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyingTheTargetKillsTheTweenSilently) {
    GameObject& body = scene.CreateGameObject("Body");
    GameObject& holder = scene.CreateGameObject("Holder");
    float value = 0.0f;
    int callbacks = 0;
    Tween bound =
        tween::DOScale(body.transform(), 3.0f, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Tween targeted = FloatTween(&value, 1.0f, 1.0f).SetTarget(&holder).OnComplete([&] { ++callbacks; });
    Seconds(0.25);
    // One target goes through Destroy and the other through DestroyImmediate; two more frames are
    // run before the handles are checked. Neither OnComplete nor OnKill may fire, since callbacks
    // could well use the object that is gone.
    scene.Destroy(body);
    scene.DestroyImmediate(holder);
    Frames(2);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(targeted.IsActive());
    Seconds(1.0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_LT(value, 1.0f);
}

// ---- identifiers -----------------------------------------------------------------------------

TEST_F(TweenTest, IdentifiersFindTweensByNumberTextAndObject) {
    GameObject& window = scene.CreateGameObject("Window");
    float a = 0.0f, b = 0.0f, c = 0.0f;
    FloatTween(&a, 1.0f, 1.0f).SetId(3);
    FloatTween(&b, 1.0f, 1.0f).SetId("fade");
    FloatTween(&c, 1.0f, 1.0f).SetId(&window);
    EXPECT_TRUE(Tweens::IsTweening(3));
    EXPECT_TRUE(Tweens::IsTweening("fade"));
    EXPECT_TRUE(Tweens::IsTweening(Ref<GameObject>(window)));
    EXPECT_FALSE(Tweens::IsTweening(4));
    // The text "3" and the number 3 are different identifiers, and an empty identifier finds none
    // of these tweens.
    EXPECT_FALSE(Tweens::IsTweening(std::string("3")));
    EXPECT_FALSE(Tweens::IsTweening(TweenId()));
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    Seconds(1.0);
    EXPECT_FALSE(Tweens::IsTweening(3));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompleting) {
    float a = 0.0f, b = 0.0f, other = 0.0f;
    int completes = 0;
    FloatTween(&a, 10.0f, 1.0f).SetId("bite").OnComplete([&] { ++completes; });
    FloatTween(&b, 10.0f, 1.0f).SetId("bite").SetDelay(1.0f);
    FloatTween(&other, 10.0f, 1.0f).SetId("other");
    Seconds(0.5);
    // The count takes in the second tween, which is still in its delay, and both jump to 10. Only
    // the first has an OnComplete, hence one completion.
    EXPECT_EQ(Tweens::Kill("bite", true), 2);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening("bite"));
    EXPECT_EQ(Tweens::Kill("other"), 1);
    EXPECT_LT(other, 10.0f);
    EXPECT_EQ(Tweens::Kill("other"), 0);
}

TEST_F(TweenTest, ObjectIdentifierAlsoMatchesTheTarget) {
    Transform& body = NewTransform("Body");
    tween::DOScale(body, 2.0f, 1.0f);  // targeted at the transform, no identifier
    EXPECT_TRUE(Tweens::IsTweening(&body));
    EXPECT_EQ(Tweens::Kill(&body, true), 1);
    EXPECT_EQ(body.localScale(), Vector3(2.0f));
}

TEST_F(TweenTest, PauseAndPlayById) {
    float a = 0.0f, b = 0.0f;
    FloatTween(&a, 1.0f, 1.0f).SetEase(Ease::Linear).SetId(1);
    FloatTween(&b, 1.0f, 1.0f).SetEase(Ease::Linear).SetId(2);
    EXPECT_EQ(Tweens::Pause(1), 1);
    EXPECT_TRUE(Tweens::IsTweening(1));
    // With the second argument true only playing tweens count, so a paused one is found by the
    // call above but not by this one.
    EXPECT_FALSE(Tweens::IsTweening(1, true));
    Seconds(0.5);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    EXPECT_EQ(Tweens::Play(1), 1);
    Seconds(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, KillAll) {
    float a = 0.0f, b = 0.0f;
    FloatTween(&a, 1.0f, 1.0f);
    // One tween in game time and one in real time, so KillAll has to reach both kinds.
    FloatTween(&b, 1.0f, 1.0f).SetUpdate(true);
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

// ---- callbacks that change tweens ------------------------------------------------------------

TEST_F(TweenTest, CallbackMayKillItsOwnTween) {
    float value = 0.0f;
    int updates = 0;
    // Declared first because the callback captures it by reference and must see the handle
    // assigned on the next line.
    Tween t;
    t = FloatTween(&value, 1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3) t.Kill(true);
    });
    Seconds(1.0);
    EXPECT_EQ(updates, 3);  // a running callback is not re-entered by the jump it causes
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillOthersAndStartNewTweens) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tween second = FloatTween(&b, 1.0f, 1.0f).SetId("second");
    FloatTween(&a, 1.0f, 0.5f).OnComplete([&] {
        Tweens::Kill("second");
        // Created while the manager is going through its tweens, so the callback adds to what is
        // being walked.
        FloatTween(&c, 2.0f, 0.5f);
    });
    Seconds(0.5);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(c, 0.0f);  // made during the pass: starts next frame
    Seconds(0.5);
    EXPECT_EQ(c, 2.0f);
    EXPECT_LT(b, 1.0f);
}

TEST_F(TweenTest, ManyTweensComeAndGoWithoutGrowingTheManager) {
    float value = 0.0f;
    // Five hundred tweens in all, but each round's hundred last 0.1 s and get 0.2 s to finish, so
    // their slots are free for the next round and a hundred are enough.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 100; ++i) FloatTween(&value, 1.0f, 0.1f);
        Seconds(0.2);
    }
    EXPECT_LE(scene.Service<TweenManager>().slotCount(), 100u);
}

TEST_F(TweenTest, MissingAccessorIsAnError) {
    // Has to exist before Tween::To runs, or the message would be logged with nobody listening.
    LogCapture capture;
    Tween t = Tween::To(
        std::function<float()>(), [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(capture.Contains("getter and a setter"));
}
