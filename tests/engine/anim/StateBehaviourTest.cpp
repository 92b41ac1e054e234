/*
 * Checks when the behaviours attached to animator states are called and in what order. The
 * registry turns the type names in the controller's JSON into objects, and each journaling
 * behaviour writes its calls to the fixture's shared journal, which the tests compare as a whole.
 * Within an update the current state is updated first, then a transition exits it and enters the
 * next, whose own first update comes one update later. Further tests cover behaviours that throw,
 * type names nobody registered, and an animator destroyed while it changes state.
 */
#include "AnimTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/ObjectLifetime.h"

#include <stdexcept>

namespace anim_test {
namespace {

// Writes "enter:<state>" etc. to a journal; optionally sets a trigger when entered, as the
// game's states do to move the machine on.
class JournalState : public StateMachineBehaviour {
public:
    // The journal is borrowed, not owned, and must outlive the behaviour, since a late exit call
    // still writes to it.
    explicit JournalState(Lines* journal) : m_journal(journal) {}
    std::string triggerOnEnter;

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override {
        Note("enter", state, layer);
        // Runs in the middle of a transition. The trigger is left for the next update, because an
        // update takes one transition at most.
        if (!triggerOnEnter.empty()) animator.SetTrigger(triggerOnEnter);
    }
    void OnStateUpdate(Animator&, const StateInfo& state, int layer) override { Note("update", state, layer); }
    void OnStateExit(Animator&, const StateInfo& state, int layer) override { Note("exit", state, layer); }

private:
    void Note(const char* what, const StateInfo& state, int layer) {
        // The layer is written only when it is not 0: "enter:menu" for the base layer,
        // "enter:menu/1" for the next.
        m_journal->push_back(fmt::format("{}:{}{}", what, state.name, layer == 0 ? "" : fmt::format("/{}", layer)));
    }
    Lines* m_journal;
};

// Throws on every update, to show that the animator logs the exception and carries on with the
// state's other behaviours and its transitions.
class Faulty : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator&, const StateInfo&, int) override { throw std::runtime_error("state broke"); }
};

// A second type, needed only to try to register a different class under a name already in use.
class Quiet : public StateMachineBehaviour {};

// loading --OnNext--> menu --OnNext--> level, every state journaled.
constexpr std::string_view kGame = R"({
  "parameters": [ { "name": "OnNext", "type": "Trigger" } ],
  "layers": [ { "states": [
      { "name": "loading", "behaviours": [ "Journal" ] },
      { "name": "menu", "behaviours": [ "Journal", "Faulty" ] },
      { "name": "level", "behaviours": [ "Journal", "Missing.Type" ] } ],
    "transitions": [
      { "from": "loading", "to": "menu", "conditions": [ { "mode": "If", "parameter": "OnNext" } ] },
      { "from": "menu", "to": "level", "conditions": [ { "mode": "If", "parameter": "OnNext" } ] } ] } ]
})";

class StateBehaviourTest : public AnimFixture {
protected:
    StateBehaviourRegistry registry;
    LogCapture log;

    void SetUp() override {
        // The factory makes a new object for each use of the name, so every state has its own
        // triggerOnEnter while all of them write to one journal.
        registry.Register("Journal", [this] { return std::make_unique<JournalState>(&journal); });
        registry.Register<Faulty>("Faulty");
    }
};

TEST_F(StateBehaviourTest, ExitOfTheOldStateThenEnterOfTheNewInTheSameUpdate) {
    Animator& animator = Make(kGame, registry);
    // The first frame only enters "loading"; its first update comes with the second frame. That is
    // why two ticks give one enter and one update.
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(journal, (Lines{"enter:loading", "update:loading"}));
    journal.clear();

    animator.SetTrigger("OnNext");
    engine.Tick();
    // The old state still gets its update in the frame that leaves it, and the new one is entered
    // but not yet updated.
    EXPECT_EQ(journal, (Lines{"update:loading", "exit:loading", "enter:menu"}));
    journal.clear();
    engine.Tick();
    EXPECT_EQ(journal, (Lines{"update:menu"}));
    // The faulty behaviour of the same state is logged and the machine goes on.
    EXPECT_EQ(log.Count(LogLevel::Error, "state broke"), 1);
}

