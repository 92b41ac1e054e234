/*
 * Exercises the game core's configuration record without running a game. A default-constructed
 * record is checked first, then JSON text is parsed and passed to ReadValues, which writes over
 * the record in place, so what a test sees is defaults plus whatever earlier reads have set. The
 * last test turns single result screen items into text.
 */
#include "gamecore/main/GameCoreConfig.h"

#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace varno {
namespace {

using Type = GameCoreConfig::ResultScreenType;

TEST(GameCoreConfig, DefaultsAreTheGameCoresStandardLoop) {
    GameCoreConfig config;
    EXPECT_FALSE(config.UnloadLevelBeforeResult);
    EXPECT_TRUE(config.LevelPreLoads);
    EXPECT_TRUE(config.ShowMenu);
    EXPECT_FALSE(config.ShowLevelOnMenu);
    EXPECT_TRUE(config.ShowRateUs);
    EXPECT_TRUE(config.ShowResultScreen);
    EXPECT_EQ(config.Restarts, 0);
    EXPECT_FLOAT_EQ(config.RetryTimerSeconds(), 5.0f);
    EXPECT_TRUE(config.ShowLosePanelOnLose());
    EXPECT_TRUE(config.ResultScreenItems().empty());
    EXPECT_TRUE(config.Fields().empty());  // nothing of it is tuned remotely
}

TEST(GameCoreConfig, ReadsAuthoredValuesAndKeepsDefaultsForMissingOnes) {
    GameCoreConfig config;
    // Mixes the accepted forms on purpose: m_resultType is given by name in two items and as the
    // number 2, which reads as Module, in another. The key "unknown" is skipped without an error,
    // and LevelPreLoads, which is absent, stays true.
    config.ReadValues(engine::Json::parse(R"({
        "ShowMenu": false, "Restarts": 1, "m_retryTimerSeconds": 3.5, "unknown": 1,
        "m_resultScreenItems": [ { "m_resultType": "Result", "m_onDefeat": false },
                                 { "m_resultType": 2, "m_moduleName": "RateUsModule" },
                                 { "m_resultType": "UiPanel", "m_panelReference": "abc" } ] })"));
    EXPECT_FALSE(config.ShowMenu);
    EXPECT_TRUE(config.LevelPreLoads);
    EXPECT_EQ(config.Restarts, 1);
    EXPECT_FLOAT_EQ(config.RetryTimerSeconds(), 3.5f);
    ASSERT_EQ(config.ResultScreenItems().size(), 3u);
    const auto& result = config.ResultScreenItems()[0];
    EXPECT_EQ(result.m_resultType, Type::Result);
    EXPECT_FALSE(result.m_onDefeat);
    // m_onWin is missing from this item, so an item's own defaults hold field by field, just as
    // the record's do.
    EXPECT_TRUE(result.m_onWin);
    EXPECT_EQ(config.ResultScreenItems()[1].m_resultType, Type::Module);
    EXPECT_EQ(config.ResultScreenItems()[2].m_panelReference, "abc");

    // An enum name outside the known set is refused rather than read as Undefined.
    EXPECT_THROW(config.ReadValues(engine::Json::parse(R"({"m_resultScreenItems": [{"m_resultType": "Popup"}]})")),
                 std::invalid_argument);
    EXPECT_ANY_THROW(config.ReadValues(engine::Json::parse(R"({"Restarts": "two"})")));
}

// Read as every record is read: a null member keeps the value, a member of the wrong kind
// is an error that names it.
TEST(GameCoreConfig, NullMembersKeepTheirValueAndWrongKindsNameTheMember) {
    GameCoreConfig config;
    config.ReadValues(engine::Json::parse(R"({"ShowMenu": null, "Restarts": 2,
        "m_resultScreenItems": [{"m_resultType": "UiPanel", "m_panelReference": null, "m_onWin": null}]})"));
    EXPECT_TRUE(config.ShowMenu);
    EXPECT_EQ(config.Restarts, 2);
    ASSERT_EQ(config.ResultScreenItems().size(), 1u);
    EXPECT_FALSE(config.ResultScreenItems()[0].m_panelReference.has_value());
    EXPECT_TRUE(config.ResultScreenItems()[0].m_onWin);

    // Each text fails at a different depth: the first on a top-level member, the second on a
    // member inside an array item.
    for (const char* text : {R"({"Restarts": "two"})", R"({"m_resultScreenItems": [{"m_onWin": 3}]})"}) {
        SCOPED_TRACE(text);
        try {
            config.ReadValues(engine::Json::parse(text));
            ADD_FAILURE() << "read without an error";
        } catch (const engine::JsonError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.find("Restarts") != std::string::npos || message.find("m_onWin") != std::string::npos)
                << message;
        }
    }
    // The 2 comes from the first read in this test, so the failed read of "two" neither reset it
    // to 0 nor changed it.
    EXPECT_EQ(config.Restarts, 2) << "a member of the wrong kind leaves the value";
}

TEST(GameCoreConfig, ResultScreenItemTextNamesWhatItShows) {
    struct Case {
        GameCoreConfig::ResultScreenItem item;
        const char* text;
    };
    // Designated initializers must follow the order in which the item declares its fields, and
    // fields left out keep their defaults. The first case therefore shows an untouched item, whose
    // type prints as Undefined.
    const Case cases[] = {
        {{}, "[ResultScreenItem m_resultType=Undefined]"},
        {{.m_resultType = Type::Result}, "[ResultScreenItem m_resultType=Result]"},
        {{.m_resultType = Type::Module, .m_moduleName = "RateUsModule"},
         "[ResultScreenItem m_resultType=Module m_moduleName=RateUsModule]"},
        {{.m_resultType = Type::UiPanel, .m_panelReference = "3c1f"},
         "[ResultScreenItem m_resultType=UiPanel m_panelReference=3c1f]"},
        // The module name belongs to Module items only.
        {{.m_resultType = Type::Result, .m_moduleName = "Ignored"}, "[ResultScreenItem m_resultType=Result]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.item.ToString(), c.text);
}

}  // namespace
}  // namespace varno
