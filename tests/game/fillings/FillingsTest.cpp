/*
 * Checks how the candy on the stick answers to the fillings it touches: a berry adds a layer,
 * water shrinks it, a fan blows at falling pieces, and water holds splashes until they are tidied.
 * The fixture starts a stick in a test world, and its helpers call the cotton's trigger handlers
 * directly, so a test sets the order of contacts without steering the stick. Layers still take
 * time to grow, so tests wait for them after entering a berry.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/fillings/FanNegativeFilling.h"
#include "game/fillings/PositiveFilling.h"
#include "game/fillings/WaterNegativeFilling.h"
#include "game/track/PlatformTemplate.h"
#include "tests/game/support/GameplayTestWorld.h"

#include <gtest/gtest.h>

namespace zaffle::test {
namespace {

class FillingsTest : public ::testing::Test {
protected:
    GameplayTestWorld world;
    // Members are built in the order they are declared: the world has to exist before the stick
    // made in it, and the stick before its cotton controller is taken.
    StickController& stick = world.MakeStick();
    CottonController& cotton = *stick.GetCottonController();
    engine::GameObject* platform = engine::GameObject::Create("Platform");

    void SetUp() override {
        cotton.Init(&platform->transform());
        stick.OnStartGame();
    }

    // Wires by hand the fields that a filling needs here. The box matters most: Enter and Exit
    // pass it to the cotton controller as the collider that was touched.
    template <typename T>
    T& MakeFilling(const char* name) {
        auto* object = engine::GameObject::Create(name);
        auto& filling = object->AddComponent<T>();
        auto& box = object->AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        filling.m_boxCollider = &box;
        filling.m_cottonMaterial = std::make_shared<engine::Material>(name);
        return filling;
    }
    void Enter(Filling& filling) { cotton.InvokeTriggerEnter(*filling.m_boxCollider); }
    void Exit(Filling& filling) { cotton.InvokeTriggerExit(*filling.m_boxCollider); }

    PieceFilling& MakePiece() {
        auto* object = engine::GameObject::Create("Piece", &platform->transform());
        auto& body = object->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity leaves the piece where it is until it is removed and falls.
        body.SetIsKinematic(true);
        auto& sphere = object->AddComponent<engine::SphereCollider>(0.3f);
        sphere.SetIsTrigger(true);
        auto& piece = object->AddComponent<PieceFilling>();
        piece.m_rigidbody = &body;
        piece.m_sphereCollider = &sphere;
        return piece;
    }
};

TEST_F(FillingsTest, APositiveFillingTouchedTwiceAddsOneLayerButRestartsGrowthEachTime) {
    auto& berry = MakeFilling<PositiveFilling>("Berry");
    world.Press();
    Enter(berry);
    world.AwaitLayers(cotton);
    // The bare stick has an entry of its own, so one added layer makes two.
    ASSERT_EQ(cotton.AllCotton().size(), 2u);
    EXPECT_TRUE(berry.WasFirstCollision());
    EXPECT_EQ(cotton.CurrentFilling(), &berry);

    Exit(berry);
    EXPECT_EQ(cotton.CurrentFilling(), nullptr);
    world.Release();
    EXPECT_FALSE(cotton.IsGrowing());
    world.Press();
    Enter(berry);
    world.AwaitLayers(cotton);
    // A few more frames give a third layer, added by mistake, time to appear.
    world.engine.RunFrames(3);
    EXPECT_EQ(cotton.AllCotton().size(), 2u);
    EXPECT_TRUE(cotton.IsGrowing());
}

TEST_F(FillingsTest, EnteringANewFillingEndsTheContactWithTheOldOne) {
    auto& berry = MakeFilling<PositiveFilling>("Berry");
    auto& water = MakeFilling<WaterNegativeFilling>("Water");
    world.Press();
    Enter(berry);
    world.AwaitLayers(cotton);
    // The berry has not been left yet. Boxes can overlap, so the newer contact takes over without
    // waiting for the exit.
    Enter(water);
    EXPECT_EQ(cotton.CurrentFilling(), &water);
    EXPECT_EQ(water.CurrentCotton(), &cotton);
    EXPECT_TRUE(cotton.IsShrinking());
    Exit(berry);  // not the current filling: ignored
    EXPECT_EQ(cotton.CurrentFilling(), &water);
    Exit(water);
    EXPECT_EQ(water.CurrentCotton(), nullptr);
}

TEST_F(FillingsTest, APieceThatPassedAFanTwiceIsBlownTwiceWhenItFalls) {
    auto& berry = MakeFilling<PositiveFilling>("Berry");
    auto& fan = MakeFilling<FanNegativeFilling>("Fan");
    fan.m_powerWind = 5.0f;
    Enter(berry);
    world.AwaitLayers(cotton);
    cotton.CurrentCotton()->transform().SetLocalScale({3.0f, 2.0f, 3.0f});
    PieceFilling& piece = MakePiece();
    cotton.InvokeTriggerEnter(*piece.m_sphereCollider);
    Enter(fan);
    Exit(fan);
    Enter(fan);
    // The piece on the candy is subscribed at each entry and leaving the fan keeps the
    // subscription, so enter, exit, enter makes two.
    EXPECT_EQ(fan.WindSubscriptionCount(), 2u);

    int winds = 0;
    piece.OnRemovePiece.Subscribe([&](PieceFilling&) { ++winds; });
    cotton.CurrentCotton()->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    piece.RemovePiece();
    ASSERT_TRUE(piece.IsRemoved());
    EXPECT_EQ(fan.WindSubscriptionCount(), 0u) << "each wind run withdraws one subscription";
    // Each wind run first stops the piece, then kicks it: 5 straight up on a unit mass.
    EXPECT_FLOAT_EQ(piece.m_rigidbody->velocity().y, 5.0f);
    // The removal is announced once, although the fan held two subscriptions. Without the stop
    // between the two wind runs, kicks of 5 would add up to 10.
    EXPECT_EQ(winds, 1);
}

TEST_F(FillingsTest, SplashesAreTidiedOnlyWhileTheCandyIsInTheWater) {
    // Works on a copy, so the segment and the water set here do not change the registered
    // template.
    engine::ObjectTemplate platformTemplate = world.templates.Get(kPlatformTemplate);
    platformTemplate.values = engine::Json::parse(R"({"m_segments": [{"length": 5}],
        "m_fillings": [{"type": "Water", "center": [0, 0.3, 0], "size": [3, 0.6, 4]}]})");
    engine::GameObject* pool = engine::Instantiate(platformTemplate);
    auto* water = pool->GetComponentInChildren<WaterNegativeFilling>();
    ASSERT_NE(water, nullptr);

    PieceFilling& piece = MakePiece();
    cotton.InvokeTriggerEnter(*piece.m_sphereCollider);  // no layer yet: not picked up
    piece.RemovePiece();
    ASSERT_TRUE(piece.IsRemoved());
    world.engine.RunFrames(3);  // the falling piece meets the water at the next physics step
    ASSERT_EQ(water->SplashCount(), 1u);
    world.engine.RunSeconds(3.0);  // the burst is long over
    EXPECT_EQ(water->SplashCount(), 1u) << "the candy is not over the water";
    // With the candy now in contact, a single tick is enough to clear the splash that waited
    // through three seconds without it.
    cotton.InvokeTriggerEnter(*water->m_boxCollider);
    world.engine.Tick();
    EXPECT_EQ(water->SplashCount(), 0u);
}

}  // namespace
}  // namespace zaffle::test
