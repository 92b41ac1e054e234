// Trigger contacts: enter and exit once each, to both objects, under the layer matrix, and
// robust against callbacks that disable or destroy what is in contact.
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

// Common scene for these tests: one box at the origin and one capsule that starts well outside it
// and is carried through. Both pointers stay null until BuildTrack has run, so Pass may only be
// called after it.
class TriggerTest : public PhysicsFixture {
protected:
    // A filling-like trigger volume on the track and a candy-like capsule that passes it.
    GameObject* filling = nullptr;
    GameObject* candy = nullptr;

    // Exactly one of the two shapes is a trigger: moverIsTrigger puts the flag on the capsule and
    // leaves the box solid, and the other way round. The box is made and recorded before the
    // capsule, and the expected order of the journal lines depends on that.
    void BuildTrack(bool moverIsTrigger, bool moverKinematic) {
        filling = Box("filling", {0, 0, 0}, {2, 1, 2}, !moverIsTrigger);
        Record(filling);
        candy = Make("candy", {0, 0.5f, -4});
        candy->AddComponent<CapsuleCollider>(0.4f, 2.0f, CapsuleCollider::X).SetIsTrigger(moverIsTrigger);
        // Without this body the capsule is a bare collider that is moved by its Transform alone.
        if (moverKinematic) candy->AddComponent<Rigidbody>().SetIsKinematic(true);
        Record(candy);
    }
    // Moves the candy by its Transform along z, one frame per 0.1.
    void Pass(float fromZ, float toZ) {
        // Repeated adding of 0.1f drifts a little, and the 1e-4 slack keeps the last position from
        // being dropped: from -4 to 0 the loop visits 41 positions, both ends included.
        for (float z = fromZ; z <= toZ + 1e-4f; z += 0.1f) {
            candy->transform().SetPosition({0, 0.5f, z});
            Steps(1);
        }
    }
};

