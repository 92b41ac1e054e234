/*
 * Follows a level from laying its platforms through the run to its result, and checks the
 * validator that looks for unplayable content. The track tests advance the engine by hand, so
 * where a check stands between frames matters: before AwaitRoad it sees a level that is still
 * loading. TrackEndTest starts from a fully loaded level and plays it to a win or a loss. The
 * ContentValidation tests do without the fixture and feed the validator small level lists and
 * catalogues, then compare the problems it names.
 */
#include "tests/game/track/LevelFixture.h"

#include "engine/assets/ContentFailure.h"

#include <gtest/gtest.h>

namespace zaffle::test {
namespace {

// The first platform is centred on the start position and each next one begins where the last
// ended. With the start at 10, the platform of length 4 covers 8 to 12 and the one of length 6
// covers 12 to 18, which gives centres 10 and 15 and an edge at 18.
TEST_F(LevelTest, PlatformsAbutAlongZFromTheStartAnchorAndTheFinishFollowsTheLast) {
    struct Case {
        const char* name;
        std::vector<std::string> slots;
        std::vector<float> centres;
        float edge;
    };
    const std::string four = AddPlatformOfLength("Test/four", 4);
    const std::string six = AddPlatformOfLength("Test/six", 6);
    // Its only segment is inactive, so its length of 3 does not count. Placed between the other
    // two it sits at 12, and the next platform still covers 12 to 18.
    const std::string none = AddPlatform("Test/none", Json::parse(R"({"m_segments": [{"length": 3, "active": false}]})"));
    for (const Case& c : std::vector<Case>{{"four then six", {"Positive", "Negative"}, {10, 15}, 18},
                                           {"a platform of no length", {"Positive", "Empty", "Negative"}, {10, 12, 15}, 18}}) {
        SCOPED_TRACE(c.name);
        // Each kind has a single template, so the expected positions do not depend on which one a
        // slot draws.
        ZaffleLevelInfo& level = MakeLevel(c.slots, Platforms({four}, {six}, {none}),
                                           Json{{"m_startPositionCreatingPlatform", {0, 0, 10}}});
        int built = 0;
        // Subscribed before Initialize so that no call is missed; the count also shows that the
        // event comes once per level.
        level.EventPlatformPrefabsInited.Subscribe([&](ZaffleLevelInfo&) { ++built; });
        level.Initialize(nullptr);
        AwaitRoad(level);
        ASSERT_EQ(built, 1);
        ASSERT_EQ(level.Platforms().size(), c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i)
            EXPECT_FLOAT_EQ(level.Platforms()[i]->transform().position().z, c.centres[i]);
        EXPECT_FLOAT_EQ(level.RoadPositions().front().z, 0.0f) << "the spline's own position comes first";
        // The finish stands 2 beyond the far edge of the last platform, here at 20.
        EXPECT_FLOAT_EQ(level.m_finishPersonController->transform().position().z, c.edge + 2.0f);
        EXPECT_FLOAT_EQ(level.Slots().back().zEnd, c.edge);
        // Both cases share one container and engine, so this level is removed at once, before the
        // next one is made.
        engine::DestroyImmediate(&level.gameObject());
    }
}

TEST_F(LevelTest, EveryTemplateOfAKindIsUsedOnceBeforeAnyRepeats) {
    // Three different lengths, so a slot's span tells which template it got.
    const std::vector<std::string> three = {AddPlatformOfLength("Test/p4", 4), AddPlatformOfLength("Test/p5", 5),
                                            AddPlatformOfLength("Test/p6", 6)};
    ZaffleLevelInfo& level = MakeLevel({"Positive", "Positive", "Positive", "Positive"}, Platforms(three));
    level.Initialize(nullptr);
    AwaitRoad(level);
    ASSERT_EQ(level.Slots().size(), 4u);
    std::vector<float> lengths;
    for (const SlotSpan& s : level.Slots()) lengths.push_back(s.zEnd - s.zStart);
    // The order of the draw is not fixed, so the first three lengths are sorted before comparing.
    // A repeat among them, such as 4, 4, 6, would fail; the fourth slot may hold any of the three.
    std::vector<float> firstPass(lengths.begin(), lengths.begin() + 3);
    std::sort(firstPass.begin(), firstPass.end());
    EXPECT_EQ(firstPass, (std::vector<float>{4, 5, 6}));
    EXPECT_TRUE(lengths[3] == 4 || lengths[3] == 5 || lengths[3] == 6);
}

TEST_F(LevelTest, WithoutSlotsNothingIsPlacedAndTheStartWaitsForATouch) {
    ZaffleLevelInfo& level = MakeLevel({}, Platforms({}));
    int built = 0;
    level.EventPlatformPrefabsInited.Subscribe([&](ZaffleLevelInfo&) { ++built; });
    level.Initialize(nullptr);
    // Nothing is expected to happen, so there is no condition to wait for and a fixed number of
    // frames is run instead.
    world.engine.RunFrames(5);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(level.Platforms().empty());
    EnterSubLevelStart();
    EXPECT_TRUE(level.IsWaitingForTap());
    EXPECT_FALSE(level.IsRunActive());
}

TEST_F(LevelTest, ASlotOfAnUnknownKindStopsTheSetUp) {
    const std::string four = AddPlatformOfLength("Test/k4", 4);
    // The first slot is valid, so it is the second name that makes Initialize throw.
    ZaffleLevelInfo& level = MakeLevel({"Positive", "Sideways"}, Platforms({four}));
    EXPECT_THROW(level.Initialize(nullptr), std::out_of_range);
    // Frames run after the exception to show that no load already under way completes the road
    // later.
    world.engine.RunFrames(5);
    EXPECT_FALSE(level.IsRoadBuilt());
    EXPECT_EQ(level.Stick(), nullptr) << "the stick spawn comes after the road";
}

TEST_F(LevelTest, TheRunStartsAtSublevelStartOnceTheRoadIsBuilt) {
    const std::string four = AddPlatformOfLength("Test/s4", 4);
    ZaffleLevelInfo& level = MakeLevel({"Positive", "Positive"}, Platforms({four}));
    level.Initialize(nullptr);
    AwaitRoad(level);
    EnterSubLevelStart();
    EXPECT_TRUE(level.IsRunActive());
    EXPECT_FALSE(level.IsWaitingForTap());
    // The start point plus one point for each of the two platforms.
    EXPECT_EQ(level.m_trackSpline->Count(), 3);
    EXPECT_TRUE(level.Stick()->IsInputLive());
    world.engine.RunFrames(10);
    EXPECT_GT(level.Probe().StickZ(), 0.5f) << "the anchor follows the cursor";
}

// A tap in the frames before the platforms are placed (a quick player, the smart bot) starts
// the run once they are, on the whole track; it used to start on the start point alone, and
// the stick stood there for ever.
TEST_F(LevelTest, ATapBeforeTheRoadIsBuiltStartsTheRunOnceItIs) {
    const std::string four = AddPlatformOfLength("Test/q4", 4);
    ZaffleLevelInfo& level = MakeLevel({"Positive", "Positive"}, Platforms({four}));
    level.Initialize(nullptr);
    ASSERT_FALSE(level.IsRoadBuilt()) << "the platforms load on later frames";
    // The start arrives while the platforms are still loading, so the level waits for a tap
    // instead of running.
    EnterSubLevelStart();
    ASSERT_TRUE(level.IsWaitingForTap());
    engine::Input::Current().Tap({0.5f, 0.5f});  // read in the next frame's input phase, before the loads end
    // No second tap follows: the early one has to be remembered until the road is built.
    AwaitRoad(level);
    EXPECT_TRUE(level.IsRunActive());
    EXPECT_EQ(level.m_trackSpline->Count(), 3);
    world.engine.RunFrames(10);
    EXPECT_GT(level.Probe().StickZ(), 0.5f);
}

TEST_F(LevelTest, EquippingAnItemReplacesTheStick) {
    const std::string four = AddPlatformOfLength("Test/e4", 4);
    ZaffleLevelInfo& level = MakeLevel({"Positive"}, Platforms({four}));
    level.Initialize(nullptr);
    AwaitRoad(level);
    StickController* first = level.Stick();
    ASSERT_NE(first, nullptr);
    auto striped = std::make_shared<StickItem>();
    striped->SetId(std::string("stick_striped"));
    user->AddItem(striped, true, true);
    // Checked with no frame in between: equipping drops the old stick at once, while the new one
    // arrives only after some frames.
    EXPECT_EQ(level.Stick(), nullptr);
    world.engine.RunUntil([&] { return level.Stick() != nullptr; }, 10);
    ASSERT_NE(level.Stick(), nullptr);
    EXPECT_NE(level.Stick(), first);
    // The new stick must hang from the same spawn transform, not merely exist somewhere in the
    // scene.
    EXPECT_EQ(level.Stick()->transform().parent(), level.m_spawnStickTransform.Get());
}

// Starts each test with a road of two platforms, a stick and a finish person, all loaded, so that
// a run can go straight to its end.
class TrackEndTest : public LevelTest {
protected:
    ZaffleLevelInfo* level = nullptr;

