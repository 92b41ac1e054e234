/*
 * Checks when behaviours get Awake, OnEnable, Start, Update, LateUpdate, OnDisable and OnDestroy.
 * Awake and OnEnable come at once when an object is or becomes active, while Start and the
 * per-frame calls wait for a Tick. Recorders write each call to a journal that the tests compare
 * in order, and their hooks let a test change things in the middle of a pass. The later tests
 * cover changes made during Update, callbacks that throw and callbacks that switch their own
 * object off.
 */
#include "SceneTestSupport.h"

#include "engine/debug/Log.h"

#include <map>
#include <stdexcept>

namespace scene_test {
namespace {

using LifecycleTest = SceneFixture;

TEST_F(LifecycleTest, FullOrderOfAnActiveObject) {
    GameObject* go = GameObject::Create("hero");
    go->AddComponent<Recorder>(&journal, "r");
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable"}));  // before AddComponent returns
    engine.Tick();
    engine.Tick();
    Destroy(go);
    // Awake, OnEnable and Start once each, plus Update and LateUpdate in two frames, make 3 + 4 =
    // 7.
    EXPECT_EQ(journal.Of("r").size(), 7u);  // nothing more until the destruction phase
    engine.Tick();
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate",
                                      "OnDisable", "OnDestroy"}));
}

// Behaviours that override only one of the per-frame calls: the other one is skipped after
// its first (empty) call, the overridden one keeps coming every frame.
class LateOnly : public Behaviour {
public:
    int late = 0;
protected:
    void LateUpdate() override { ++late; }
};
class UpdateOnly : public Behaviour {
public:
    int updates = 0;
protected:
    void Update() override { ++updates; }
};
// Overrides nothing itself. An inherited Update must count as overridden, or this one would be
// skipped after its first call.
class UpdateOnlyChild : public UpdateOnly {};