struct MoverCase {
    const char* name;
    bool moverIsTrigger;
    bool moverKinematic;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes, so it has to stay in the namespace of the struct.
void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class TriggerPassTest : public TriggerTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(TriggerPassTest, PassingThroughReportsOneEnterAndOneExitToEachSide) {
    BuildTrack(GetParam().moverIsTrigger, GetParam().moverKinematic);
    // Stops with the capsule in the middle of the box, so only the enters may have been reported
    // by now.
    Pass(-4, 0);
    // The filling joined the world first, so its side hears each contact first.
    EXPECT_EQ(journal.lines, (Lines{"filling enter candy", "candy enter filling"}));
    Pass(0, 4);
    // The journal is not cleared between the two halves. A contact reported again while the shapes
    // stay overlapped would therefore show up here as an extra line.
    EXPECT_EQ(journal.lines,
              (Lines{"filling enter candy", "candy enter filling", "filling exit candy", "candy exit filling"}));
    EXPECT_EQ(world.triggerContactCount(), 0u);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassTest,
                         ::testing::Values(MoverCase{"plain_collider_moved_by_transform", false, false},
                                           MoverCase{"kinematic_body", false, true},
                                           MoverCase{"moving_trigger_past_a_solid_box", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The boxes do overlap, being half a unit apart, so the silence comes from neither of them being a
// trigger.
TEST_F(TriggerTest, TwoSolidCollidersReportNothing) {
    Record(Box("a", {0, 0, 0}, Vector3(1)));
    Record(Box("b", {0.5f, 0, 0}, Vector3(1)));
    Steps(3);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(TriggerTest, DisabledBehavioursStillHearContactsSoTheyCanSwitchOn) {
    // SetEnabled acts on the recording behaviour that Record returns, not on the collider, which
    // stays in the world and keeps making contacts.
    Record(Box("zone", {0, 0, 0}, Vector3(1), true)).SetEnabled(false);
    Sphere("ball", {0.5f, 0, 0}, 0.2f);
    Steps(1);
    EXPECT_EQ(journal.lines, (Lines{"zone enter ball"}));
}

// The collider sits on the child while the body and the recorder sit on the parent. The parent
// hears the contact through the body, but the zone is told of the collider that touched it, so its
// line names the child.
TEST_F(TriggerTest, TheObjectOfTheCarryingBodyHearsItsChildCollidersContacts) {
    GameObject* piece = Make("piece", {0, 0, 0});
    piece->AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject* shape = GameObject::Create("shape", &piece->transform());
    shape->AddComponent<SphereCollider>(0.3f);
    Record(piece);
    Record(Box("zone", {0, 0, 0}, Vector3(1), true));
    Steps(1);
    EXPECT_EQ(journal.Count("piece enter zone"), 1);
    EXPECT_EQ(journal.Count("zone enter shape"), 1);
    EXPECT_EQ(shape->GetComponent<Collider>()->attachedRigidbody(), piece->GetComponent<Rigidbody>());
    // A disabled body no longer carries the colliders below it, so the lookup from the child then
    // finds none.
    piece->GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(shape->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

// --- the layer collision matrix ---

struct LayerCase {
    const char* name;
    int moverLayer;
    int fillingLayer;
    // Handed to IgnoreLayerCollision in this order, which need not be the order of mover and
    // filling.
    std::pair<int, int> ignored;
    bool reports;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerMatrixTest : public TriggerTest, public ::testing::WithParamInterface<LayerCase> {};

// The layers and the matrix are set before the first step, so no contact can have begun under the
// default layers. A full pass that reports gives 4 lines, an enter and an exit for each side.
TEST_P(LayerMatrixTest, AnIgnoredLayerPairNeverReports) {
    BuildTrack(false, true);
    candy->SetLayer(GetParam().moverLayer);
    filling->SetLayer(GetParam().fillingLayer);
    world.IgnoreLayerCollision(GetParam().ignored.first, GetParam().ignored.second);
    Pass(-4, 4);
    EXPECT_EQ(journal.lines.size(), GetParam().reports ? 4u : 0u);
}

// The first case names its pair as 9, 7 while the mover is on 7 and the filling on 9, so it passes
// only if the matrix works both ways round. The last two ignore a pair that the two objects do not
// form.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrixTest,
                         ::testing::Values(LayerCase{"pair_ignored", 7, 9, {9, 7}, false},
                                           LayerCase{"same_layer_ignored", 7, 7, {7, 7}, false},
                                           LayerCase{"other_pair_ignored", 7, 9, {7, 8}, true},
                                           LayerCase{"default_layers_untouched", 0, 0, {7, 9}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ignoring 3 with 12 must leave 3 with itself alone. The pair is restored with its layers swapped,
// and a layer of 32 is refused with an exception.
TEST_F(TriggerTest, TheMatrixIsSymmetricAndCanBeRestored) {
    world.IgnoreLayerCollision(3, 12);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(12, 3));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(3, 3));
    world.IgnoreLayerCollision(12, 3, false);
    EXPECT_FALSE(world.GetIgnoreLayerCollision(3, 12));
    EXPECT_THROW(world.IgnoreLayerCollision(0, 32), std::out_of_range);
}

TEST_F(TriggerTest, IgnoringTheLayersOfAContactEndsItAtTheNextStep) {
    BuildTrack(false, true);
    candy->SetLayer(7);
    // The pass ends inside the filling and nothing moves afterwards, so the exits can only come
    // from the change to the matrix.
    Pass(-4, 0);
    world.IgnoreLayerCollision(0, 7);
    Steps(1);
    EXPECT_EQ(journal.Count("filling exit candy"), 1);
    EXPECT_EQ(journal.Count("candy exit filling"), 1);
}

// --- contacts that end because a side goes away ---

enum class Ending { DisableCollider, DeactivateObject, DestroyCollider, DestroyObject, DestroyObjectNow };

struct EndingCase {
    const char* name;
    Ending how;
    bool exitAtOnce;       // the exit comes from inside the call, before any further step
    bool leaverHearsExit;  // the side that goes away is still alive to hear it
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class EndingTest : public TriggerTest, public ::testing::WithParamInterface<EndingCase> {};

// Each case starts from the same contact, already heard by both sides, and takes the piece away in
// its own way. The zone must end with one exit whichever way was used.
TEST_P(EndingTest, TheRemainingSideHearsExactlyOneExit) {
    GameObject* zone = Box("zone", {0, 0, 0}, Vector3(2), true);
    Record(zone);
    GameObject* piece = Sphere("piece", {0.5f, 0, 0}, 0.3f);
    Record(piece);
    Steps(1);
    ASSERT_EQ(journal.lines, (Lines{"zone enter piece", "piece enter zone"}));

    switch (GetParam().how) {
        case Ending::DisableCollider: piece->GetComponent<Collider>()->SetEnabled(false); break;
        case Ending::DeactivateObject: piece->SetActive(false); break;
        case Ending::DestroyCollider: Destroy(piece->GetComponent<Collider>()); break;
        case Ending::DestroyObject: Destroy(piece); break;
        case Ending::DestroyObjectNow: DestroyImmediate(piece); break;
    }
    EXPECT_EQ(journal.Count("zone exit piece"), GetParam().exitAtOnce ? 1 : 0);
    // Two steps give the deferred endings time to be reported, and would also bring out a second
    // exit if the contact were ended twice.
    Steps(2);
    EXPECT_EQ(journal.Count("zone exit piece"), 1);
    EXPECT_EQ(journal.Count("piece exit zone"), GetParam().leaverHearsExit ? 1 : 0);
    EXPECT_EQ(world.triggerContactCount(), 0u);
    // Only the zone's collider is left; a disabled or deactivated one does not count either.
    EXPECT_EQ(world.colliderCount(), 1u);
}

// Destroying only the collider leaves the piece's recorder alive, so it still hears the exit.
// Destroying the whole object takes the recorder with it, at once or by marking it.
INSTANTIATE_TEST_SUITE_P(Ways, EndingTest,
                         ::testing::Values(EndingCase{"disable_collider", Ending::DisableCollider, true, true},
                                           EndingCase{"deactivate_object", Ending::DeactivateObject, true, true},
                                           // The collider is marked at once and takes no part in the next step.
                                           EndingCase{"destroy_collider", Ending::DestroyCollider, false, true},
                                           EndingCase{"destroy_object", Ending::DestroyObject, false, false},
                                           EndingCase{"destroy_object_now", Ending::DestroyObjectNow, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An object with several colliders: moving it moves each of them, also after one of them
// left the world and came back (the world keeps the object's colliders together).
TEST_F(TriggerTest, EveryColliderOfAMovedObjectFollowsItAfterOthersLeaveAndReturn) {
    GameObject* zone = Box("zone", {0, 0, 10}, Vector3(2), true);
    Record(zone);
    GameObject* mover = Make("mover");
    auto& first = mover->AddComponent<SphereCollider>(0.5f);
    mover->AddComponent<BoxCollider>(Vector3(1));
    auto& third = mover->AddComponent<SphereCollider>(0.5f);
    third.SetCenter(Vector3(0, 5, 0));  // out of the zone's reach when the others are in it
    Steps(1);
    // A step follows both the leaving and the return, so the world has run with two colliders and
    // again with three before the object moves.
    first.SetEnabled(false);
    Steps(1);
    first.SetEnabled(true);
    Steps(1);
    mover->transform().SetPosition({0, 0, 10});
    Steps(1);
    // Contacts are counted for each collider, not for each object: the first sphere and the box
    // both enter.
    EXPECT_EQ(journal.Count("zone enter mover"), 2);
    mover->transform().SetPosition({0, -5, 10});  // only the third one is in the zone now
    Steps(1);
    // The third sphere now sits at y = -5 + 5 = 0, inside the zone, while the other two are 5
    // below it. That makes two exits, and one more enter on top of the earlier two.
    EXPECT_EQ(journal.Count("zone exit mover"), 2);
    EXPECT_EQ(journal.Count("zone enter mover"), 3);
}

// Disabling reports the exit at once, so switching the collider off and on between two steps is
// not lost: the next step sees a new contact and reports a second enter.
TEST_F(TriggerTest, AReenabledColliderEntersAgain) {
    Record(Box("zone", {0, 0, 0}, Vector3(2), true));
    GameObject* piece = Sphere("piece", {0.5f, 0, 0}, 0.3f);
    Steps(1);
    piece->GetComponent<Collider>()->SetEnabled(false);
    piece->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(journal.lines, (Lines{"zone enter piece", "zone exit piece", "zone enter piece"}));
}

// --- callbacks that change the world while contacts are reported ---

TEST_F(TriggerTest, AnEnterCallbackMayDestroyTheOtherObjectAtOnce) {
    auto& zone = Record(Box("zone", {0, 0, 0}, Vector3(2), true));
    // The zone was recorded first, so this runs while the piece's own enter for the same contact
    // is still waiting to be delivered.
    zone.onEnter = [](Collider& other) { DestroyImmediate(&other.gameObject()); };
    Record(Sphere("piece", {0.5f, 0, 0}, 0.3f));
    Steps(3);
    // The piece never heard its enter; the zone heard both ends of the contact.
    EXPECT_EQ(journal.lines, (Lines{"zone enter piece", "zone exit piece"}));
    EXPECT_EQ(world.colliderCount(), 1u);
}

// Destruction is only marked here, yet the journal must read the same as when the piece is
// destroyed at once.
TEST_F(TriggerTest, AnEnterCallbackMayDestroyTheOtherObjectLater) {
    auto& zone = Record(Box("zone", {0, 0, 0}, Vector3(2), true));
    zone.onEnter = [](Collider& other) { Destroy(&other.gameObject()); };
    Record(Sphere("piece", {0.5f, 0, 0}, 0.3f));
    Steps(3);
    // Marked for destruction, the piece's own behaviours hear nothing more.
    EXPECT_EQ(journal.lines, (Lines{"zone enter piece", "zone exit piece"}));
    EXPECT_EQ(world.colliderCount(), 1u);
}

// Both spheres touch the zone in the same step. The callback for the first destroys the second
// before its contact is reported, so neither an enter nor an exit is heard for it, and the one
// contact left is that of the first.
TEST_F(TriggerTest, DestroyingAColliderWhoseReportIsStillQueuedDropsThatReport) {
    auto& zone = Record(Box("zone", {0, 0, 0}, Vector3(4), true));
    GameObject* first = Sphere("first", {-1, 0, 0}, 0.3f);
    GameObject* second = Sphere("second", {1, 0, 0}, 0.3f);
    Record(first);
    Record(second);
    zone.onEnter = [&](Collider& other) {
        if (other.name() == "first") DestroyImmediate(second);
    };
    Steps(2);
    EXPECT_EQ(journal.lines, (Lines{"zone enter first", "first enter zone"}));
    EXPECT_EQ(world.triggerContactCount(), 1u);
}

TEST_F(TriggerTest, AnExitCallbackMayDisableItsOwnColliderAndDestroyItsObject) {
    GameObject* zone = Box("zone", {0, 0, 0}, Vector3(2), true);
    auto& recorder = Record(zone);
    // The callback removes the collider and the object it is itself running on. Disabling the
    // collider must not report the ending contact a second time, and the piece must still get its
    // exit although the zone is gone.
    recorder.onExit = [&](Collider&) {
        zone->GetComponent<Collider>()->SetEnabled(false);
        DestroyImmediate(zone);
    };
    GameObject* piece = Sphere("piece", {0.5f, 0, 0}, 0.3f);
    Record(piece);
    Steps(1);
    piece->transform().SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(journal.lines, (Lines{"zone enter piece", "piece enter zone", "zone exit piece", "piece exit zone"}));
    // The collider left is the piece's.
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(TriggerTest, AStepCannotBeRunFromInsideACallback) {
    auto& zone = Record(Box("zone", {0, 0, 0}, Vector3(2), true));
    zone.onEnter = [&](Collider&) { world.Simulate(kStep); };
    Sphere("piece", {0.5f, 0, 0}, 0.3f);
    Steps(1);
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Physics step refused: a step is already running (called from a trigger callback?)"),
        1);
    log.Clear();
    // The refused inner call adds nothing to the step count, and the outer step still runs to its
    // end.
    EXPECT_EQ(world.stepCount(), 1);
}

}  // namespace
}  // namespace physics_test
