/*
 * Drives an Animator through small controllers and checks which state it is in, how far the clip
 * has run and which triggers are still set. Most tests build a controller, hand it to the
 * fixture's Make, set parameters and then let time pass in one of two ways: Update(0.0f) evaluates
 * transitions without moving the clip, while the unqualified Play(seconds) runs frames of a fixed
 * step. That Play is not animator.Play, which jumps straight to a named state. Expected times
 * depend on the frame in which a trigger is taken, because a state entered by a transition starts
 * at zero and first advances in the following frame.
 */
#include "AnimTestSupport.h"

#include "engine/debug/Log.h"

namespace anim_test {
namespace {

// default --show--> show --(end of clip)--> default, the splash's shape, with a second
// trigger that only the show state uses.
std::shared_ptr<AnimatorController> Splash() {
    // Each call builds a new controller, so a test may add to it, as the layer test does, without
    // changing what other tests get.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(AnimatorParameter::Trigger("show")).AddParameter(AnimatorParameter::Trigger("skip"));
    // The default of 1 leaves the clip at its own speed, so tests that never touch "boost" can
    // reckon with a one-second clip.
    c->AddParameter(AnimatorParameter::Float("boost", 1.0f));
    AnimatorLayer& layer = c->AddLayer("Base Layer");
    layer.AddState({.name = "default"});
    layer.AddState({.name = "show", .length = 1.0f, .speedParameter = "boost"});
    layer.AddState({.name = "skipped"});
    // Transitions are tried in the order they are added, so this one must stay ahead of the next,
    // which has the same condition.
    layer.AddTransition({.from = "default", .to = "show", .conditions = {AnimatorCondition::If("show")}});
    // Never reached: the first transition that holds takes the trigger.
    layer.AddTransition({.from = "default", .to = "skipped", .conditions = {AnimatorCondition::If("show")}});
    // Without an exit time this may leave in the middle of the clip, as soon as the trigger is
    // set.
    layer.AddTransition({.from = "show", .to = "skipped", .conditions = {AnimatorCondition::If("skip")}});
    // With no conditions the exit time alone decides: at 0.96 of the clip the state is still
    // "show", and at 1.0 it is "default" again.
    layer.AddTransition({.from = "show", .to = "default", .hasExitTime = true});
    return c;
}

class AnimatorTest : public AnimFixture {};

// A zero update still evaluates transitions. The second one shows that entering "show" is stable:
// its trigger is used up and the clip has not reached its end, so nothing moves the machine on.
TEST_F(AnimatorTest, UpdateByZeroEntersTheTriggeredStateWithoutMovingTime) {
    Animator& animator = Make(Splash());
    EXPECT_EQ(animator.GetCurrentStateName(), "default");  // what it will enter
    animator.SetTrigger("show");
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
    EXPECT_TRUE(animator.IsInState("show"));
    EXPECT_EQ(animator.GetNormalizedTime(), 0.0f);
    EXPECT_FALSE(animator.GetBool("show"));  // consumed
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
}

TEST_F(AnimatorTest, ATriggerIsTakenOnceAndAnUnusedOneWaitsUntilUsedOrReset) {
    Animator& animator = Make(Splash());
    // The trigger stays set across updates until a transition takes it, so a caller may set it
    // before the state that listens for it is entered.
    animator.SetTrigger("skip");  // nothing in "default" uses it
    animator.Update(0.0f);
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "default");
    EXPECT_TRUE(animator.GetBool("skip"));

    animator.SetTrigger("show");
    // Both triggers are set by now, yet only default to show happens here. If transitions were
    // chained within one update, the state would already be "skipped".
    animator.Update(0.0f);  // one transition per update
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "skipped");
    EXPECT_FALSE(animator.GetBool("skip"));

    // "skipped" has no transition out, so only a jump gets back to "show" for the reset case.
    animator.Play("show");
    animator.SetTrigger("skip");
    // Had the trigger not been reset, the next update would go to "skipped" as it did above.
    animator.ResetTrigger("skip");
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
}