    void SetUp() override {
        // The base set-up comes first, because MakeLevel needs the bound container.
        LevelTest::SetUp();
        const std::string four = AddPlatformOfLength("Test/t4", 4);
        level = &MakeLevel({"Positive", "Positive"}, Platforms({four}));
        level->Initialize(nullptr);
        AwaitRoad(*level);
        // The finish person is loaded apart from the road and the stick, so AwaitRoad does not
        // cover it, and the hand-over at the end needs it.
        world.engine.RunUntil([&] { return level->m_finishPersonController->CurrentPersonController() != nullptr; }, 10);
    }
    // A candy layer of exactly `size`, as if grown on the way.
    void GiveCandy(float size) {
        // The layer is made through the normal path from a berry. Its scale is set only once no
        // layer is pending, because until then the new layer may not be there to resize. The size
        // goes to x and z alone; the height stays 2.
        CottonController& cotton = *level->Stick()->GetCottonController();
        auto* object = engine::GameObject::Create("Berry");
        auto& berry = object->AddComponent<PositiveFilling>();
        cotton.CreateCotton(berry);
        world.AwaitLayers(cotton);
        cotton.CurrentCotton()->transform().SetLocalScale({size, 2.0f, size});
    }
    // Waits in two steps, since the run stops at the track's end and the result is reported later,
    // after the hand-over. The first wait relies on the run being active right after the start,
    // which holds because SetUp has already built the road.
    void RunToResult() {
        EnterSubLevelStart();
        world.engine.RunUntil([&] { return !level->IsRunActive(); }, 600);
        world.engine.RunUntil([&] { return completes + fails > 0; }, 240);
    }
};

TEST_F(TrackEndTest, ACandyExactlyAtTheWinSizeWins) {
    // The size is read from the controller itself, so the test stays exactly on the limit if the
    // content changes. Reaching the limit counts as a win; only a smaller candy loses.
    GiveCandy(level->Stick()->GetCottonController()->m_sizeCottonDefeat);
    RunToResult();
    EXPECT_EQ(trackFinished, (std::vector<bool>{true}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(level->IsWin());
    EXPECT_EQ(level->m_trackSpline->Count(), 0) << "the track's points are cleared at its end";
    varno::SessionArgs session;
    // The signal refers to this session, so what the level writes into it can be read back below.
    bus->Fire(varno::SessionArgsSignal{session});
    EXPECT_TRUE(session.IsWin);
    EXPECT_TRUE(session.GetWidgetArgs<varno::ResultTitleWidgetData>()->IsWin);
}

TEST_F(TrackEndTest, WithoutCandyTheRunFailsAfterTheHandOverAndStillPaysTheBase) {
    RunToResult();
    EXPECT_EQ(trackFinished, (std::vector<bool>{false}));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(level->Stick()->IsInputLive());
    // The stick is not destroyed at the end: it now hangs from the anchor of the finish person.
    EXPECT_EQ(level->Stick()->transform().parent(),
              level->m_finishPersonController->CurrentPersonController()->StickAnchor());

    varno::SessionArgs session;
    bus->Fire(varno::SessionArgsSignal{session});
    EXPECT_FALSE(session.IsWin);
    ASSERT_NE(session.GetWidgetArgs<varno::ResultTitleWidgetData>(), nullptr);
    EXPECT_FALSE(session.GetWidgetArgs<varno::ResultTitleWidgetData>()->IsWin);
    // A lost run without candy still earns 100 soft money.
    EXPECT_DOUBLE_EQ(session.GetWidgetArgs<varno::MoneyProfitData>()->SoftMoneyProfit, 100.0);
}

// ---- content checks ----------------------------------------------------------------------

TEST(ContentValidation, NamesEveryBrokenLevelAndSublevel) {
    // Not used by name below, but the validator also records failures in the running engine, so
    // one must exist.
    GameplayTestWorld world;
    varno::LevelsConfig levels;
    // One level without sublevels, one naming an id that exists nowhere, and one whose three
    // sublevels are two broken and one sound.
    levels.ReadValues(Json::parse(R"({"Levels": [
        {"level_id": "empty", "sublevel_ids": []},
        {"level_id": "ghost", "sublevel_ids": ["nowhere"]},
        {"level_id": "broken", "sublevel_ids": ["sideways", "lonely", "fine"]}]})"));
    // The two lists are matched by position: the first GUID belongs to "sideways", the second to
    // "lonely", the third to "fine".
    varno::LevelsConfigAddressable addressable;
    addressable.ReadValues(Json::parse(R"({
        "Levels": ["a1000000000000000000000000000001", "a1000000000000000000000000000002", "a1000000000000000000000000000003"],
        "LevelInfos": [{"Name": "sideways"}, {"Name": "lonely"}, {"Name": "fine"}]})"));
    // Passed straight to the validator and never set on the asset store. "sideways" has an unknown
    // slot kind, "lonely" has no persons, and "fine" must add no problem.
    auto catalog = engine::Catalog::FromJson(Json::parse(R"({"entries": [
        {"guid": "a1000000000000000000000000000001", "address": "Levels/sideways", "type": "ObjectTemplate",
         "template": "ZaffleSublevel", "values": {"m_numberPlatforms": ["Positive", "Diagonal"],
                                                  "m_personAssetReferences": ["b1000000000000000000000000000001"]}},
        {"guid": "a1000000000000000000000000000002", "address": "Levels/lonely", "type": "ObjectTemplate",
         "template": "ZaffleSublevel", "values": {"m_numberPlatforms": ["Empty"]}},
        {"guid": "a1000000000000000000000000000003", "address": "Levels/fine", "type": "ObjectTemplate",
         "template": "ZaffleSublevel", "values": {"m_numberPlatforms": ["Empty", "Positive", "Negative"],
                                                  "m_personAssetReferences": ["b1000000000000000000000000000001"]}}]})"));
    auto problems = ValidateGameplayContent(levels, addressable, catalog);
    // An ASSERT, as the lines below index the list. Problems come in the order of the levels and,
    // within a level, of its sublevels.
    ASSERT_EQ(problems.size(), 4u) << fmt::format("{}", fmt::join(problems, "\n"));
    EXPECT_NE(problems[0].find("Level 'empty' has no sublevels"), std::string::npos);
    EXPECT_NE(problems[1].find("unknown sublevel id 'nowhere'"), std::string::npos);
    EXPECT_NE(problems[2].find("'Levels/sideways'"), std::string::npos);
    // Slots count from 0, so "Diagonal", the second entry, is slot 1.
    EXPECT_NE(problems[2].find("slot 1"), std::string::npos);
    EXPECT_NE(problems[3].find("'Levels/lonely'"), std::string::npos);
    EXPECT_NE(problems[3].find("no persons"), std::string::npos);
}

// Values a sublevel can hold that leave the stick unable to finish, each named, and the run
// told it cannot play past them.
TEST(ContentValidation, CatchesValuesThatMakeALevelUnplayable) {
    // values is a piece of JSON put into an otherwise sound sublevel; problem is the text to
    // expect, or null when the values are valid.
    struct Case {
        const char* values;
        const char* problem;
    };
    // Values are quoted in the message as JSON, so a string keeps its quotes and an object loses
    // its spaces. The last case shows that a low speed such as 0.5 passes as long as it is above
    // 0.
    const Case cases[] = {
        {R"("m_speed": 0)", "m_speed is 0, not a speed above 0"},
        {R"("m_speed": -2.5)", "m_speed is -2.5, not a speed above 0"},
        {R"("m_speed": "fast")", "m_speed is \"fast\", not a speed above 0"},
        {R"("m_controlTypeEnum": "Wobbly")", "m_controlTypeEnum is \"Wobbly\", neither Sharp nor Smooth"},
        {R"("m_levelPlatforms": {"size": 4})", "m_levelPlatforms is {\"size\":4}, not the name of platform lists"},
        {R"("m_speed": 0.5, "m_controlTypeEnum": "Smooth")", nullptr},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so that First can only hold a failure from this case.
        GameplayTestWorld world;
        varno::LevelsConfig levels;
        levels.ReadValues(Json::parse(R"({"Levels": [{"level_id": "one", "sublevel_ids": ["one_1"]}]})"));
        varno::LevelsConfigAddressable addressable;
        addressable.ReadValues(Json::parse(
            R"({"Levels": ["a1000000000000000000000000000001"], "LevelInfos": [{"Name": "one_1"}]})"));
        // Doubled braces come out of fmt as single ones; the lone pair after the persons takes the
        // case's values.
        auto catalog = engine::Catalog::FromJson(Json::parse(fmt::format(
            R"({{"entries": [{{"guid": "a1000000000000000000000000000001", "address": "Levels/one_1",
                "type": "ObjectTemplate", "template": "ZaffleSublevel", "values": {{"m_numberPlatforms": ["Empty"],
                "m_personAssetReferences": ["b1000000000000000000000000000001"], {}}}}}]}})",
            c.values)));
        auto problems = ValidateGameplayContent(levels, addressable, catalog);
        // Read after the validator has run, since that is what records the failure the run is told
        // about.
        const auto& failure = world.engine.Get<engine::ContentFailure>().First();
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << fmt::format("{}", fmt::join(problems, "\n"));
            EXPECT_FALSE(failure);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.values << fmt::format("{}", fmt::join(problems, "\n"));
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        ASSERT_TRUE(failure) << c.values;
        EXPECT_NE(failure->find(c.problem), std::string::npos) << *failure;
    }
}

