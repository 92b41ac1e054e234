/*
 * Checks how configuration classes expose members as remote fields, how text is written into those
 * members, and how live configurations are tracked in a registry. Each constructor hands Remote a
 * member together with a marker that carries the key and the parser; base constructors run first,
 * which fixes the field order. FindField reaches every marked field, while GetConfigJson and
 * SetJsonToConfig work only on those accessible from the object's own type. The sample classes
 * below cover a base, a derived type with private members and a type without fields.
 */
#include "core/remote-configs/RemoteBoolField.h"
#include "core/remote-configs/RemoteConfig.h"
#include "core/remote-configs/RemoteConfigRegistry.h"
#include "core/remote-configs/RemoteFloatField.h"
#include "core/remote-configs/RemoteIntField.h"
#include "core/remote-configs/RemoteJSONField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

using namespace varno;

namespace {

// Element type of the JSON list field. The equality operator lets whole vectors be compared in the
// expectations.
struct Multiplier {
    int level = 0;
    float value = 1.0f;
    friend bool operator==(const Multiplier&, const Multiplier&) = default;
};
// Generates the JSON conversions that RemoteJSONField needs for this type. Reading requires both
// keys, as a missing one makes the library throw.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Multiplier, level, value)

class BaseAdConfig : public RemoteConfig {
public:
    BaseAdConfig() {
        Remote(m_interstitialTimeout, RemoteFloatField("interstitial_timeout"));
        // NonPublic ties the field's reach to the declaring class: a plain BaseAdConfig lists
        // ads_retries, whereas a GameAdConfig neither lists it nor lets SetJsonToConfig change it.
        Remote(m_retries, RemoteIntField("ads_retries"), RemoteFieldAccess::NonPublic);
    }
    float m_interstitialTimeout = 30.0f;
    int Retries() const { return m_retries; }

private:
    int m_retries = 3;
};

class GameAdConfig final : public BaseAdConfig {
public:
    GameAdConfig() {
        Remote(m_debugConsoleEnabled, RemoteBoolField("debug_console_enabled"));
        // Also NonPublic, but declared by the final type itself, so it stays reachable there.
        Remote(m_multipliers, RemoteJSONField<std::vector<Multiplier>>("levels_multipliers_config_list"),
               RemoteFieldAccess::NonPublic);
    }
    bool m_debugConsoleEnabled = false;
    const std::vector<Multiplier>& Multipliers() const { return m_multipliers; }

private:
    std::vector<Multiplier> m_multipliers{{1, 2.0f}, {2, 0.5f}};
};

class PlainConfig final : public RemoteConfig {};

// Copies the keys into strings in listing order, so the result stays valid when a temporary
// configuration is passed in.
std::vector<std::string> Keys(const RemoteConfig& config) {
    std::vector<std::string> keys;
    for (const auto* field : config.Fields()) keys.push_back(field->Key());
    return keys;
}

}  // namespace

TEST(RemoteConfig, FieldsAreListedBaseClassFirstWithTheirMarkers) {
    GameAdConfig config;
    EXPECT_EQ(Keys(config), (std::vector<std::string>{"interstitial_timeout", "ads_retries", "debug_console_enabled",
                                                      "levels_multipliers_config_list"}));
    auto* timeout = config.FindField("interstitial_timeout");
    ASSERT_NE(timeout, nullptr);
    // Casting the marker's address yields null on a mismatch, so a wrong marker type fails the
    // expectation without throwing.
    EXPECT_NE(dynamic_cast<const RemoteFloatField*>(&timeout->Marker()), nullptr);
    EXPECT_EQ(config.FindField("missing"), nullptr);
    EXPECT_TRUE(Keys(PlainConfig{}).empty());
}

TEST(RemoteConfig, GetConfigJsonListsReachableFieldsWithCurrentValues) {
    GameAdConfig derived;
    // The base's private field is not reached from the derived type; the derived type's
    // own private field is.
    EXPECT_EQ(derived.GetConfigJson(),
              "interstitial_timeout - 30.0 \n"
              "debug_console_enabled - false \n"
              "levels_multipliers_config_list - [{\"level\":1,\"value\":2.0},{\"level\":2,\"value\":0.5}] \n");

    BaseAdConfig base;
    // 0.1f must print as "0.1". Widened to double first, it would show as 0.10000000149011612.
    base.m_interstitialTimeout = 0.1f;
    EXPECT_EQ(base.GetConfigJson(), "interstitial_timeout - 0.1 \nads_retries - 3 \n");
    EXPECT_EQ(PlainConfig{}.GetConfigJson(), "");
}

