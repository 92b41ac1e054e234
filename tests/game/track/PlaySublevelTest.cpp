// Whole shipped sublevels played headless, and the level in play as bots and tools find it.
#include "game/track/LevelInPlay.h"
#include "tests/game/track/LevelFixture.h"

#include <gtest/gtest.h>

namespace zaffle::test {
namespace {

class PlaySublevelTest : public LevelTest {
protected:
    ZaffleLevelInfo& LoadShipped(const char* address) {
        auto load = engine::AssetStore::Current().LoadAssetAsync<engine::ObjectTemplate>(address);
        world.engine.RunUntil([&] { return load.IsDone(); }, 10);
        EXPECT_TRUE(load.Result()) << load.OperationException();
        engine::GameObject* root = engine::InstantiateTemplate(container, *load.Result());
        return *root->GetComponent<ZaffleLevelInfo>();
    }
};

TEST_F(PlaySublevelTest, NeverTouchingTheScreenLoses) {
    ZaffleLevelInfo& level = LoadShipped("Sublevels/tutorial_1");
    level.Initialize(nullptr);
    world.engine.RunUntil([&] { return level.IsRoadBuilt() && level.Stick(); }, 30);
    EnterSubLevelStart();
    ASSERT_TRUE(level.IsRunActive());
    world.engine.RunUntil([&] { return completes + fails > 0; }, 60 * 60);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(level.Stick()->GetCottonController()->AllCotton().size(), 1u) << "the lifted candy touched nothing";
}

// A level is in play from the moment its road is built until it is de-initialised or
// destroyed; a later level that builds its road takes over, and the one it replaced
// leaving does not take it away.
TEST_F(PlaySublevelTest, TheLevelInPlayIsTheLastToBuildItsRoadUntilItLeaves) {
    const LevelInPlay& inPlay = container.Resolve<LevelInPlay>();
    const std::string four = AddPlatformOfLength("Test/four", 4);
    ZaffleLevelInfo& first = MakeLevel({"Positive"}, Platforms({four}));
    first.Initialize(nullptr);
    EXPECT_EQ(inPlay.Probe(), nullptr) << "the road is still loading";
    AwaitRoad(first);
    EXPECT_EQ(inPlay.Probe(), &first.Probe());

    ZaffleLevelInfo& second = MakeLevel({"Positive"}, Platforms({four}));
    second.Initialize(nullptr);
    AwaitRoad(second);
    EXPECT_EQ(inPlay.Probe(), &second.Probe());
    first.DeInitialize();
    EXPECT_EQ(inPlay.Probe(), &second.Probe());
    second.DeInitialize();
    EXPECT_EQ(inPlay.Probe(), nullptr);

    second.Initialize(nullptr);
    AwaitRoad(second);
    ASSERT_EQ(inPlay.Probe(), &second.Probe());
    engine::Destroy(&second.gameObject());
    EXPECT_EQ(inPlay.Probe(), nullptr) << "a level on its way out is no longer in play";
    world.engine.Tick();
    EXPECT_EQ(inPlay.Probe(), nullptr);
}

}  // namespace
}  // namespace zaffle::test