TEST_F(StateBehaviourTest, ATriggerSetOnEntryMovesTheMachineInTheNextUpdate) {
    Animator& animator = Make(kGame, registry);
    auto states = animator.GetBehaviours<JournalState>();
    ASSERT_EQ(states.size(), 3u);  // one per state, listing order
    // Index 1 is the journal of "menu", following the order of the states in the JSON.
    states[1]->triggerOnEnter = "OnNext";
    animator.Update(0.0f);
    animator.SetTrigger("OnNext");
    // The trigger must be cleared before "menu" is entered. If it were cleared afterwards, the one
    // that "menu" sets on entry would be wiped out and the machine would stop there.
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "menu");  // menu's own trigger waits for the next update
    EXPECT_TRUE(animator.GetBool("OnNext"));
    animator.Update(0.0f);
    EXPECT_EQ(animator.GetCurrentStateName(), "level");
    EXPECT_EQ(journal, (Lines{"enter:loading", "update:loading", "exit:loading", "enter:menu", "update:menu",
                              "exit:menu", "enter:level"}));
}

TEST_F(StateBehaviourTest, EveryAnimatorHasItsOwnInstancesAndUnknownTypesAreReported) {
    Animator& first = Make(kGame, registry);
    GameObject* other = GameObject::Create("other");
    // Both animators share the registry, which hands each its own set of behaviours.
    Animator& second = other->AddComponent<Animator>(ParseAnimatorController(kGame), registry);
    auto a = first.GetBehaviours<StateMachineBehaviour>();
    auto b = second.GetBehaviours<StateMachineBehaviour>();
    // Three journals and one faulty behaviour. The unknown name costs only its own entry; the
    // "level" state keeps its journal.
    ASSERT_EQ(a.size(), 4u);  // Missing.Type is left out
    ASSERT_EQ(b.size(), 4u);
    EXPECT_NE(a[0], b[0]);
    EXPECT_EQ(first.GetBehaviours<Faulty>().size(), 1u);
    // Reported once for each of the two animators.
    EXPECT_EQ(log.Count(LogLevel::Error, "'Missing.Type', which is not registered"), 2);

    EXPECT_NO_THROW(registry.Register<Faulty>("Faulty"));  // the same class again
    // Registering another class under a used name is an error in the program, so it throws instead
    // of quietly replacing the first.
    EXPECT_THROW(registry.Register<Quiet>("Faulty"), std::logic_error);
}

TEST_F(StateBehaviourTest, LeavingByPlayRebindOrDisablingCallsExit) {
    Animator& animator = Make(kGame, registry);
    animator.Update(0.0f);
    // Jumps at once, so "loading" is exited and "level" entered without an update in between.
    animator.Play("level");
    // Exits the current state but enters nothing yet; the default state is entered by the
    // following update. The journal shows this as "exit:level" followed by a single
    // "enter:loading".
    animator.Rebind();
    animator.Update(0.0f);
    object->SetActive(false);
    EXPECT_EQ(journal, (Lines{"enter:loading", "exit:loading", "enter:level", "exit:level", "enter:loading",
                              "exit:loading"}));
}

TEST_F(StateBehaviourTest, AnAnimatorDestroyedByItsOwnBehaviourStopsCleanly) {
    Animator& animator = Make(kGame, registry);
    // Should the entry into "menu" still run after the object is gone, it would reach back into
    // the destroyed animator through this trigger.
    animator.GetBehaviours<JournalState>()[1]->triggerOnEnter = "OnNext";
    animator.Update(0.0f);
    animator.StateChanged.Subscribe([this](int, const StateInfo&, const StateInfo& entered) {
        // Destroys the animator's object from inside its own update, after "loading" was exited.
        // StateChanged is raised before the behaviours' entry call, so "enter:menu" must be
        // missing from the journal.
        if (entered.name == "menu") DestroyImmediate(object);
    });
    animator.SetTrigger("OnNext");
    animator.Update(0.0f);
    // From here on the animator reference is dead; only the journal, which belongs to the fixture,
    // may be read.
    EXPECT_EQ(journal, (Lines{"enter:loading", "update:loading", "exit:loading"}));
    // Later frames must not try to update the destroyed animator.
    engine.RunFrames(2);
}

}  // namespace
}  // namespace anim_test
