/*
 * Checks the end of the road: where the finish stands, which person waits there, how that person
 * looks and poses, and how the camera behaves. The fixture binds the game data over a preference
 * store, so the list of persons still to come is shared by the finishes made in one test. Placing
 * a finish moves it at once, but its person arrives over later frames, so tests run the engine
 * until there is one. A derived fixture goes through these steps in its set-up and gives its tests
 * a person already in place.
 */
#include "core/modules/model/BindData.h"
#include "core/modules/model/GameDataModel.h"
#include "core/storage/Storage.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "game/finish/CameraStates.h"
#include "game/finish/FinishPersonController.h"
#include "game/finish/FinishArea.h"
#include "game/finish/FinishTemplates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/game/support/GameplayTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

namespace zaffle::test {
namespace {

// Takes the person references from a real sublevel in the content, so the tests depend on that
// file: they count on it naming three persons, indexes 0 to 2.
std::vector<engine::AssetReference> ContentPersons() {
    std::ifstream in(std::string(ZAFFLE_CONTENT_SOURCE_DIR) + "/levels/sublevels/tutorial_1.json");
    std::vector<engine::AssetReference> persons;
    const engine::Json sublevel = engine::Json::parse(in);
    for (const auto& guid : sublevel["m_personAssetReferences"])
        persons.push_back(engine::AssetReference::FromJson(guid));
    return persons;
}

class FinishTest : public ::testing::Test {
protected:
    GameplayTestWorld world;
    engine::PreferenceStore store;  // in memory
    varno::Storage storage{store};
    engine::DiContainer container;
    varno::GameDataModel* gameData = nullptr;
    std::vector<int>* storedIndexes = nullptr;

    void SetUp() override {
        // Storage and the save and load commands are bound before the model that works through
        // them, and Load runs only once installing is finished.
        container.Bind<varno::IStorage>().FromInstance(storage);
        container.BindFactory<varno::SaveDataCommand, varno::SaveDataCommand::Factory>();
        container.BindFactory<varno::LoadDataCommand, varno::LoadDataCommand::Factory>();
        gameData = &varno::BindData<varno::GameDataModel>(container);
        container.FinishInstalling();
        gameData->Load();
        // Points into the model's own data, so a test reads and sets the same list that the finish
        // draws from.
        storedIndexes = &gameData->Data().FinishPersonIndexes;
    }
    std::vector<int>& stored() { return *storedIndexes; }

    // Each call makes a new finish, but all are injected from the one container and so share the
    // stored list of persons.
    FinishPersonController& MakeFinish() {
        auto* object = engine::GameObject::Create("Finish");
        auto& finish = object->AddComponent<FinishPersonController>();
        finish.m_personAssetReferences = ContentPersons();
        finish.Inject(container);
        return finish;
    }
};

TEST_F(FinishTest, ThreePersonsAreUsedOncePerPassAcrossRoadBuilds) {
    std::set<int> firstPass;
    for (int build = 0; build < 3; ++build) {
        FinishPersonController& finish = MakeFinish();  // every road build has its own finish
        finish.CalculateAndSetPosition({0, 0, 18});
        // A set, because a pass is shuffled: the order is open, but three builds have to give
        // three different indexes.
        firstPass.insert(finish.LastPersonIndex());
    }
    EXPECT_EQ(firstPass, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(stored().empty());
    FinishPersonController& fourth = MakeFinish();
    fourth.CalculateAndSetPosition({0, 0, 18});
    // The fourth build finds the list empty, fills it with three and takes one. Two are left, and
    // the one just taken is not among them.
    EXPECT_EQ(stored().size(), 2u) << "a new shuffled pass began";
    EXPECT_EQ(std::set<int>(stored().begin(), stored().end()).count(fourth.LastPersonIndex()), 0u);
}

TEST_F(FinishTest, AStoredIndexBeyondThePersonsIsDropped) {
    // Only 1 is an index of the three persons. The 5 is dropped, the 1 is used, and the list ends
    // up empty.
    stored() = {5, 1};
    FinishPersonController& finish = MakeFinish();
    finish.CalculateAndSetPosition({0, 0, 18});
    EXPECT_EQ(finish.LastPersonIndex(), 1);
    EXPECT_TRUE(stored().empty());
}

TEST_F(FinishTest, TheFinishStandsBeyondTheEdgeFacingTheStickAndItsPersonArrivesLater) {
    FinishPersonController& finish = MakeFinish();
    finish.CalculateAndSetPosition({1, 0, 18});
    const engine::Vector3 at = finish.transform().position();
    // The finish stands 2 beyond the edge it is given, 18 + 2 = 20 along z, and keeps the edge's
    // x.
    EXPECT_FLOAT_EQ(at.z, 20.0f);
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_NEAR(finish.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_EQ(finish.CurrentPersonController(), nullptr);
    // The wait is bounded and its result is not looked at, so the null check below is what catches
    // a person who never came.
    world.engine.RunUntil([&] { return finish.CurrentPersonController() != nullptr; }, 10);
    PersonController* person = finish.CurrentPersonController();
    ASSERT_NE(person, nullptr);
    EXPECT_NE(person->StickAnchor(), nullptr);
    EXPECT_EQ(person->transform().parent(), &finish.transform());
}

TEST_F(FinishTest, NoPersonTemplatesPlaceNothing) {
    auto* object = engine::GameObject::Create("Finish");
    auto& finish = object->AddComponent<FinishPersonController>();
    finish.Inject(container);
    finish.CalculateAndSetPosition({0, 0, 18});
    // Without references no index is chosen, and the finish is not moved either: z stays at 0
    // although the edge was at 18.
    EXPECT_EQ(finish.LastPersonIndex(), -1);
    EXPECT_FLOAT_EQ(finish.transform().position().z, 0.0f);
}

TEST_F(FinishTest, ACameraStateGoingLiveSetsItsShadowDistance) {
    CameraRig rig = CreateCameraRig(nullptr);
    world.engine.Tick();  // the rig's animator enters its default state
    ASSERT_NE(rig.states->LiveState(), nullptr);
    EXPECT_EQ(rig.states->LiveState()->name(), "FollowStick");
    // A reference to the live settings, so the second check sees the new distance without fetching
    // them again.
    auto& settings = engine::RenderSystem::Of(*rig.states).settings();
    EXPECT_FLOAT_EQ(settings.shadowDistance, 35.0f);
    rig.states->SetAnimatorTrigger(kCameraFinishTrigger);
    // The trigger is taken up when the animator next updates, so the live state is read only after
    // a tick.
    world.engine.Tick();
    EXPECT_EQ(rig.states->LiveState()->name(), "Finish");
    EXPECT_FLOAT_EQ(settings.shadowDistance, 20.0f);
}

}  // namespace
}  // namespace zaffle::test

namespace zaffle::test {
namespace {

// The finish person in play: its eyes, its pose and the finish area around it.
class FinishPersonTest : public FinishTest {
protected:
    FinishPersonController* finish = nullptr;
    PersonController* person = nullptr;
    engine::GameObject* stick = nullptr;

