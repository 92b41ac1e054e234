// A whole shipped sublevel played headless by a bot that holds the finger over positive
// platforms and lifts it before negative ones, reading only the track probe.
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

    void Play(ZaffleLevelInfo& level, int& presses) {
        bool down = false;
        world.engine.RunUntil(
            [&] {
                const TrackProbe* probe = TrackProbe::Current();
                if (!probe || !probe->IsRunActive()) return !level.IsRunActive() && level.CountPoint() > 0;
                const bool want = probe->WantsFinger();
                if (want != down) {
                    down = want;
                    if (down) {
                        world.input.PressFinger({100, 100});
                        ++presses;
                    } else {
                        world.input.ReleaseFinger({100, 100});
                    }
                }
                return false;
            },
            60 * 120);
        if (down) world.input.ReleaseFinger({100, 100});
    }
};

TEST_F(PlaySublevelTest, ABotThatDipsOverCandyAndLiftsOverObstaclesWins) {
    ZaffleLevelInfo& level = LoadShipped("Sublevels/tutorial_2");
    level.Initialize(nullptr);
    // The game enters the sublevel start while the platforms still load: the run then
    // starts at the first touch.
    EnterSubLevelStart();
    ASSERT_TRUE(level.IsWaitingForTap());
    world.engine.RunUntil([&] { return level.IsRoadBuilt() && level.Stick(); }, 30);
    ASSERT_EQ(TrackProbe::Current(), &level.Probe());
    world.input.Tap({100, 100});
    world.engine.Tick();
    ASSERT_TRUE(level.IsRunActive());

    int presses = 0;
    Play(level, presses);
    EXPECT_GE(presses, 2);
    CottonController& cotton = *level.Stick()->GetCottonController();
    EXPECT_GE(cotton.AllCotton().size(), 3u) << "one layer per positive filling touched";
    EXPECT_EQ(trackFinished, (std::vector<bool>{true}));
    world.engine.RunUntil([&] { return completes + fails > 0; }, 240);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
}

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

}  // namespace
}  // namespace zaffle::test
