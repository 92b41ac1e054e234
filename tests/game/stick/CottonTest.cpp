/*
 * Checks how candy layers build up on a stick, grow and shrink under a held finger, and carry
 * pieces that drop as the candy gets smaller. Layers form a list with the bare stick first and the
 * current one last; contact with a filling adds a layer, and shrinking peels the last. A piece
 * remembers the layer's size at contact and is measured against it later. Tests often set scales
 * by hand and call the contact handlers directly, so sizes and moments are exact. The last test
 * covers the skin items of the shop.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/debug/Log.h"
#include "game/fillings/NegativeFilling.h"
#include "game/fillings/PositiveFilling.h"
#include "game/stick/ShopItems.h"
#include "game/stick/StickShopItemConfig.h"
#include "tests/game/support/GameplayTestWorld.h"

#include <gtest/gtest.h>

namespace zaffle::test {
namespace {

using engine::Vector3;

void ExpectScale(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CottonTest : public ::testing::Test {
protected:
    // The order of these three matters: members are built from top to bottom, the stick comes from
    // the world and the cotton from the stick.
    GameplayTestWorld world;
    StickController& stick = world.MakeStick();
    CottonController& cotton = *stick.GetCottonController();

    void SetUp() override {
        // No platform here; the piece tests call Init again with one, because a fallen piece goes
        // back under it.
        cotton.Init(nullptr);
        stick.OnStartGame();
    }

    template <typename T>
    T& MakeFilling(const char* name, std::vector<const char*> webs = {}) {
        auto* object = engine::GameObject::Create(name);
        auto& filling = object->AddComponent<T>();
        // New material objects for each filling, so comparing pointers tells which filling a layer
        // took its look from.
        filling.m_cottonMaterial = std::make_shared<engine::Material>(std::string(name) + "Candy");
        for (const char* web : webs) filling.m_cottonWebMaterials.push_back(std::make_shared<engine::Material>(web));
        return filling;
    }
    // The layer is not ready when CreateCotton returns, so the world is run until it is; the
    // newest layer is then the current one.
    Cotton& AddLayer(Filling& filling) {
        cotton.CreateCotton(filling);
        world.AwaitLayers(cotton);
        return *cotton.CurrentCotton();
    }
};

TEST_F(CottonTest, SecondLayerTakesTheTemplateScaleAndLaterOnesStartJustInsideTheirPredecessor) {
    auto& strawberry = MakeFilling<PositiveFilling>("Strawberry");
    Cotton& second = AddLayer(strawberry);
    ASSERT_EQ(cotton.AllCotton().size(), 2u);
    ExpectScale(second.transform().localScale(), {1.4f, 1.2f, 1.4f});

    // Set well away from the template's scale, so the third layer's size can come only from its
    // predecessor: 0.95 times 2.5 is 2.375 across, and 0.95 times 1.9 is 1.805 high.
    second.transform().SetLocalScale({2.5f, 1.9f, 2.5f});
    Cotton& third = AddLayer(MakeFilling<PositiveFilling>("Lemon"));
    ASSERT_EQ(cotton.AllCotton().size(), 3u);
    ExpectScale(third.transform().localScale(), Vector3(2.5f, 1.9f, 2.5f) * 0.95f);
    // Only the outer layer's collider is on.
    EXPECT_TRUE(third.m_capsuleCollider->enabled());
    EXPECT_FALSE(second.m_capsuleCollider->enabled());
    EXPECT_FALSE(cotton.AllCotton()[0]->m_capsuleCollider->enabled());
}

TEST_F(CottonTest, LayerTakesTheFillingsColoursAndOnlyAsManyThreadsAsTheFillingHasMaterials) {
    auto& filling = MakeFilling<PositiveFilling>("Rose", {"ThreadA", "ThreadB"});
    Cotton& layer = AddLayer(filling);
    // The layer has three thread renderers and the filling brings two materials, so the third must
    // end up with none.
    ASSERT_EQ(layer.WebRenderers().size(), 3u);
    EXPECT_EQ(layer.MainRenderer()->sharedMaterial(), filling.m_cottonMaterial);
    EXPECT_EQ(layer.WebRenderers()[0]->sharedMaterial(), filling.m_cottonWebMaterials[0]);
    EXPECT_EQ(layer.WebRenderers()[1]->sharedMaterial(), filling.m_cottonWebMaterials[1]);
    EXPECT_EQ(layer.WebRenderers()[2]->sharedMaterial(), nullptr);
}

// From the template's 1.4, 1.2, 1.4 one step adds 1.0 across and 0.5 in height, spread over 60
// frames.
TEST_F(CottonTest, OneGrowthStepTakesASecondAndAddsTheCoefficientThenTheNextFollows) {
    Cotton& layer = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    world.Press();
    cotton.ScaleCottonController(true);
    world.engine.RunFrames(60);
    ExpectScale(layer.transform().localScale(), {2.4f, 1.7f, 2.4f});
    EXPECT_TRUE(cotton.IsGrowing());
    world.engine.RunFrames(30);
    // Half of the next step: 2.4 plus 0.5 is 2.9. The size is read from x.
    EXPECT_NEAR(layer.Size(), 2.9f, 1e-3f);
}

// A press alone does not restart growth; it takes another ScaleCottonController call, which here
// stands for a new contact.
TEST_F(CottonTest, LiftingTheFingerStopsGrowthAndPressingAgainDoesNotResumeIt) {
    Cotton& layer = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    world.Press();
    cotton.ScaleCottonController(true);
    world.engine.RunFrames(30);
    world.Release();
    // Read straight after the release, with no frame run in between, so later growth cannot hide
    // in it.
    const float stopped = layer.Size();
    EXPECT_FALSE(cotton.IsGrowing());
    world.Press();
    world.engine.RunFrames(30);
    EXPECT_FLOAT_EQ(layer.Size(), stopped);
}

TEST_F(CottonTest, NoGrowthWithoutAFingerAndNothingOnAFreshStick) {
    cotton.ScaleCottonController(true);  // no layer yet: nothing to grow
    EXPECT_FALSE(cotton.IsGrowing());
    AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    cotton.ScaleCottonController(true);  // a layer, but no finger held
    EXPECT_FALSE(cotton.IsGrowing());
}

// The third layer starts at 0.95 of 3.0, already smaller than the one beneath it, so shrinking
// soon takes it off.
TEST_F(CottonTest, ShrinkingPeelsTheOuterLayerAtTheSizeOfTheOneBeneath) {
    Cotton& second = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    second.transform().SetLocalScale({3.0f, 2.0f, 3.0f});
    // Held by Ref because the layer is destroyed during the test: the Ref then tests false, where
    // a plain reference would dangle.
    engine::Ref<Cotton> third(&AddLayer(MakeFilling<PositiveFilling>("Lemon")));  // starts at 2.85
    world.Press();
    cotton.ScaleCottonController(false);
    world.engine.RunUntil([&] { return cotton.AllCotton().size() == 2; }, 120);
    // The wait ends as soon as the list is down to two, so one more frame runs before the collider
    // and the Ref are checked.
    world.engine.Tick();
    EXPECT_EQ(cotton.CurrentCotton(), &second);
    EXPECT_TRUE(second.m_capsuleCollider->enabled());
    EXPECT_FALSE(third) << "the peeled layer is gone";
}

TEST_F(CottonTest, TheBareStickShrinksOnlyJustBelowTheMinimum) {
    Cotton& bare = *cotton.AllCotton()[0];
    Cotton& second = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    (void)second;
    // The finger stays down to the end, so what holds the bare layer back after the peel is the
    // missing contact and not a release.
    world.Press();
    cotton.ScaleCottonController(false);
    world.engine.RunUntil([&] { return cotton.AllCotton().size() == 1; }, 240);
    // The peel does not start a new shrink on the bare layer: that takes the next contact.
    world.engine.RunFrames(5);
    ASSERT_EQ(cotton.CurrentCotton(), &bare);
    cotton.ScaleCottonController(false);
    world.engine.RunFrames(120);
    EXPECT_LT(bare.Size(), cotton.m_minSizeCotton);
    // The shrink moves in frame-sized amounts, so it may pass the minimum slightly; within 0.05 of
    // it counts as stopped in time.
    EXPECT_GT(bare.Size(), cotton.m_minSizeCotton - 0.05f);
    EXPECT_FALSE(cotton.IsShrinking());
}

TEST_F(CottonTest, OutcomeComparesTheOuterLayerWithTheWinSize) {
    EXPECT_FALSE(cotton.CheckLevelComplete()) << "no positive filling touched";
    Cotton& layer = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    layer.transform().SetLocalScale({cotton.m_sizeCottonDefeat, 1.0f, 1.0f});
    EXPECT_TRUE(cotton.CheckLevelComplete()) << "exactly the win size wins";
    layer.transform().SetLocalScale({cotton.m_sizeCottonDefeat - 0.001f, 1.0f, 1.0f});
    EXPECT_FALSE(cotton.CheckLevelComplete());
}

// ---- pieces ------------------------------------------------------------------------------

class PieceTest : public CottonTest {
protected:
    // Parent of the pieces, and where they return when they fall. The base class is built first,
    // so the world already exists when this object is created.
    engine::GameObject* platform = engine::GameObject::Create("Platform");

    // Builds a piece as it lies before contact: held still by a kinematic body, with a trigger for
    // a collider. Falling and landing are seen as changes from these two settings.
    PieceFilling& MakePiece() {
        auto* object = engine::GameObject::Create("Piece", &platform->transform());
        auto& body = object->AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        auto& sphere = object->AddComponent<engine::SphereCollider>(0.3f);
        sphere.SetIsTrigger(true);
        auto& piece = object->AddComponent<PieceFilling>();
        piece.m_rigidbody = &body;
        piece.m_sphereCollider = &sphere;
        return piece;
    }
    // Calls the contact handler directly, so a contact happens exactly here and does not depend on
    // colliders overlapping in a physics step.
    void Touch(PieceFilling& piece) { cotton.InvokeTriggerEnter(*piece.m_sphereCollider); }
};

// RemovePiece is a request: it compares the outer layer with the saved size and does nothing while
// the layer is bigger. With 3.0 saved, 3.01 keeps the piece and 3.0 drops it.
TEST_F(PieceTest, APieceRidesTheCandyUntilItShrinksToTheSizeItHadAtPickUp) {
    cotton.Init(&platform->transform());
    Cotton& layer = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    layer.transform().SetLocalScale({3.0f, 2.0f, 3.0f});
    PieceFilling& piece = MakePiece();
    Touch(piece);
    ASSERT_EQ(cotton.AllPieceFilling().size(), 1u);
    EXPECT_EQ(piece.transform().parent(), cotton.PositionSpawnCotton());
    EXPECT_EQ(piece.gameObject().layer(), kCarriedPieceLayer);
    EXPECT_FLOAT_EQ(piece.m_saveScaleCotton.x, 3.0f);

    int removed = 0;
    piece.OnRemovePiece.Subscribe([&](PieceFilling&) { ++removed; });
    layer.transform().SetLocalScale({3.01f, 2.0f, 3.0f});
    piece.RemovePiece();
    EXPECT_FALSE(piece.IsRemoved()) << "still bigger than at pick-up";
    layer.transform().SetLocalScale({3.0f, 2.0f, 3.0f});
    piece.RemovePiece();
    EXPECT_TRUE(piece.IsRemoved());
    EXPECT_EQ(removed, 1);
    // Falling undoes the pick-up: back under the platform, and no longer kinematic, so physics can
    // move it.
    EXPECT_EQ(piece.transform().parent(), &platform->transform());
    EXPECT_FALSE(piece.m_rigidbody->isKinematic()) << "it falls";
}

TEST_F(PieceTest, APieceMetAgainTakesTheNewLayersSizeAndIsListedOnce) {
    cotton.Init(&platform->transform());
    Cotton& inner = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    inner.transform().SetLocalScale({2.0f, 1.0f, 2.0f});
    PieceFilling& piece = MakePiece();
    Touch(piece);
    Cotton& outer = AddLayer(MakeFilling<PositiveFilling>("Lemon"));
    outer.transform().SetLocalScale({2.5f, 1.2f, 2.5f});
    Touch(piece);  // the new outer layer's collider meets the piece it carries
    // The second contact overwrites the saved 2.0 with 2.5 and must not add a second list entry.
    EXPECT_FLOAT_EQ(piece.m_saveScaleCotton.x, 2.5f);
    EXPECT_EQ(cotton.AllPieceFilling().size(), 1u);
    // Fallen, it is met once more on its way down: it stays fallen, listed once (the next
    // piece check lets it go).
    piece.RemovePiece();
    // The outer layer is 2.5 and so is the saved size, so the piece lets go. With the old 2.0
    // still saved it would have stayed on.
    ASSERT_TRUE(piece.IsRemoved());
    Touch(piece);
    EXPECT_TRUE(piece.IsRemoved());
    EXPECT_EQ(piece.transform().parent(), &platform->transform());
    EXPECT_EQ(cotton.AllPieceFilling().size(), 1u);
}

TEST_F(PieceTest, WithOnlyTheBareStickLeftAPieceFallsAtOnce) {
    cotton.Init(&platform->transform());
    Cotton& layer = AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    layer.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    PieceFilling& piece = MakePiece();
    Touch(piece);
    // The outer layer goes; the bare stick is bigger than the saved size but it no longer counts.
    cotton.AllCotton()[0]->transform().SetLocalScale({5.0f, 5.0f, 5.0f});
    world.Press();
    cotton.ScaleCottonController(false);
    world.engine.RunUntil([&] { return piece.IsRemoved(); }, 120);
    EXPECT_TRUE(piece.IsRemoved());
    // Here the fall comes from the shrink and not from a direct RemovePiece call, and the piece
    // leaves the list as well.
    EXPECT_TRUE(cotton.AllPieceFilling().empty());
}

// Landing reverses the fall: the body is kinematic again, and the collider stops being a trigger
// and becomes solid. A negative filling serves as the landing place here, though a positive one
// gave the candy.
TEST_F(PieceTest, AFallenPieceComesToRestOnTheFirstFillingItMeets) {
    cotton.Init(&platform->transform());
    AddLayer(MakeFilling<PositiveFilling>("Strawberry"));
    PieceFilling& piece = MakePiece();
    Touch(piece);
    piece.RemovePiece();  // layer 1.4 is not above the saved 1.4
    ASSERT_TRUE(piece.IsRemoved());
    auto& water = MakeFilling<NegativeFilling>("Water");
    auto& box = water.gameObject().AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    piece.InvokeTriggerEnter(box);
    EXPECT_TRUE(piece.m_rigidbody->isKinematic());
    EXPECT_FALSE(piece.m_sphereCollider->isTrigger());
}

// ---- skins -------------------------------------------------------------------------------

TEST(SkinItems, TextFormsAndTheStickConfigurationsItem) {
    StickItem stick;
    stick.SetId(std::string("stick_classic"));
    EXPECT_EQ(stick.ToString(), "[StickItem Id=stick_classic]");
    FillingItem filling;
    filling.SetId(std::string("berry"));
    // FillingItem prints itself as PlatformItem; the test pins that text, so renaming it in one
    // place alone fails here.
    EXPECT_EQ(filling.ToString(), "[PlatformItem Id=berry]");
    EXPECT_TRUE(filling.IsEquipable());

    StickShopItemConfig config;
    // The configuration's name becomes the id of the item it hands out, so renaming a stick's
    // configuration changes the item's id.
    config.SetName("stick_striped");
    auto item = config.GetRewardItem();
    ASSERT_TRUE(dynamic_cast<StickItem*>(item.get()));
    EXPECT_EQ(item->Id(), std::optional<std::string>("stick_striped"));
    EXPECT_TRUE(item->IsEquipable());
}

}  // namespace
}  // namespace zaffle::test
