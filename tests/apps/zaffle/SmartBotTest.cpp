// The smart bot's rule: on a track of its own making, and over a whole shipped sublevel.
#include "apps/zaffle/play/SmartFinger.h"
#include "game/track/LevelInPlay.h"
#include "tests/game/track/LevelFixture.h"

#include <gtest/gtest.h>

namespace zaffle::test {
namespace {

// Offers a fixed list of slots and a fixed stick position, and reports the run as active and the
// road as built, so a case's answer depends on nothing but its slots and stickZ.
class FakeTrack final : public ITrackProbe {
public:
    FakeTrack(std::vector<SlotSpan> slots, float stickZ) : m_slots(std::move(slots)), m_stickZ(stickZ) {}
    const std::vector<SlotSpan>& Slots() const override { return m_slots; }
    float StickZ() const override { return m_stickZ; }
    bool IsRunActive() const override { return true; }
    bool IsRoadBuilt() const override { return true; }

private:
    std::vector<SlotSpan> m_slots;
    float m_stickZ;
};

constexpr TypePlatform P = TypePlatform::Positive, N = TypePlatform::Negative, E = TypePlatform::Empty;

TEST(SmartFinger, DipsJustBeforeSweetPlatformsAndLiftsWellBeforeWaterAndFans) {
    struct Case {
        const char* name;
        std::vector<SlotSpan> slots;
        float stickZ;
        bool hold;
    };
    // Each slot is a kind with its start and end z. Near misses bracket the two distances: with
    // the stick at 0, candy starting at 0.5 calls for a dip but at 1 does not, and water starting
    // at 1.5 calls for a lift but at 2 does not. Moving either distance outside those bounds
    // breaks a case.
    const Case cases[] = {
        {"over a sweet platform", {{P, -1, 5}}, 0, true},
        {"a sweet platform just ahead", {{E, -1, 0.5f}, {P, 0.5f, 5}}, 0, true},
        {"a sweet platform further ahead", {{E, -1, 1}, {P, 1, 5}}, 0, false},
        {"water coming within the lift distance", {{P, -1, 1.5f}, {N, 1.5f, 3}}, 0, false},
        {"water beyond the lift distance", {{P, -1, 2}, {N, 2, 3}}, 0, true},
        {"over water", {{P, -1, 1}, {N, 1, 3}, {P, 3, 9}}, 2, false},
        {"past the track's end", {{P, -1, 1}}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play::SmartWantsFinger(FakeTrack(c.slots, c.stickZ)), c.hold);
    }
}

class SmartBotSublevelTest : public LevelTest {};

// The rule reads only what the level in play shows of its track, as the bot does.
TEST_F(SmartBotSublevelTest, WinsAShippedSublevelByDippingOverCandyAndLiftingOverObstacles) {
    auto load = engine::AssetStore::Current().LoadAssetAsync<engine::ObjectTemplate>("Sublevels/tutorial_2");
    world.engine.RunUntil([&] { return load.IsDone(); }, 10);
    ASSERT_TRUE(load.Result()) << load.OperationException();
    ZaffleLevelInfo& level = *engine::InstantiateTemplate(container, *load.Result())->GetComponent<ZaffleLevelInfo>();
    level.Initialize(nullptr);
    // The game enters the sublevel start while the platforms still load: the run then
    // starts at the first touch.
    EnterSubLevelStart();
    ASSERT_TRUE(level.IsWaitingForTap());
    AwaitRoad(level);
    const LevelInPlay& inPlay = container.Resolve<LevelInPlay>();
    ASSERT_EQ(inPlay.Probe(), &level.Probe());
    world.input.Tap({100, 100});
    world.engine.Tick();
    ASSERT_TRUE(level.IsRunActive());

    int presses = 0;
    // Mirrors the finger's state, so a press or release is sent when the answer changes and not on
    // each frame.
    bool down = false;
    world.engine.RunUntil(
        [&] {
            const ITrackProbe* track = inPlay.Probe();
            // With no track or no active run the finger is left as it is, and the wait ends once a
            // point has been counted.
            if (!track || !track->IsRunActive()) return level.CountPoint() > 0;
            if (const bool want = play::SmartWantsFinger(*track); want != down) {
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
    // The run can end in mid-dip, so the finger is lifted before more frames are run.
    if (down) world.input.ReleaseFinger({100, 100});

    // A second press needs a lift in between, so a finger simply held down throughout would not
    // pass.
    EXPECT_GE(presses, 2);
    EXPECT_GE(level.Stick()->GetCottonController()->AllCotton().size(), 3u) << "one layer per positive filling touched";
    EXPECT_EQ(trackFinished, (std::vector<bool>{true}));
    // Waiting for either outcome lets a failed level end the wait early; the two counts then tell
    // which it was.
    world.engine.RunUntil([&] { return completes + fails > 0; }, 240);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
}

}  // namespace
}  // namespace zaffle::test