    void SetUp() override {
        // Must come first: MakeFinish injects from the container that the base set-up fills.
        FinishTest::SetUp();
        finish = &MakeFinish();
        // The area is built under the finish before the finish is placed, so it moves to the end
        // of the road along with it.
        finish->m_celebration = &BuildFinishArea(finish->transform(), finish->m_personPositionOffset);
        stick = engine::GameObject::Create("Stick");
        stick->transform().SetPosition({0, 1, -40});
        finish->SetWatched(&stick->transform());
        finish->CalculateAndSetPosition({0, 0, 18});
        world.engine.RunUntil([&] { return finish->CurrentPersonController() != nullptr; }, 10);
        person = finish->CurrentPersonController();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // person without checking it again.
        ASSERT_NE(person, nullptr);
    }

    techart::EyesHandler& Eyes() { return *person->m_gaze->m_eyes; }
    // The angle between the eye's forward direction and the line from the eye to the stick, 0 when
    // it looks straight at it. Rounding can push the dot product of two unit vectors just past 1,
    // where acos gives NaN, hence the clamp.
    float DegreesOffStick(const engine::Transform& eye) {
        const engine::Vector3 to = glm::normalize(stick->transform().position() - eye.position());
        return glm::degrees(std::acos(std::clamp(glm::dot(eye.forward(), to), -1.0f, 1.0f)));
    }
};

TEST_F(FinishPersonTest, TheEyesWanderUntilTheStickComesThenFollowIt) {
    // SetUp left the stick at z -40, about 60 away from the finish.
    world.engine.RunSeconds(1.0);
    EXPECT_FALSE(person->m_gaze->Watching()) << "the stick is far away";
    stick->transform().SetPosition({0.5f, 1.5f, 15.0f});  // just before the finish line
    world.engine.RunSeconds(1.0);
    EXPECT_TRUE(person->m_gaze->Watching());
    EXPECT_LT(DegreesOffStick(*Eyes().left), 3.0f);
    EXPECT_LT(DegreesOffStick(*Eyes().right), 3.0f);
    // The stick moves on: the eyes go after it.
    stick->transform().SetPosition({-1.0f, 1.2f, 17.0f});
    world.engine.RunSeconds(1.0);
    EXPECT_LT(DegreesOffStick(*Eyes().left), 3.0f);
    // Gone again: the eyes wander once more.
    stick->transform().SetPosition({0, 1, -40});
    world.engine.RunSeconds(0.5);
    EXPECT_FALSE(person->m_gaze->Watching());
}

TEST_F(FinishPersonTest, AWinIsCheeredWithConfettiALossSlumpsWithout) {
    ASSERT_NE(person->m_pose.Get(), nullptr);
    finish->PlayWaitingForStickAnimation();
    EXPECT_EQ(person->m_pose->Current(), PersonPose::Pose::Reaching);
    // Read before the cheer begins, as the height that the raised hand is compared with.
    const float handBefore = person->StickAnchor()->position().y;
    finish->Celebrate(true);
    world.engine.RunSeconds(0.4);
    EXPECT_EQ(person->m_pose->Current(), PersonPose::Pose::Cheering);
    EXPECT_GT(person->StickAnchor()->position().y, handBefore + 0.4f) << "the candy is held up";
    EXPECT_NEAR(person->StickAnchor()->up().y, 1.0f, 1e-4f) << "and upright";
    EXPECT_TRUE(finish->m_celebration->Firing());

    // The loss gets a finish of its own, since the first has already cheered and fired its
    // confetti. It is given no stick to watch, as the pose and the confetti are all that is
    // checked.
    FinishPersonController& other = MakeFinish();
    other.m_celebration = &BuildFinishArea(other.transform(), other.m_personPositionOffset);
    other.CalculateAndSetPosition({0, 0, 18});
    world.engine.RunUntil([&] { return other.CurrentPersonController() != nullptr; }, 10);
    other.Celebrate(false);
    // No time has run since Celebrate, so the new pose has to be set within that call.
    EXPECT_EQ(other.CurrentPersonController()->m_pose->Current(), PersonPose::Pose::Slumping);
    EXPECT_FALSE(other.m_celebration->Firing());
}

TEST_F(FinishPersonTest, TheFinishAreaGivesThePersonGroundAndTheTrackALine) {
    engine::GameObject* area = finish->gameObject().FindChild("FinishArea");
    ASSERT_NE(area, nullptr);
    engine::GameObject* ground = area->FindChild("Ground");
    ASSERT_NE(ground, nullptr);
    const engine::Bounds box = ground->GetComponent<engine::MeshRenderer>()->bounds();
    EXPECT_NEAR(box.max().y, 0.0f, 1e-4f) << "flush with the platforms' top";
    const engine::Vector3 feet = person->transform().position();
    EXPECT_TRUE(box.min().z <= feet.z && feet.z <= box.max().z) << "the person stands on it";
    // 18 is the edge passed to CalculateAndSetPosition, while the finish itself stands at 20. The
    // ground therefore has to reach back 2 to leave no gap after the track.
    EXPECT_NEAR(box.min().z, 18.0f, 1e-3f) << "from the track's edge on";
    EXPECT_NE(area->FindChild("FinishLine"), nullptr);
    EXPECT_EQ(finish->m_celebration->m_cannons.size(), 2u);
}

}  // namespace
}  // namespace zaffle::test

namespace zaffle::test {
namespace {

TEST_F(FinishTest, TheCameraDrawsBackAsTheCandyGrows) {
    CameraRig rig = CreateCameraRig(nullptr);
    auto* anchor = engine::GameObject::Create("StickAnchor");
    StickController& stick = world.MakeStick({}, &anchor->transform());
    stick.GetCottonController()->Init(nullptr);
    rig.follower->m_target = &anchor->transform();
    world.engine.Tick();
    // Snap puts the camera straight where it belongs, so the two offsets are compared at rest and
    // not in the middle of a move.
    rig.follower->Snap();
    const engine::Vector3 near = rig.follower->transform().position() - anchor->transform().position();
    EXPECT_FLOAT_EQ(rig.follower->PullBack(), 1.0f) << "the bare stick";

    // The last entry is the outermost layer, and its scale is what the pull-back goes by.
    Cotton* outer = stick.GetCottonController()->AllCotton().back().Get();
    outer->transform().SetLocalScale(engine::Vector3(5.0f));
    rig.follower->Snap();
    const engine::Vector3 far = rig.follower->transform().position() - anchor->transform().position();
    // The pull-back grows in a straight line with the size above 1. At scale 5 that is 5 - 1 = 4
    // steps of m_pullBackPerSize on top of the bare stick's 1.
    EXPECT_NEAR(glm::length(far) / glm::length(near), 1.0f + rig.follower->m_pullBackPerSize * 4.0f, 1e-3f);
    EXPECT_GT(far.y, near.y) << "higher, to see over the candy";
    outer->transform().SetLocalScale(engine::Vector3(50.0f));
    // Scale 50 would ask for 49 such steps, so the follower's upper limit has to take over.
    EXPECT_FLOAT_EQ(rig.follower->PullBack(), rig.follower->m_maxPullBack) << "within reason";
}

}  // namespace
}  // namespace zaffle::test