TEST_F(LifecycleTest, EachOverriddenPerFrameCallKeepsComingEveryFrame) {
    GameObject* go = GameObject::Create("partial");
    auto& late = go->AddComponent<LateOnly>();
    auto& update = go->AddComponent<UpdateOnly>();
    auto& child = go->AddComponent<UpdateOnlyChild>();
    engine.RunFrames(4);
    EXPECT_EQ(late.late, 4);
    EXPECT_EQ(update.updates, 4);
    EXPECT_EQ(child.updates, 4);
    // Disabled and enabled again, they go on being called.
    update.SetEnabled(false);
    engine.Tick();
    update.SetEnabled(true);
    engine.RunFrames(2);
    // Four frames, one missed while disabled, then two more: 4 + 0 + 2 = 6. The other behaviour
    // was enabled all along and has 4 + 1 + 2 = 7.
    EXPECT_EQ(update.updates, 6);
    EXPECT_EQ(late.late, 7);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesWhenActivated) {
    GameObject* go = GameObject::Create("later");
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal, "r");
    engine.RunFrames(2);
    EXPECT_TRUE(journal.lines.empty());
    go->SetActive(true);
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable"}));
    engine.Tick();
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    // Switching off and on again repeats OnDisable and OnEnable, but neither Awake nor Start.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, ChildWakesOnlyWhenItAndEveryParentAreActive) {
    struct Case {
        const char* name;
        bool rootActive, middleActive, childActive;
        bool childWakes;
    };
    // In the three inactive cases a single object of the chain is off, and that is enough to keep
    // the child asleep.
    const Case cases[] = {
        {"all active", true, true, true, true},
        {"inactive root", false, true, true, false},
        {"inactive middle", true, false, true, false},
        {"inactive child", true, true, false, false},
    };
    for (const Case& c : cases) {
        journal.Clear();
        GameObject* root = GameObject::Create("root");
        // The states are set before the Recorder is added, so whether the child wakes is decided
        // inside AddComponent.
        root->SetActive(c.rootActive);
        GameObject* middle = GameObject::Create("middle", &root->transform());
        middle->SetActive(c.middleActive);
        GameObject* child = GameObject::Create("child", &middle->transform());
        child->SetActive(c.childActive);
        child->AddComponent<Recorder>(&journal, "child");
        EXPECT_EQ(child->activeInHierarchy(), c.childWakes) << c.name;
        EXPECT_EQ(!journal.Of("child").empty(), c.childWakes) << c.name;
        // Activating everything wakes it exactly once.
        root->SetActive(true);
        middle->SetActive(true);
        child->SetActive(true);
        // The expected lines are the same for every case: a child already awake gains nothing from
        // the calls above, and a sleeping one wakes when the last obstacle goes.
        EXPECT_EQ(journal.Of("child"), (Lines{"Awake", "OnEnable"})) << c.name;
        DestroyImmediate(root);
    }
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeAndAwakeIsNotRepeated) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    // Added before the root's Recorder, yet the root is expected first below: the calls follow the
    // hierarchy, not the order of adding.
    child->AddComponent<Recorder>(&journal, "child");
    root->AddComponent<Recorder>(&journal, "root");
    journal.Clear();
    root->SetActive(false);
    EXPECT_EQ(journal.lines, (Lines{"root.OnDisable", "child.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    journal.Clear();
    root->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"root.OnEnable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Recorder>(&journal, "r");
    // The object's own active flag stays set here. Only the new parent makes it inactive, so
    // moving it back to the top enables it again.
    go->transform().SetParent(&hidden->transform());
    go->transform().SetParent(nullptr);
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButGetsNoEnableNoStartNoUpdate) {
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    auto& r = go->AddComponent<Recorder>(&journal, "r");
    // Switched off before the object is first activated. Awake depends on the object alone, while
    // OnEnable, Start and Update also need the behaviour enabled.
    r.SetEnabled(false);
    go->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake"}));
    EXPECT_FALSE(r.isActiveAndEnabled());
    r.SetEnabled(true);
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable"}));
    // The first frame with the behaviour enabled brings the delayed Start, followed by Update in
    // the same frame.
    engine.Tick();
    r.SetEnabled(false);
    engine.Tick();
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* go = GameObject::Create("spawner");
    auto& spawner = go->AddComponent<Recorder>(&journal, "spawner");
    spawner.onUpdate = [&](Recorder& self) {
        // The count is already 1 during the first frame's Update. The new behaviour gets Awake and
        // OnEnable there and nothing else; its Start, Update and LateUpdate all come from the
        // second frame, which is why each appears once.
        if (engine.Time().frameCount == 1) self.gameObject().AddComponent<Recorder>(&journal, "added");
    };
    engine.RunFrames(2);
    EXPECT_EQ(journal.Of("added"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// Three behaviours woken in the order a, b, c; during its Update one of them enables or
// disables another. What comes later in wake order follows at once; what came earlier waits
// for the next frame. Removing the one being called, or one already passed, skips nothing.
TEST_F(LifecycleTest, ChangesDuringAPassFollowWakeOrder) {
    struct Case {
        const char* actor;
        const char* target;
        bool enable;
        Lines updatesInFrame;  // of a, b and c in the frame of the change, in call order
    };
    const Case cases[] = {
        {"a", "c", true, {"a", "b", "c"}},   // enabled later in order: called in this pass
        {"c", "a", true, {"b", "c"}},        // enabled earlier: next frame
        {"a", "c", false, {"a", "b"}},       // disabled ahead: skipped
        {"b", "b", false, {"a", "b", "c"}},  // disables itself: the rest still come
        {"c", "a", false, {"a", "b", "c"}},  // disables one already passed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.actor) + (k.enable ? " enables " : " disables ") + k.target);
        // A fresh journal for each case, so no lines carry over from the case before.
        Journal calls;
        GameObject* go = GameObject::Create("three");
        std::map<std::string, Recorder*> by;
        for (const char* id : {"a", "b", "c"}) by[id] = &go->AddComponent<Recorder>(&calls, id);
        bool armed = false;
        // The id is copied by an init-capture because C++17 lambdas cannot capture a structured
        // binding directly. The rest is held by reference and is valid only within this iteration.
        for (auto& [id, r] : by) r->onUpdate = [&, id = id](Recorder&) {
            // Acts once, in the measured frame. The warm-up frames run with armed false, and
            // clearing it here keeps the change from being repeated.
            if (armed && id == k.actor) {
                armed = false;
                by[k.target]->SetEnabled(k.enable);
            }
        };
        engine.Tick();  // all start: a behaviour not started yet gets no Update anyway
        // A target that is to be enabled must first be off. The Tick after this runs a frame in
        // that state before the journal is cleared.
        if (k.enable) by[k.target]->SetEnabled(false);
        engine.Tick();
        calls.Clear();
        armed = true;
        engine.Tick();
        Lines updates;
        // Keeps the Update lines and reduces them to the id, so "a.Update" becomes "a". The match
        // starts right after a one-letter id, which leaves out "a.LateUpdate"; longer ids would
        // not fit this test.
        for (const auto& line : calls.lines)
            if (line.size() > 7 && line.compare(1, 7, ".Update") == 0) updates.push_back(line.substr(0, 1));
        EXPECT_EQ(updates, k.updatesInFrame);
        // The object goes before the iteration ends, since its behaviours still point at calls, by
        // and armed.
        Destroy(go);
        engine.Tick();
    }
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject* go = GameObject::Create("faulty");
    auto& faulty = go->AddComponent<Recorder>(&journal, "faulty");
    faulty.onUpdate = [](Recorder&) { throw std::runtime_error("update broke"); };
    faulty.onLateUpdate = [](Recorder&) { throw std::runtime_error("late broke"); };
    // Added after the faulty one, so its calls come after the throw in both passes and would be
    // lost if an exception ended the pass.
    go->AddComponent<Recorder>(&journal, "healthy");
    engine.RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "update broke"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "late broke"), 2);
    // The log entry names the callback, the behaviour's type and the object, enough to find the
    // culprit.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Update of scene_test::Recorder on 'faulty'"));
    EXPECT_EQ(journal.Of("healthy"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInAwakeStillEnables) {
    LogCapture log;
    GameObject* go = GameObject::Create("go");
    // Inactive first, so that the hook can be set before Awake runs. On an active object Awake
    // would be over when AddComponent returned.
    go->SetActive(false);
    auto& r = go->AddComponent<Recorder>(&journal, "r");
    r.onAwake = [](Recorder&) { throw std::runtime_error("awake broke"); };
    go->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "awake broke"));
    // The throw costs only the rest of Awake: the behaviour still counts as awake and goes on to
    // OnEnable.
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable"}));
}

TEST_F(LifecycleTest, OnDisableThatDeactivatesAgainDoesNotRecurse) {
    GameObject* go = GameObject::Create("go");
    auto& r = go->AddComponent<Recorder>(&journal, "r");
    // Set after the first OnEnable has already run, so it takes effect only at the reactivation
    // below. The check on the object's own flag avoids switching off what is already off.
    r.onEnable = [](Recorder& self) {
        if (self.gameObject().activeSelf()) self.gameObject().SetActive(false);
    };
    go->SetActive(false);
    journal.Clear();
    go->SetActive(true);  // OnEnable turns it off again at once
    // The inner deactivation runs while the outer activation is still under way. It must give
    // exactly one OnDisable, and the outer call must not enable the object again afterwards.
    EXPECT_EQ(journal.Of("r"), (Lines{"OnEnable", "OnDisable"}));
    EXPECT_FALSE(go->activeInHierarchy());
}

}  // namespace
}  // namespace scene_test