TEST(ContentValidation, TheShippedSublevelsAreSound) {
    GameplayTestWorld world;
    varno::LevelsConfig levels;
    varno::LevelsConfigAddressable addressable;
    // Each sublevel in the catalogue gets a level of its own, with its address as level id,
    // sublevel id and name. That way a sublevel is checked even if no shipped level lists it.
    Json levelList = Json::array();
    Json guids = Json::array(), infos = Json::array();
    for (const auto& entry : engine::AssetStore::Current().GetCatalog().Entries()) {
        if (entry.templateName != kSublevelTemplate) continue;
        levelList.push_back(Json{{"level_id", entry.address}, {"sublevel_ids", {entry.address}}});
        // Both lists grow in the same pass, which keeps each GUID at the position of its name.
        guids.push_back(entry.guid);
        infos.push_back(Json{{"Name", entry.address}});
    }
    // Without a minimum, an empty catalogue would pass the check below with nothing examined.
    ASSERT_GE(levelList.size(), 5u);
    levels.ReadValues(Json{{"Levels", levelList}});
    addressable.ReadValues(Json{{"Levels", guids}, {"LevelInfos", infos}});
    EXPECT_TRUE(ValidateGameplayContent(levels, addressable, engine::AssetStore::Current().GetCatalog()).empty());
}

}  // namespace
}  // namespace zaffle::test
