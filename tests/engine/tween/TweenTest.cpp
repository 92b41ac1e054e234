/*
 * Checks the life of a single tween from its creation to its end. The tests make tweens through
 * the fixture's Tweens facility, advance the engine frame by frame, and compare the animated value
 * with a journal of the callbacks that ran. They cover delay and time scale, the loop types,
 * pausing, completing and killing, lookup by target or id, and targets that are destroyed on the
 * way. The last ones make callbacks and setters throw and look at the log.
 */
#include "TweenTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/TransformTweens.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tween_test {
namespace {

using Lines = std::vector<std::string>;

class TweenTest : public TweenFixture {
protected:
    Lines journal;
    // Records every callback of a tween under a name.
    template <typename Handle>
    Handle& Journaled(Handle& tween, const std::string& name) {
        // The callbacks copy the name, since the caller's string may be gone when they run.
        // Updates are not recorded, so a test that cares about them adds its own OnUpdate.
        tween.OnStart([this, name] { journal.push_back(name + ".start"); })
            .OnStepComplete([this, name] { journal.push_back(name + ".step"); })
            .OnComplete([this, name] { journal.push_back(name + ".complete"); })
            .OnKill([this, name] { journal.push_back(name + ".kill"); });
        return tween;
    }
};

TEST_F(TweenTest, StartsCountingInTheFrameAfterItWasMadeAndAfterItsDelay) {
    float value = 0.0f;
    TweenHandle tween;
    auto hook = engine.Loop().AddScopedHook(FramePhase::Update, "make", [&] {
        // The hook runs each frame, so the condition keeps it from replacing a tween that is
        // already there.
        if (!tween.IsActive() && value == 0.0f) tween = tweens.To(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    engine.Tick();  // made in this frame's Update: no time counted yet
    // Removes the hook before more time is played, so that no further tween is made on this value.
    hook.Dispose();
    EXPECT_EQ(value, 0.0f);
    Play(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-5);

    float delayed = 0.0f;
    TweenHandle late = tweens.To(delayed, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Journaled(late, "late");
    Play(0.4);
    EXPECT_TRUE(journal.empty());
    Play(0.1);
    EXPECT_EQ(journal, (Lines{"late.start"}));
    // At exactly 0.5 s the delay is over: the start callback runs, but none of the tween's own
    // second has passed. Another 0.5 s then brings it to the middle.
    EXPECT_EQ(delayed, 0.0f);
    Play(0.5);
    EXPECT_NEAR(delayed, 0.5f, 1e-5);
}

TEST_F(TweenTest, IgnoringTheTimeScaleKeepsItRunningWhileTheGameIsPaused) {
    float scaled = 0.0f, unscaled = 0.0f;
    tweens.To(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // With a scale of 0 the game's time stands still, so whatever still moves must be counting
    // unscaled time.
    engine.Loop().SetTimeScale(0.0f);
    Play(0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
}

struct LoopCase {
    LoopType type;
    int loops;
    // The samples also set how long the test plays, so they have to reach the end of the last loop
    // for the completion check to hold.
    std::vector<float> samples;  // value after each 0.5 s
    int steps;                   // OnStepComplete calls at the end
};

class LoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, PlaysEachLoopAsItsTypeSays) {
    const auto& c = GetParam();
    float value = 0.0f;
    int steps = 0, completes = 0;
    TweenHandle tween = tweens.To(value, 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        Play(0.5);
        EXPECT_NEAR(value, c.samples[i], 1e-4) << "after " << (i + 1) * 0.5 << " s";
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

// At 1.0 s Restart already shows 0, the start of its second loop, and shows the end value 10 just
// after the last one. Yoyo comes back to 0 in its second loop, and Incremental starts each loop
// from the value the previous one reached.
INSTANTIATE_TEST_SUITE_P(Types, LoopTest,
                         ::testing::Values(LoopCase{LoopType::Yoyo, 2, {5, 10, 5, 0}, 2},
                                           LoopCase{LoopType::Restart, 2, {5, 0, 5, 10}, 2},
                                           LoopCase{LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30}, 3}));

// A running tween steps frame by frame; one that jumps straight to a time walks its whole
// timeline. Both must show the very same value, or a replayed run would drift.
TEST_P(LoopTest, SteppingFrameByFrameShowsWhatAJumpToThatTimeShows) {
    const auto& c = GetParam();
    float stepped = 0.0f;
    // The delay of 0.25 is no multiple of the 0.1 s frame, so loops end in the middle of a frame,
    // where the leftover time must carry over.
    TweenHandle tween = tweens.To(stepped, 10.0f, 0.7f).SetEase(Ease::InOutSine).SetDelay(0.25f).SetLoops(c.loops, c.type);
    for (int frame = 1; tween.IsActive(); ++frame) {
        // Read before the frame runs, because that frame may end the tween and leave nothing to
        // ask.
        const double before = tween.Lock()->Time();
        engine.RunFrames(1);
        // The sum of the frame times, as the running tween has added them up.
        const double time = before + engine.Loop().Time().deltaTime;
        float jumped = 0.0f;
        // Made after the frame and killed before the next one, so GoTo alone moves it.
        TweenHandle fresh = tweens.To(jumped, 10.0f, 0.7f).SetEase(Ease::InOutSine).SetDelay(0.25f).SetLoops(c.loops, c.type);
        fresh.Lock()->GoTo(time);
        // The comparison is exact on purpose, as a tolerance would hide small differences that add
        // up. The assert leaves the test at the first frame that differs.
        ASSERT_EQ(stepped, jumped) << "frame " << frame;
        fresh.Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsGoOnUntilKilledAndCannotBeCompleted) {
    float value = 0.0f;
    int steps = 0;
    TweenHandle tween = tweens.To(value, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Play(5.0);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(tween.IsPlaying());
    // Without a last loop there is no end value to jump to, so Complete refuses and returns false.
    EXPECT_FALSE(tween.Complete());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    GameObject* go = GameObject::Create("mover");
    go->transform().SetLocalPosition({2, 0, 0});
    // The start is x = 2 and the end is read as an offset, so the move finishes at 3 and not at 1.
    DOLocalMove(go->transform(), {1, 0, 0}, 1.0f).SetRelative();
    Play(1.0);
    EXPECT_NEAR(go->transform().localPosition().x, 3.0f, 1e-5);
}

TEST_F(TweenTest, KillAndCompleteRunTheirCallbacksInOrder) {
    float a = 0.0f, b = 0.0f;
    TweenHandle first = tweens.To(a, 1.0f, 1.0f);
    TweenHandle second = tweens.To(b, 1.0f, 1.0f);
    Journaled(first, "first");
    Journaled(second, "second");
    Play(0.5);
    // Drops the two start entries, so the checks below see just what Kill and Complete cause.
    journal.clear();

    first.Kill();
    EXPECT_EQ(journal, (Lines{"first.kill"}));
    EXPECT_FALSE(first.IsActive());
    first.Kill();  // a handle to a dead tween does nothing
    EXPECT_EQ(journal.size(), 1u);

    journal.clear();
    EXPECT_TRUE(second.Complete());
    // Complete goes to the end value and reports step, complete and kill in that order, while a
    // plain Kill reports the kill alone.
    EXPECT_EQ(journal, (Lines{"second.step", "second.complete", "second.kill"}));
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, KillFromItsOwnUpdateEndsItWithoutCompleting) {
    float value = 0.0f;
    TweenHandle tween = tweens.To(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Journaled(tween, "t");
    tween.OnUpdate([&] {
        // The value grows by 0.1 a frame, so the condition first holds in the third frame. The
        // tween is then killed from inside its own callback and must not write again.
        if (value >= 0.3f) tween.Kill();
    });
    Play(1.0);
    EXPECT_NEAR(value, 0.3f, 1e-5);
    EXPECT_EQ(journal, (Lines{"t.start", "t.kill"}));
}

TEST_F(TweenTest, PausedTweensHoldTheirValue) {
    float value = 0.0f;
    TweenHandle tween = tweens.To(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Play(0.2);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Play(0.5);
    EXPECT_NEAR(value, 0.2f, 1e-5);
    tween.Play();
    Play(0.3);
    // The half second spent paused does not count: 0.2 + 0.3 = 0.5.
    EXPECT_NEAR(value, 0.5f, 1e-5);
}

TEST_F(TweenTest, KillByTargetFindsTheTweensOfAnObjectItsTransformAndAnId) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    TweenHandle moveA = DOMove(a->transform(), {1, 0, 0}, 1.0f);
    TweenHandle scaleA = DOScale(a->transform(), 2.0f, 1.0f);
    TweenHandle moveB = DOMove(b->transform(), {1, 0, 0}, 1.0f);
    float value = 0.0f;
    TweenHandle tagged = tweens.To(value, 1.0f, 1.0f).SetId("coins");
    Journaled(scaleA, "scaleA");
    Play(0.5);

    EXPECT_TRUE(tweens.IsTweening(a));
    // The move and the scale were given the transform, yet asking with its game object finds both.
    // The id and the other object's tween are left alone.
    EXPECT_EQ(tweens.Kill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_EQ(journal.back(), "scaleA.kill");
    EXPECT_FALSE(tweens.IsTweening(&a->transform()));
    EXPECT_TRUE(moveB.IsActive());

    // Killing with complete lands on the end value first.
    EXPECT_EQ(tweens.Kill(&b->transform(), true), 1);
    EXPECT_FLOAT_EQ(b->transform().position().x, 1.0f);

    EXPECT_EQ(tweens.Kill("coins"), 1);
    EXPECT_FALSE(tagged.IsActive());
    // The same id finds nothing a second time, as killed tweens no longer match.
    EXPECT_EQ(tweens.Kill("coins"), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    LogCapture log;
    GameObject* go = GameObject::Create("doomed");
    TweenHandle move = DOMove(go->transform(), {5, 0, 0}, 1.0f);
    Journaled(move, "move");
    move.OnUpdate([this] { journal.push_back("move.update"); });
    engine.Tick();
    journal.clear();

    // Destroy takes effect at the end of the frame, so the tween still updates during the next
    // tick. The journal is cleared after it to leave that update out.
    Destroy(go);
    engine.Tick();  // still moving in the frame it is destroyed in: it is gone at the frame's end
    journal.clear();
    engine.Tick();
    EXPECT_FALSE(move.IsActive());
    // The tween ended because its target went, so neither an update nor its kill callback is
    // recorded.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

// Has no behaviour of its own and serves as a component that tweens can be linked to or targeted
// at.
class Owner final : public Behaviour {};

TEST_F(TweenTest, LinkingToAnOwnerKeepsTheTargetsOwnLifetime) {
    // A controller scales one of its children and links the tween to itself: the child may
    // still go first, and the tween must not write to it afterwards.
    GameObject* controller = GameObject::Create("controller");
    Owner& owner = controller->AddComponent<Owner>();
    GameObject* child = GameObject::Create("layer", &controller->transform());
    // The link adds a second lifetime to watch, the controller's, and does not replace that of the
    // scaled child.
    TweenHandle grow = DOScale(child->transform(), 2.0f, 1.0f).SetLink(owner);
    engine.Tick();
    Destroy(child);
    engine.Tick();
    // The first tick removes the child at its end, and the second lets the tween notice that.
    engine.Tick();
    EXPECT_FALSE(grow.IsActive());
}

TEST_F(TweenTest, ATweenTargetedAtAComponentEndsWithTheComponentAlone) {
    GameObject* go = GameObject::Create("panel");
    Owner* owner = &go->AddComponent<Owner>();
    float value = 0.0f;
    TweenHandle tween = tweens.To(value, 1.0f, 1.0f).SetTarget(owner).OnComplete([this] { journal.push_back("done"); });
    // A tween aimed at a component is also found through the game object that carries it.
    EXPECT_TRUE(tweens.IsTweening(go));
    Destroy(owner);
    Play(1.0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(journal.empty());
    // The component is gone at the end of the first frame, when the default OutQuad has reached 1
    // - 0.9² = 0.19. A second frame would have given 0.36.
    EXPECT_LT(value, 0.2f);
}

TEST_F(TweenTest, AnExceptionInACallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    float value = 0.0f;
    int completes = 0;
    TweenHandle tween = tweens.To(value, 1.0f, 0.5f)
                            .OnUpdate([] { throw std::runtime_error("update broke"); })
                            .OnComplete([&] {
                                ++completes;
                                throw std::runtime_error("complete broke");
                            });
    Play(1.0);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    // A tween of 0.5 s updates in five frames and logs the error in each. The second half of the
    // played time adds nothing, since the tween is over.
    EXPECT_EQ(log.Count(LogLevel::Error, "update broke"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error, "complete broke"), 1);
}

TEST_F(TweenTest, AnExceptionInASetterEndsThatTweenOnly) {
    LogCapture log;
    float other = 0.0f;
    // This form reads and writes through two functions instead of a reference, which lets the
    // write itself fail.
    TweenHandle broken = tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f,
                                   1.0f);
    tweens.To(other, 1.0f, 1.0f).SetEase(Ease::Linear);
    Play(0.5);
    EXPECT_FALSE(broken.IsActive());
    // One logged error in five frames shows that the setter is not tried again, and the other
    // tween plays on to its middle.
    EXPECT_EQ(log.Count(LogLevel::Error, "setter broke"), 1);
    EXPECT_NEAR(other, 0.5f, 1e-5);
}

}  // namespace
}  // namespace tween_test
