#include "core/modules/model/GameDataModel.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "game/finish/CameraStates.h"
#include "game/finish/FinishPersonController.h"
#include "game/finish/FinishTemplates.h"
#include "engine/render/RenderSystem.h"
#include "tests/game/support/GameplayTestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace zaffle::test {
namespace {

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
    engine::DiContainer container;
    std::shared_ptr<varno::GameDataModel> gameData = std::make_shared<varno::GameDataModel>();
    std::vector<int>& stored = gameData->Data().FinishPersonIndexes;

    void SetUp() override { container.Bind<varno::GameDataModel>().FromInstance(gameData); }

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
        firstPass.insert(finish.LastPersonIndex());
    }
    EXPECT_EQ(firstPass, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(stored.empty());
    FinishPersonController& fourth = MakeFinish();
    fourth.CalculateAndSetPosition({0, 0, 18});
    EXPECT_EQ(stored.size(), 2u) << "a new shuffled pass began";
    EXPECT_EQ(std::set<int>(stored.begin(), stored.end()).count(fourth.LastPersonIndex()), 0u);
}

TEST_F(FinishTest, AStoredIndexBeyondThePersonsIsDropped) {
    stored = {5, 1};
    FinishPersonController& finish = MakeFinish();
    finish.CalculateAndSetPosition({0, 0, 18});
    EXPECT_EQ(finish.LastPersonIndex(), 1);
    EXPECT_TRUE(stored.empty());
}

TEST_F(FinishTest, TheFinishStandsBeyondTheEdgeFacingTheStickAndItsPersonArrivesLater) {
    FinishPersonController& finish = MakeFinish();
    finish.CalculateAndSetPosition({1, 0, 18});
    const engine::Vector3 at = finish.transform().position();
    EXPECT_FLOAT_EQ(at.z, 20.0f);
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_NEAR(finish.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_EQ(finish.CurrentPersonController(), nullptr);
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
    EXPECT_EQ(finish.LastPersonIndex(), -1);
    EXPECT_FLOAT_EQ(finish.transform().position().z, 0.0f);
}

TEST_F(FinishTest, ACameraStateGoingLiveSetsItsShadowDistance) {
    CameraRig rig = CreateCameraRig(nullptr);
    world.engine.Tick();  // the rig's animator enters its default state
    ASSERT_NE(rig.states->LiveState(), nullptr);
    EXPECT_EQ(rig.states->LiveState()->name(), "FollowStick");
    auto& settings = engine::RenderSystem::Of(*rig.states).settings();
    EXPECT_FLOAT_EQ(settings.shadowDistance, 35.0f);
    rig.states->SetAnimatorTrigger(kCameraFinishTrigger);
    world.engine.Tick();
    EXPECT_EQ(rig.states->LiveState()->name(), "Finish");
    EXPECT_FLOAT_EQ(settings.shadowDistance, 20.0f);
}

}  // namespace
}  // namespace zaffle::test
