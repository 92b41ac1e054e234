/*
 * Checks the two ways of destroying objects and components. Destroy marks its target at once and
 * leaves the real work to the frame's destruction phase, while DestroyImmediate has finished when
 * it returns. Recorders write their callbacks to the fixture's journal, and Ref or a weak lifetime
 * token shows whether the target still exists. Several tests destroy from inside a callback, where
 * the lists being walked and the running callback's own memory are at stake.
 */
#include "SceneTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/Ref.h"

#include <stdexcept>

namespace scene_test {
namespace {

using DestructionTest = SceneFixture;

TEST_F(DestructionTest, DestroyMarksAtOnceAndDestroysInTheDestroyPhase) {
    GameObject* first = GameObject::Create("first");
    GameObject* victim = GameObject::Create("victim");
    auto& killer = first->AddComponent<Recorder>(&journal, "killer");
    victim->AddComponent<Recorder>(&journal, "victim");
    Ref<GameObject> ref = victim;
    // A weak pointer does not keep the token alive, so expiry reflects the object's own end.
    std::weak_ptr<const void> token = victim->LifetimeToken();
    bool seenDuringFrame = false;
    killer.onUpdate = [&](Recorder&) {
        Destroy(victim);
        seenDuringFrame = ref && ref->IsDestroying();
    };
    // Runs late in the same frame and keeps the flag true only if the target was marked during
    // Update and still exists now.
    engine.Loop().AddHook(FramePhase::EndOfFrame, "check", [&] { seenDuringFrame = seenDuringFrame && ref; });
    engine.Tick();
    EXPECT_TRUE(seenDuringFrame);  // still there, marked, until the destruction phase
    EXPECT_FALSE(ref);
    EXPECT_TRUE(token.expired());
    // The killer updates first, so the victim never got this frame's Update or LateUpdate.
    EXPECT_EQ(journal.Of("victim"), (Lines{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
}

TEST_F(DestructionTest, BehaviourDestroyedDuringThePassGetsNoMoreCalls) {
    // Both ways of destroying must give b the same callbacks. Its Start is in the list because
    // every Start of the phase comes before a's Update.
    for (bool immediate : {false, true}) {
        journal.Clear();
        GameObject* a = GameObject::Create("a");
        GameObject* b = GameObject::Create("b");
        auto& killer = a->AddComponent<Recorder>(&journal, "a");
        b->AddComponent<Recorder>(&journal, "b");
        bool done = false;
        killer.onUpdate = [&, immediate](Recorder&) {
            // After the first call b is a dangling pointer, so a later Update must not pass it on
            // again.
            if (done) return;
            done = true;
            if (immediate)
                DestroyImmediate(b);
            else
                Destroy(b);
        };
        engine.Tick();
        EXPECT_EQ(journal.Of("b"), (Lines{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"})) << immediate;
        EXPECT_EQ(journal.Of("a").back(), "LateUpdate") << immediate;
        // Destroyed within the iteration, because its callback holds references to locals that end
        // here.
        DestroyImmediate(a);
    }
}

TEST_F(DestructionTest, DestroyBetweenFramesHappensInTheNextFrame) {
    GameObject* go = GameObject::Create("go");
    Ref<GameObject> ref = go;
    // Called outside a frame, this only marks the object. The reference still reads as live and
    // the scene keeps its root until the next Tick.
    Destroy(go);
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_TRUE(ref);
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(scenes.GetActiveScene().rootCount(), 0);
}

TEST_F(DestructionTest, DestroyingAParentDestroysItsChildrenDisablingAllBeforeDestroyingAny) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    root->AddComponent<Recorder>(&journal, "root");
    child->AddComponent<Recorder>(&journal, "child");
    grandchild->AddComponent<Recorder>(&journal, "grandchild");
    Ref<GameObject> childRef = child, grandchildRef = grandchild;
    // Drops the wake-up lines so that the comparison below sees the teardown alone.
    journal.Clear();
    Destroy(root);
    EXPECT_TRUE(grandchild->IsDestroying());
    engine.Tick();
    // Two full walks, parent before child in each. An OnDisable can therefore still reach any
    // object of the subtree, since no OnDestroy has run yet.
    EXPECT_EQ(journal.lines, (Lines{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable", "root.OnDestroy",
                                    "child.OnDestroy", "grandchild.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
}

TEST_F(DestructionTest, DestroyImmediateIsDoneWhenItReturns) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Recorder>(&journal, "r");
    Ref<GameObject> ref = go;
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    // There is no Start in the list because no frame ran between adding and destroying.
    EXPECT_EQ(journal.Of("r"), (Lines{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(DestructionTest, ObjectThatDestroysItselfImmediatelyInItsOwnCallbackReturnsSafely) {
    GameObject* go = GameObject::Create("self destroying");
    auto& r = go->AddComponent<Recorder>(&journal, "r");
    GameObject::Create("child", &go->transform())->AddComponent<Recorder>(&journal, "child");
    Ref<Recorder> ref = r;
    bool enabledAfter = false;
    r.onUpdate = [&](Recorder& self) {
        DestroyImmediate(&self.gameObject());
        // Reads a member after the object was destroyed. The component's memory has to last until
        // its running callback returns, even though nothing refers to it as live any more.
        enabledAfter = self.enabled();  // the callback's own memory is still there
    };
    engine.Tick();
    EXPECT_TRUE(enabledAfter);
    EXPECT_FALSE(ref);
    // The child's Start ran in the same phase, before the parent's Update.
    EXPECT_EQ(journal.Of("child"), (Lines{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
    // One more frame, with no check after it: it has to pass without calling into the destroyed
    // behaviours.
    engine.Tick();
}

TEST_F(DestructionTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("go");
    auto& a = go->AddComponent<Recorder>(&journal, "a");
    go->AddComponent<Recorder>(&journal, "b");
    Ref<Recorder> refA = a;
    // Marked before its first frame, so the component is passed over when Start is due and goes
    // straight to OnDisable and OnDestroy.
    Destroy(&a);
    EXPECT_TRUE(a.IsDestroying());
    engine.Tick();
    EXPECT_FALSE(refA);
    EXPECT_EQ(go->componentCount(), 2u);  // the transform and b
    EXPECT_EQ(journal.Of("a"), (Lines{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(journal.Of("b").back(), "LateUpdate");
}

TEST_F(DestructionTest, TheTransformCannotBeDestroyedAlone) {
    LogCapture log;
    GameObject* go = GameObject::Create("go");
    // Both ways are refused with the same error, which gives the count of 2, and the object keeps
    // its transform.
    Destroy(&go->transform());
    DestroyImmediate(&go->transform());
    engine.Tick();
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot destroy the Transform of 'go'"), 2);
    EXPECT_EQ(&go->transform(), go->GetComponent<Transform>());
}

TEST_F(DestructionTest, ANeverActivatedObjectGetsNoDestroyCallbacks) {
    GameObject* go = GameObject::Create("dormant");
    go->SetActive(false);
    // Added while the object is inactive, so Awake never runs. Without an Awake there is no
    // matching OnDisable or OnDestroy either.
    go->AddComponent<Recorder>(&journal, "r");
    Destroy(go);
    engine.Tick();
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(DestructionTest, DestroyRequestedInOnDestroyIsCarriedOutInTheSamePhase) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    auto& r = first->AddComponent<Recorder>(&journal, "first");
    second->AddComponent<Recorder>(&journal, "second");
    // Adds to the pending destructions while they are being carried out. The phase must go on
    // until none are left, otherwise second would last until the next frame.
    r.onDestroy = [&](Recorder&) { Destroy(second); };
    Ref<GameObject> secondRef = second;
    Destroy(first);
    engine.Tick();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(journal.Of("second").back(), "OnDestroy");
}

TEST_F(DestructionTest, RefsCompareByTargetAndReadNoneSafely) {
    GameObject* go = GameObject::Create("go");
    auto& r = go->AddComponent<Recorder>(&journal, "r");
    Ref<Recorder> a = r;
    Ref<Behaviour> b = a;  // to a base class
    Ref<Recorder> none;
    EXPECT_TRUE(b == Ref<Behaviour>(&r));
    EXPECT_FALSE(a == none);
    EXPECT_TRUE(none == nullptr);
    // Using an empty reference throws instead of dereferencing null.
    EXPECT_THROW(none->enabled(), std::logic_error);
    DestroyImmediate(go);
    EXPECT_TRUE(a == none);  // a destroyed target reads as none
    // The converted reference follows the object itself, so it reads as null along with the one it
    // was made from.
    EXPECT_EQ(b.Get(), nullptr);
}

}  // namespace
}  // namespace scene_test