TEST_F(AnimatorTest, TheSplashReturnsToDefaultAfterItsScreenTime) {
    Animator& animator = Make(Splash());
    // A speed of 1 / 2.5 = 0.4 stretches the one-second clip to 2.5 seconds on screen.
    animator.SetSpeed(1.0f / 2.5f);
    engine.Tick();
    animator.SetTrigger("show");
    engine.Tick();  // the animators' pass of this frame takes the trigger
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
    // 2.4 seconds at speed 0.4 is 0.96 of the clip, just short of the end. The frame that took the
    // trigger adds nothing, or the value would be larger.
    Play(2.4);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
    EXPECT_NEAR(animator.GetNormalizedTime(), 0.96f, 1e-4);
    // The last tenth of a second brings the clip to 2.5 * 0.4 = 1.0, where the exit transition
    // fires in that same frame.
    Play(0.1);
    EXPECT_EQ(animator.GetCurrentStateName(), "default");
}

// One row of the speed table. The two speeds multiply, so seconds must equal 1 / (animatorSpeed *
// boost), for example 1 / (0.5 * 4) = 0.5.
struct SpeedCase {
    float animatorSpeed;
    float boost;  // the state's multiplier parameter
    double seconds;  // until the one-second clip ends
};

class SpeedTest : public AnimFixture, public ::testing::WithParamInterface<SpeedCase> {};

// Checks the end of the clip from both sides: one step before the expected time the state must
// still be "show", and one step later it must have left. A clip running too fast fails the first
// check, one running too slowly fails the second.
TEST_P(SpeedTest, ScalesTheClip) {
    Animator& animator = Make(Splash());
    animator.SetSpeed(GetParam().animatorSpeed);
    animator.SetFloat("boost", GetParam().boost);
    animator.SetTrigger("show");
    // Enters "show" without spending time, so that the whole of the given seconds counts towards
    // the clip.
    animator.Update(0.0f);
    Play(GetParam().seconds - kStep);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
    Play(kStep);
    EXPECT_EQ(animator.GetCurrentStateName(), "default");
}

// Covers each factor alone, slower and faster, and then both together, where 0.5 * 4 = 2 halves
// the duration. A new row needs a duration that is a whole number of steps, or the one-step margin
// of the test no longer holds.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 1.0f, 1.0}, SpeedCase{0.5f, 1.0f, 2.0},
                                           SpeedCase{2.0f, 1.0f, 0.5}, SpeedCase{1.0f, 0.25f, 4.0},
                                           SpeedCase{0.5f, 4.0f, 0.5}));

TEST_F(AnimatorTest, EventsCallNamedOperationsAtTheirTimesAndEveryLoop) {
    // Event times may be given in seconds or as a fraction of the clip; the clips here last one
    // second, so both scales read the same. "Opening" lists its event at 1 before the one at 0.3
    // to show that events fire by time and not by listing order. With canTransitionToSelf off,
    // "Any State" does not restart "Opening" from itself.
    auto c = ParseAnimatorController(R"({
      "parameters": [ { "name": "Open", "type": "Trigger" } ],
      "layers": [ { "defaultState": "Closed", "states": [
        { "name": "Closed", "loop": true, "length": 1,
          "events": [ { "time": 0, "function": "Tick" }, { "normalizedTime": 0.5, "function": "Half", "float": 0.5 } ] },
        { "name": "Opening", "length": 1,
          "events": [ { "time": 1, "function": "OnAnimatorOpenAnimationFinished" },
                      { "time": 0.3, "function": "Flash", "string": "white" } ] },
        { "name": "Opened" } ],
      "transitions": [
        { "from": "Any State", "to": "Opening", "canTransitionToSelf": false, "conditions": [ { "mode": "If", "parameter": "Open" } ] },
        { "from": "Opening", "to": "Opened", "hasExitTime": true } ] } ]
    })");
    Lines messages;
    object->AddComponent<MessageRecorder>(&messages, Lines{"Tick", "Half", "OnAnimatorOpenAnimationFinished", "Flash"});
    Animator& animator = Make(c);
    Play(2.0);
    // The number after @ is the frame. At a tenth of a second per frame, 0.5 falls in frame 5 and
    // the loop's return to 0 in frame 10, where "Tick" fires again. The event at time 0 fires in
    // the first frame rather than being skipped as already passed.
    EXPECT_EQ(messages, (Lines{"Tick@1", "Half(0.5)@5", "Tick@10", "Half(0.5)@15", "Tick@20"}));

    messages.clear();
    animator.SetTrigger("Open");
    Play(1.5);
    // Frame 21 takes the trigger and enters at time 0. Three frames later the clip is at 0.3,
    // giving 24, and ten frames later it is at 1.0, giving 31. The event at the very end of the
    // clip still fires although the state is left through its exit time.
    EXPECT_EQ(messages, (Lines{"Flash(white)@24", "OnAnimatorOpenAnimationFinished@31"}));
    EXPECT_EQ(animator.GetCurrentStateName(), "Opened");
}

