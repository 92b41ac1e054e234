// The shop in a headless run of the real program: opened from the menu, a stick bought and
// worn, and the next level played with it.
#include "E2ESupport.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

const std::string kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";

nlohmann::json StoredProfile(const e2e::DataDir& dir) {
    varno::engine::PreferenceStore store;
    EXPECT_TRUE(store.Open(dir.Prefs()));
    return nlohmann::json::parse(store.GetString(kUserKey));
}

bool Holds(const nlohmann::json& list, const std::string& id) {
    for (const auto& item : list)
        if (item.value("Id", std::string()) == id) return true;
    return false;
}

double Coins(const nlohmann::json& user) {
    for (const auto& item : user["Items"])
        if (item.value("Id", std::string()) == "Coins") return item["Value"].get<double>();
    return -1;
}

// From the menu into the shop, where the sticks album's random pick for coins is pressed.
constexpr const char* kToTheShopsRandomPick = R"(wait-panel CustomMenuPanel 30
wait 1
click CustomMenuPanel.m_shopButton
wait-panel CustomShopPanel 10
wait 0.5
click CustomShopPanel.m_coinsRandomButton
)";

std::string WriteScript(const e2e::DataDir& dir, const std::string& text) {
    const std::string path = dir.Path() + "/shop.script";
    std::ofstream(path) << text;
    return path;
}

TEST(Shop, AStickBoughtFromTheMenuIsWornAndTheNextLevelSpawnsIt) {
    e2e::DataDir dir;
    // The first stick of the sticks album after the default one costs 150 coins.
    const std::string script = WriteScript(dir, std::string(kToTheShopsRandomPick) + R"(wait 3
click CustomShopPanel.m_backButton
wait-panel CustomMenuPanel 10
wait 1
click CustomMenuPanel.m_startButton
wait-state SubLevelStartState 30
wait 1
quit
)");
    auto run = e2e::RunZaffle({"--headless", "--seed", "7", "--seconds", "120", "--data-dir", dir.Path(), "--debug",
                               "User.CoinsCount=250", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = dir.Log();
    const auto user = StoredProfile(dir);
    EXPECT_DOUBLE_EQ(Coins(user), 100.0) << user.dump(2);
    EXPECT_TRUE(Holds(user["Items"], "stick_classic")) << user.dump(2);
    EXPECT_TRUE(Holds(user["Items"], "stick_striped")) << user.dump(2);
    EXPECT_TRUE(Holds(user["EquippedItems"], "stick_striped")) << user.dump(2);
    EXPECT_FALSE(Holds(user["EquippedItems"], "stick_classic")) << user.dump(2);
    // The first level spawned the default stick; the one played after the purchase the new one.
    const auto before = log.find("spawns stick 'stick_classic'");
    const auto after = log.rfind("spawns stick 'stick_striped'");
    EXPECT_NE(before, std::string::npos) << log;
    ASSERT_NE(after, std::string::npos) << log;
    EXPECT_LT(before, after) << log;
}

TEST(Shop, TooFewCoinsShowTheNotificationAndChangeNothing) {
    e2e::DataDir dir;
    const std::string script = WriteScript(dir, std::string(kToTheShopsRandomPick) + R"(wait-panel NotificationPopupPanel 5
click CustomShopPanel.m_backButton
wait-panel CustomMenuPanel 10
quit
)");
    auto run = e2e::RunZaffle({"--headless", "--seed", "7", "--seconds", "60", "--data-dir", dir.Path(), "--debug",
                               "User.CoinsCount=100", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto user = StoredProfile(dir);
    EXPECT_DOUBLE_EQ(Coins(user), 100.0) << user.dump(2);
    EXPECT_FALSE(Holds(user["Items"], "stick_striped")) << user.dump(2);
    EXPECT_TRUE(Holds(user["EquippedItems"], "stick_classic")) << user.dump(2);
}

}  // namespace
