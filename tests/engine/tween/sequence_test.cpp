/*
 * Checks how a sequence lays tweens, intervals, callbacks and other sequences out on one timeline
 * and plays them. The tests build a sequence, move time forward with Seconds or Frames, and
 * compare the animated values and the frames on which callbacks fired. A tween added to a sequence
 * is run by that sequence from then on, and adding is possible only until the sequence has
 * started. Looping, pausing, killing and the loss of a target are tested on the whole timeline.
 */
#include "engine/tween/sequence.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Captures the pointer, so the float must outlive the tween. The linear ease makes values at any
// time easy to work out by hand.
Tween Linear(float* value, float end, float duration) {
    return Tween::To([value] { return *value; }, [value](float v) { *value = v; }, end, duration).SetEase(Ease::Linear);
}

// Records which callback ran on which frame.
struct Journal {
    std::vector<std::string> entries;
    TweenCallback Note(std::string label) {
        // Reads the frame count when the callback fires, not when it is made. It captures this, so
        // the Journal must outlive the sequence.
        return [this, label] { entries.push_back(label + "@" + std::to_string(Time::frameCount())); };
    }
};

}  // namespace

TEST_F(TweenTest, AppendedTweensRunOneAfterTheOther) {
    float value = 0.0f;
    bool completed = false;
    Sequence s = Sequence::Create();
    s.Append(Linear(&value, 1.0f, 0.5f)).Append(Linear(&value, 3.0f, 0.5f)).OnComplete([&] { completed = true; });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Seconds(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Seconds(0.5);
    EXPECT_NEAR(value, 2.0f, 1e-3f);  // the second started from where the first ended
    EXPECT_FALSE(completed);
    Seconds(0.25);
    EXPECT_EQ(value, 3.0f);
    EXPECT_TRUE(completed);
    // A sequence that has played to its end is no longer active, and the handle reports that.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, JoinAndInsertPlaceTweensInParallel) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Sequence s = Sequence::Create();
    // Join starts b together with a at 0, and Insert puts c at 0.25. The duration is the latest
    // end, 0.25 + 0.5 = 0.75, not the sum of the parts.
    s.Append(Linear(&a, 1.0f, 0.5f)).Join(Linear(&b, 2.0f, 0.5f)).Insert(0.25f, Linear(&c, 4.0f, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Seconds(0.25);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    EXPECT_EQ(c, 0.0f);
    Seconds(0.25);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_NEAR(c, 2.0f, 1e-3f);
    Seconds(0.25);
    EXPECT_EQ(c, 4.0f);
}

TEST_F(TweenTest, CallbacksAndIntervalsFireInTimeOrderOnTheirFrames) {
    float value = 0.0f;
    Journal j;
    Sequence s = Sequence::Create();
    // The tween ends at 0.5, the interval reaches 1.0, and the final prepend moves all of it by
    // 0.25, giving 1.25. The callback at 0.2 thus fires at 0.45 s, which is frame 27.
    s.Append(Linear(&value, 1.0f, 0.5f))
        .AppendCallback(j.Note("after-tween"))
        .InsertCallback(0.2f, j.Note("at-0.2"))
        .InsertCallback(0.0f, j.Note("at-0"))
        .InsertCallback(0.0f, j.Note("at-0-second"))
        .AppendInterval(0.5f)
        .AppendCallback(j.Note("end"))
        .PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Seconds(1.5);
    // Frame n ends at n/60 s; everything moved 0.25 s (15 frames) later.
    const std::vector<std::string> expected = {"at-0@15", "at-0-second@15", "at-0.2@27", "after-tween@45", "end@75"};
    // Callbacks at the same time fire in the order they were inserted, as at-0 and at-0-second
    // show.
    EXPECT_EQ(j.entries, expected);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PrependPutsATweenBeforeEverything) {
    float first = 0.0f, second = 0.0f;
    Sequence s = Sequence::Create();
    // Moves the tween appended earlier from 0 to 0.25, so it has not begun to change its value
    // when the first one ends.
    s.Append(Linear(&second, 1.0f, 0.5f)).Prepend(Linear(&first, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Seconds(0.25);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    Seconds(0.5);
    EXPECT_EQ(second, 1.0f);
}

TEST_F(TweenTest, RestartLoopsReplayTweensAndCallbacks) {
    float value = 0.0f;
    int starts = 0, steps = 0;
    Sequence s = Sequence::Create();
    s.InsertCallback(0.0f, [&] { ++starts; }).Append(Linear(&value, 10.0f, 0.5f)).SetLoops(3);
    s.OnStepComplete([&] { ++steps; });
    // One and a half loops: the callback at 0 has fired twice, one loop is complete, and the value
    // has started again from 0 and is half way to 10.
    Seconds(0.75);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Seconds(0.75);
    EXPECT_EQ(starts, 3);
    // The last loop counts as a step too, so there are as many steps as loops.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, YoyoLoopsPlayTheTimelineBackwards) {
    float value = 0.0f;
    Sequence s = Sequence::Create();
    s.Append(Linear(&value, 10.0f, 0.5f)).AppendInterval(0.5f).SetLoops(2, LoopType::Yoyo);
    Seconds(1.25);  // a quarter of the way back: in the interval
    EXPECT_EQ(value, 10.0f);
    Seconds(0.5);  // timeline back at 0.25 s: half way through the tween
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Seconds(0.25);
    // With two yoyo loops the sequence finishes at the start of its timeline, so the final value
    // is the one from before it ran.
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, UnscaledSequenceRunsItsChildrenWhileTheGameIsPaused) {
    Transform& t = NewTransform();
    Sequence s = Sequence::Create();
    // Only the sequence is set to unscaled time; the tween inside has no such setting of its own
    // and follows its parent.
    s.Append(tween::DOScale(t, 1.5f, 0.75f)).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Seconds(0.75);
    EXPECT_EQ(t.localScale(), Vector3(1.5f));
}

TEST_F(TweenTest, NestedSequencesPlayInsideTheirParent) {
    float a = 0.0f, b = 0.0f;
    Journal j;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(&a, 1.0f, 0.25f)).AppendCallback(j.Note("inner-end"));
    Sequence outer = Sequence::Create();
    // The timeline is a gap until 0.25, inner until 0.5 and the tween of b until 0.75, so the two
    // callbacks fall on frames 30 and 45.
    outer.AppendInterval(0.25f).Append(inner).Append(Linear(&b, 1.0f, 0.25f)).AppendCallback(j.Note("outer-end"));
    EXPECT_FALSE(inner.IsPlaying() && Tweens::PlayingCount() == 2);
    // Only the outer sequence counts as active, since inner became part of it.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Seconds(0.5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Seconds(0.25);
    EXPECT_EQ(b, 1.0f);
    const std::vector<std::string> expected = {"inner-end@30", "outer-end@45"};
    EXPECT_EQ(j.entries, expected);
}

TEST_F(TweenTest, KillingASequenceWithCompleteRunsEverythingLeft) {
    float a = 0.0f, b = 0.0f;
    Journal j;
    Sequence s = Sequence::Create();
    s.Append(Linear(&a, 1.0f, 0.5f))
        .AppendCallback(j.Note("middle"))
        .Append(Linear(&b, 2.0f, 0.5f))
        .OnComplete(j.Note("complete"))
        .SetId("countdown");
    Seconds(0.25);
    // Returns how many were killed. Everything left runs inside this call and in timeline order,
    // so both callbacks carry frame 15, the frame reached after 0.25 s.
    EXPECT_EQ(Tweens::Kill("countdown", true), 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    const std::vector<std::string> expected = {"middle@15", "complete@15"};
    EXPECT_EQ(j.entries, expected);
    EXPECT_FALSE(Tweens::IsTweening("countdown"));
}

TEST_F(TweenTest, KillingASequenceWithoutCompleteStopsEverything) {
    float a = 0.0f;
    bool called = false;
    Sequence s = Sequence::Create();
    s.Append(Linear(&a, 1.0f, 0.5f)).AppendCallback([&] { called = true; }).SetId(9);
    Seconds(0.25);
    Tweens::Kill(9);
    Seconds(1.0);
    // Killed without completing, the value stays where it was half way through, and a further
    // second does not move it.
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, SequenceCallbackMayCompleteItsOwnSequence) {
    float value = 0.0f;
    int first = 0, second = 0, completes = 0;
    Sequence s = Sequence::Create();
    s.InsertCallback(0.1f,
                     [&] {
                         ++first;
                         // Completes the sequence from inside its own callback. The nested call
                         // runs the second callback and the rest; the update it interrupted must
                         // not run them again when it resumes, so each count stays at 1.
                         Tweens::Kill("self", true);
                     })
        .InsertCallback(0.5f, [&] { ++second; })
        .Insert(0.0f, Linear(&value, 1.0f, 1.0f))
        .OnComplete([&] { ++completes; })
        .SetId("self");
    Seconds(1.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TweensInsideASequenceAreRunOnlyByIt) {
    float value = 0.0f;
    Tween child = Linear(&value, 1.0f, 0.5f).SetId("child");
    Sequence s = Sequence::Create();
    s.Append(child).SetId("parent");
    EXPECT_FALSE(Tweens::IsTweening("child"));
    EXPECT_TRUE(Tweens::IsTweening("parent"));
    // Neither call has an effect while a sequence owns the tween: it stays active and still
    // reaches its end value.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    Seconds(0.5);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(child.IsActive());  // gone with its sequence
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotRun) {
    float value = 0.0f;
    LogCapture capture;
    Tween started = Linear(&value, 1.0f, 1.0f);
    // Lets the first tween start, which makes it unfit for a sequence. The sequences below are
    // created later, so this frame does not start them.
    Frames(1);
    Sequence other = Sequence::Create();
    Tween owned = Linear(&value, 1.0f, 1.0f);
    other.Append(owned);
    Sequence s = Sequence::Create();
    // Each of the four is refused with a warning: a tween already started, one owned by another
    // sequence, an empty handle, and the sequence itself. Nothing is placed, so the duration stays
    // 0.
    s.Append(started).Append(owned).Append(Tween()).Append(s);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
    EXPECT_EQ(s.Duration(), 0.0f);

    Sequence running = Sequence::Create();
    running.AppendInterval(1.0f);
    Frames(1);
    // Drops the four earlier warnings so that the count below covers only the two refused calls.
    capture.Clear();
    running.Append(Linear(&value, 2.0f, 1.0f)).AppendCallback([] {});
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains("has started"));
    EXPECT_FLOAT_EQ(running.Duration(), 1.0f);
}

TEST_F(TweenTest, PausedSequenceHoldsItsCallbacks) {
    int fired = 0;
    Sequence s = Sequence::Create();
    s.InsertCallback(0.5f, [&] { ++fired; }).SetUpdate(true).SetId("popup");
    Seconds(0.25);
    Tweens::Pause("popup");
    Seconds(1.0);
    EXPECT_EQ(fired, 0);
    // Playing goes on from 0.25 s, the point of the pause, so another 0.25 s reaches the callback
    // at 0.5.
    Tweens::Play("popup");
    Seconds(0.25);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, CompletionCallbackCanBeWrapped) {
    // A window chains its own reaction after whatever the tween was built to do.
    std::vector<std::string> order;
    float alpha = 0.0f;
    Tween t = Linear(&alpha, 1.0f, 0.25f).OnComplete([&] { order.push_back("built-in"); });
    // OnComplete replaces the callback instead of adding to it, so the old one has to be fetched
    // first and called from the new one. Capturing previous by value keeps it alive after this
    // scope of setup.
    TweenCallback previous = t.GetOnComplete();
    t.OnComplete([&, previous] {
        if (previous) previous();
        order.push_back("after-show");
    });
    Seconds(0.25);
    const std::vector<std::string> expected = {"built-in", "after-show"};
    EXPECT_EQ(order, expected);
}

TEST_F(TweenTest, BiteAnimationTaggedWithTheBody) {
    Transform& body = NewTransform("Body");
    auto bite = [&](float newScale) {
        Tweens::Kill(&body, true);  // a running bite ends at its end state first
        // Must follow the kill, as completing the earlier punch writes its end scale and would
        // overwrite the new one. The punch then swings around this scale and returns to it.
        body.SetLocalScale(Vector3(newScale));
        Sequence s = Sequence::Create();
        s.Append(tween::DOPunchScale(body, newScale * Vector3(0.2f, -0.5f, 0.0f), 0.5f, 10, 1.0f)).SetId(&body);
    };
    bite(1.2f);
    Seconds(0.25);
    EXPECT_TRUE(Tweens::IsTweening(&body));
    EXPECT_NE(body.localScale(), Vector3(1.2f));
    bite(1.4f);
    Seconds(0.5);
    EXPECT_FALSE(Tweens::IsTweening(&body));
    // Had the first bite still been running, it would have pulled the scale back towards 1.2.
    EXPECT_EQ(body.localScale(), Vector3(1.4f));
}

TEST_F(TweenTest, FloatingNoticeDestroysItsObjectWhenDone) {
    GameObject& notice = scene.CreateGameObject("Notice");
    Transform& t = notice.transform();
    float alpha = 1.0f;
    Sequence s = Sequence::Create();
    s.Insert(0.0f, tween::DOScale(t, 1.5f, 0.75f))
        .Insert(0.0f, tween::DOLocalMoveY(t, 100.0f, 0.75f))
        .Insert(0.5f, Linear(&alpha, 0.0f, 0.25f).SetTarget(&notice))
        .SetUpdate(true)
        .OnComplete([&] { scene.DestroyImmediate(notice); });
    Ref<GameObject> ref(notice);
    Seconds(0.5);
    // The fade starts exactly here, at 0.5 s, and has not changed the value yet.
    EXPECT_EQ(alpha, 1.0f);
    Seconds(0.25);
    EXPECT_FALSE(ref);
    // The fade reaches its end value in the same frame, before the completion callback destroys
    // its target.
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_FALSE(s.IsActive());
    // Runs more frames after the destruction, in which no tween may write to the freed transform.
    Seconds(0.25);
}

TEST_F(TweenTest, SequenceGoesOnWhenOneChildsTargetIsDestroyed) {
    GameObject& doomed = scene.CreateGameObject("Doomed");
    float value = 0.0f;
    bool completed = false;
    Sequence s = Sequence::Create();
    s.Append(tween::DOScale(doomed.transform(), 2.0f, 0.5f)).Join(Linear(&value, 1.0f, 1.0f)).OnComplete([&] {
        completed = true;
    });
    Seconds(0.25);
    // Takes away the target of one tween half way through. The sequence keeps its full second, so
    // the joined tween still ends at 1 and completion is still reported.
    scene.DestroyImmediate(doomed);
    Seconds(0.75);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(completed);
}