TEST_F(AnimatorTest, ExitTimesOfClipsThatPlayOnceAndOfLoopingClips) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(AnimatorParameter::Bool("ready"));
    AnimatorLayer& layer = c->AddLayer("Base Layer");
    layer.AddState({.name = "once", .length = 1.0f});
    layer.AddState({.name = "looping", .length = 1.0f, .loop = true});
    layer.AddState({.name = "done"});
    layer.AddTransition({.from = "once", .to = "looping", .conditions = {AnimatorCondition::If("ready")},
                         .hasExitTime = true, .exitTime = 0.5f});
    layer.AddTransition({.from = "looping", .to = "done", .conditions = {AnimatorCondition::If("ready")},
                         .hasExitTime = true, .exitTime = 0.5f});
    Animator& animator = Make(c);

    // A clip that plays once holds its end: the transition leaves as soon as it may.
    Play(0.8);
    EXPECT_EQ(animator.GetCurrentStateName(), "once");
    animator.SetBool("ready", true);
    // The clip is at 0.8, past the exit time of 0.5, and a clip that plays once need not pass that
    // point again. A zero update is therefore enough once the condition holds.
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "looping");

    // A looping clip leaves only when a play passes the exit time with the condition true.
    animator.SetBool("ready", false);
    // The loop passes 0.5 here while "ready" is false, so that chance is lost.
    Play(0.7);
    animator.SetBool("ready", true);
    // The clip now stands at 0.7 + 0.7 = 1.4. The next pass of the exit time is at 1.5, so the
    // state holds although the condition has been true all along.
    Play(0.7);
    EXPECT_EQ(animator.GetCurrentStateName(), "looping");
    // Reaches 1.5, the half-way point of the second round, with the condition true.
    Play(0.1);
    EXPECT_EQ(animator.GetCurrentStateName(), "done");
}

// The two transitions share a trigger and differ only in the number they test, so the number picks
// the target. A transition whose conditions hold only in part must not use up the trigger, or the
// second one would never see it.
TEST_F(AnimatorTest, ConditionsCompareNumbers) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(AnimatorParameter::Trigger("OnNext")).AddParameter(AnimatorParameter::Int("sublevels", 2));
    AnimatorLayer& layer = c->AddLayer("Base Layer");
    layer.AddState({.name = "complete"}).AddState({.name = "next"}).AddState({.name = "level"});
    layer.AddTransition({.from = "complete", .to = "next",
                         .conditions = {AnimatorCondition::If("OnNext"), AnimatorCondition::Greater("sublevels", 0)}});
    layer.AddTransition({.from = "complete", .to = "level",
                         .conditions = {AnimatorCondition::If("OnNext"), AnimatorCondition::Equals("sublevels", 0)}});
    Animator& animator = Make(c);
    // With 0 the first transition fails on Greater and the second succeeds on Equals.
    animator.SetInteger("sublevels", 0);
    animator.SetTrigger("OnNext");
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "level");
    EXPECT_EQ(animator.GetInteger("sublevels"), 0);

    // Also returns the machine to "complete"; neither transition starts from "level", so "next"
    // could not be reached otherwise.
    animator.Rebind();  // defaults again: sublevels 2
    animator.SetTrigger("OnNext");
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "next");
}

