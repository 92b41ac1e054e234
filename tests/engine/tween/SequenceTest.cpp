/*
 * Checks sequences, which place tweens, pauses and callbacks on one shared timeline. The tests
 * play the engine for a given time, read the animated floats, and compare a journal in which
 * callbacks leave their name and frame number. A frame lasts 0.1 s, so an entry with @20 stands
 * for 2.0 s. Loops, control of nested tweens and the loss of a target are covered as well.
 */
#include "TweenTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/TransformTweens.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace tween_test {
namespace {

using Lines = std::vector<std::string>;

class SequenceTest : public TweenFixture {
protected:
    Lines journal;
    // The frame number in the entry lets one comparison check both the order of the callbacks and
    // their times.
    void Note(const std::string& what) { journal.push_back(fmt::format("{}@{}", what, engine.Time().frameCount)); }
};

TEST_F(SequenceTest, IntervalsCallbacksAndJoinsFallOnTheirTimes) {
    float a = 0.0f, b = 0.0f;
    SequenceHandle sequence = tweens.Sequence()
                                  .Append(tweens.To(a, 1.0f, 1.0f).SetEase(Ease::Linear))  // 0.5 .. 1.5 after the prepend
                                  .AppendInterval(0.5f)
                                  .AppendCallback([&] { Note("callback"); })  // 2.0
                                  .Join(tweens.To(b, 1.0f, 0.5f).SetEase(Ease::Linear))  // 2.0 .. 2.5
                                  .PrependInterval(0.5f)
                                  .OnComplete([&] { Note("complete"); });
    // Before the prepend, the tween covers 0 to 1, the pause ends at 1.5, and the joined tween
    // runs from the callback's time to 2.0. The prepended half second shifts all of it, giving
    // 2.5.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2.5);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // the nested tweens are the sequence's now

    Play(0.5);
    EXPECT_EQ(a, 0.0f);
    Play(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    // This stops at 1.9, one frame short of the callback, to show that it does not fire early.
    Play(0.9);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(journal.empty());
    Play(0.1);
    EXPECT_EQ(journal, (Lines{"callback@20"}));
    // The joined tween starts at 2.0 as well, so no time has passed for it yet.
    EXPECT_EQ(b, 0.0f);
    Play(0.5);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(journal, (Lines{"callback@20", "complete@25"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, InsertPlacesATweenAtATimeAndDelayedCallWaitsItsInterval) {
    float a = 0.0f, b = 0.0f;
    tweens.Sequence()
        .Append(tweens.To(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.2f, tweens.To(b, 1.0f, 0.4f).SetEase(Ease::Linear).OnStart([&] { Note("b.start"); }));
    tweens.DelayedCall(1.0f, [&] { Note("one second"); });
    Play(0.4);
    // Inserted at 0.2 and 0.4 long, b is half way at 0.4 while a is still running.
    EXPECT_NEAR(b, 0.5f, 1e-5);
    EXPECT_EQ(journal, (Lines{"b.start@2"}));
    Play(0.6);
    EXPECT_EQ(journal, (Lines{"b.start@2", "one second@10"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindTheTweensAndRepeatTheCallbacks) {
    float a = 0.0f;
    int steps = 0;
    tweens.Sequence()
        .AppendCallback([&] { Note("begin"); })
        .Append(tweens.To(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { Note("end"); })
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    Play(1.5);
    // The first loop's end and the second loop's beginning fall at the same time, so both
    // callbacks run in frame 10, in timeline order.
    EXPECT_EQ(journal, (Lines{"begin@1", "end@10", "begin@10"}));
    // After 1.5 s the second loop is half done, which shows that a went back to 0 first.
    EXPECT_NEAR(a, 0.5f, 1e-5);
    Play(0.5);
    EXPECT_EQ(journal, (Lines{"begin@1", "end@10", "begin@10", "end@20"}));
    EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsWithoutItsCallbacks) {
    float a = 0.0f;
    tweens.Sequence()
        .Append(tweens.To(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { Note("end"); })
        .SetLoops(2, LoopType::Yoyo);
    Play(1.0);
    EXPECT_FLOAT_EQ(a, 1.0f);
    Play(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    Play(0.5);
    EXPECT_NEAR(a, 0.0f, 1e-5);
    // The way back starts at the very time of the callback, yet it is journaled just once, on the
    // way forward.
    EXPECT_EQ(journal, (Lines{"end@10"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndTheyCannotBeControlledAlone) {
    LogCapture log;
    float a = 0.0f;
    TweenHandle inner = tweens.To(a, 1.0f, 1.0f).OnKill([&] { Note("inner.kill"); });
    SequenceHandle sequence = tweens.Sequence().Append(inner).SetTarget(this);
    EXPECT_TRUE(inner.IsNested());
    // A nested tween refuses to be killed through its own handle: it stays active and a warning is
    // logged.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "follows its sequence"));

    // A tween that has joined cannot join a second one.
    SequenceHandle other = tweens.Sequence().Append(inner);
    // The refused tween adds no time, so the second sequence stays empty.
    EXPECT_DOUBLE_EQ(other.Duration(), 0.0);

    engine.Tick();
    // The result is 1 because the sequence counts and its nested tween does not, although both end
    // here.
    EXPECT_EQ(tweens.Kill(this), 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(journal, (Lines{"inner.kill@1"}));
}

TEST_F(SequenceTest, ASequenceWhoseTweenLosesItsTargetEndsSilently) {
    GameObject* go = GameObject::Create("flying coin");
    SequenceHandle sequence = tweens.Sequence()
                                  .Append(DOMove(go->transform(), {1, 0, 0}, 1.0f))
                                  .AppendCallback([&] { Note("landed"); })
                                  .OnKill([&] { Note("kill"); });
    Play(0.5);
    // The object goes half way through the move. The sequence then ends without reaching its
    // callback, and its kill callback does not run either.
    DestroyImmediate(go);
    Play(1.0);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace tween_test