TEST(RemoteConfig, SetJsonToConfigParsesWithTheMarkerAndKeepsValueOnFailure) {
    GameAdConfig config;
    EXPECT_TRUE(config.SetJsonToConfig("interstitial_timeout", "45"));
    EXPECT_EQ(config.m_interstitialTimeout, 45.0f);
    // A failed parse must leave the earlier 45 in place, so a bad remote value cannot wipe out a
    // good one.
    EXPECT_FALSE(config.SetJsonToConfig("interstitial_timeout", "soon"));
    EXPECT_EQ(config.m_interstitialTimeout, 45.0f);

    EXPECT_TRUE(config.SetJsonToConfig("debug_console_enabled", "TRUE"));
    EXPECT_TRUE(config.m_debugConsoleEnabled);

    EXPECT_TRUE(config.SetJsonToConfig("levels_multipliers_config_list", R"([{"level": 5, "value": 3}])"));
    EXPECT_EQ(config.Multipliers(), (std::vector<Multiplier>{{5, 3.0f}}));
    // Blank text is a failure, not an empty list; the single element set just before has to
    // survive.
    EXPECT_FALSE(config.SetJsonToConfig("levels_multipliers_config_list", "  "));
    EXPECT_EQ(config.Multipliers().size(), 1u);

    EXPECT_FALSE(config.SetJsonToConfig("no_such_key", "1"));
    // Out of the hand tools' reach on the derived type...
    EXPECT_FALSE(config.SetJsonToConfig("ads_retries", "9"));
    EXPECT_EQ(config.Retries(), 3);
    // ...but the start-up mapping reaches every marked field.
    EXPECT_TRUE(config.FindField("ads_retries")->TrySetFromText("9"));
    EXPECT_EQ(config.Retries(), 9);
}

TEST(RemoteConfig, BindingsSetAndReadTypedValuesAndJsonRoundTrips) {
    GameAdConfig config;
    auto* timeout = config.FindField("interstitial_timeout");
    // std::any matches on the exact type, so the value must be boxed as float (12.5f) to be taken.
    EXPECT_TRUE(timeout->TrySetValue(std::any(12.5f)));
    EXPECT_EQ(config.m_interstitialTimeout, 12.5f);
    EXPECT_FALSE(timeout->TrySetValue(std::any(12.5)));  // a double is not the field's type
    EXPECT_EQ(std::any_cast<float>(timeout->Value()), 12.5f);

    // The JSON text of a value parses back through its own marker (the last-good store
    // depends on it).
    for (auto* field : config.Fields()) {
        std::string json = field->ValueJson();
        EXPECT_TRUE(field->TrySetFromText(json)) << field->Key() << ": " << json;
        // Printing again after the parse shows that nothing was lost on the way, for instance
        // through rounding of the 12.5 set above.
        EXPECT_EQ(field->ValueJson(), json);
    }
}

TEST(RemoteConfigRegistry, KnowsEveryLiveInstanceInConstructionOrder) {
    // Other configurations may be alive in this process, so the counts are compared with this
    // starting value and not with zero.
    const auto before = RemoteConfigRegistry::Count();
    {
        GameAdConfig first;
        auto second = std::make_unique<PlainConfig>();
        EXPECT_EQ(RemoteConfigRegistry::Count(), before + 2);
        auto all = RemoteConfigRegistry::All();
        // Registration order puts the two new instances at the end of the list: the older one
        // second to last, the newer one last.
        EXPECT_EQ(all[all.size() - 2], &first);
        EXPECT_EQ(all.back(), second.get());

        // Removing the newest entry must leave the older one in place, now at the back.
        second.reset();
        EXPECT_EQ(RemoteConfigRegistry::Count(), before + 1);
        EXPECT_EQ(RemoteConfigRegistry::All().back(), &first);
    }
    EXPECT_EQ(RemoteConfigRegistry::Count(), before);
}

// A configuration cached in a static that exists before any configuration does (as the
// built-in resources' cache does) leaves the registry during static destruction, after the
// registry's own statics; the sanitizer build reads freed memory here unless the registry's
// list outlives everything.
std::unique_ptr<RemoteConfig> g_heldUntilExit;

TEST(RemoteConfigRegistry, AnInstanceHeldInAStaticLeavesSafelyAtExit) {
    // The expectation below only confirms registration. The part that matters runs after main
    // returns, when the pointer destroys its configuration and that has to leave the registry.
    g_heldUntilExit = std::make_unique<PlainConfig>();
    EXPECT_EQ(RemoteConfigRegistry::All().back(), g_heldUntilExit.get());
}