TEST_F(AnimatorTest, StateChangedReportsEveryEntryAndPlayJumps) {
    Animator& animator = Make(Splash());
    Lines changes;
    // Subscribing before the first update lets the test see the entry into the default state as
    // well, which has no state before it and so reports an empty name on the left.
    animator.StateChanged.Subscribe([&](int layer, const StateInfo& left, const StateInfo& entered) {
        changes.push_back(fmt::format("{}:{}->{}@{}", layer, left.name, entered.name, entered.normalizedTime));
    });
    animator.Update(0.0f);
    // Takes effect at once: the time reads 0.5 before any further update. The remaining half of
    // the clip then needs 0.5 seconds, after which the exit transition is reported like any other
    // change.
    animator.Play("show", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 0.5f);
    Play(0.5);
    EXPECT_EQ(changes, (Lines{"0:->default@0", "0:default->show@0.5", "0:show->default@0"}));
}

TEST_F(AnimatorTest, LayersPlayIndependently) {
    auto c = Splash();
    AnimatorLayer& face = c->AddLayer("Face");
    // The second layer has no transitions, so the "show" trigger taken by the base layer leaves it
    // looping.
    face.AddState({.name = "blink", .length = 0.5f, .loop = true});
    Animator& animator = Make(c);
    animator.SetTrigger("show");
    Play(0.3);
    EXPECT_EQ(animator.GetCurrentStateName(0), "show");
    EXPECT_EQ(animator.GetCurrentStateName(1), "blink");
    // 0.3 seconds of a half-second clip is 0.6. Each layer keeps its own normalized time.
    EXPECT_NEAR(animator.GetNormalizedTime(1), 0.6f, 1e-4);
    EXPECT_EQ(animator.GetLayerIndex("Face"), 1);
    // Index 2 lies past the last layer and gives an empty name instead of failing.
    EXPECT_EQ(animator.GetCurrentStateName(2), "");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreWarnedAboutAndIgnored) {
    LogCapture log;
    Animator& animator = Make(Splash());
    animator.SetTrigger("shw");
    // The parameter exists but holds a Float, so the call must leave its value of 1 alone and not
    // convert the 3.
    animator.SetInteger("boost", 3);
    EXPECT_EQ(animator.GetFloat("boost"), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'animated': SetTrigger: parameter 'shw' does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'boost' is a Float, not a Int"));

    // By hash, as callers that look a name up once do.
    animator.SetTrigger(Animator::StringToHash("show"));
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
}

TEST_F(AnimatorTest, DisablingRewindsToTheDefaultStateUnlessToldToKeepIt) {
    Animator& animator = Make(Splash());
    animator.SetTrigger("show");
    engine.Tick();
    // Moves the parameter off its default, so the check after disabling can tell a reset from a
    // value that never changed.
    animator.SetFloat("boost", 2.0f);
    // Deactivating the object restores both the state and the parameters to their defaults,
    // straight away and without an update.
    object->SetActive(false);
    EXPECT_EQ(animator.GetCurrentStateName(), "default");
    EXPECT_EQ(animator.GetFloat("boost"), 1.0f);

    object->SetActive(true);
    animator.SetKeepStateOnDisable(true);
    animator.SetTrigger("show");
    engine.Tick();
    animator.SetEnabled(false);
    // Two seconds would end the one-second clip if the animator were still running, so finding
    // "show" afterwards proves that time stood still.
    Play(2.0);  // not updated while disabled
    animator.SetEnabled(true);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");
}

}  // namespace
}  // namespace anim_test
