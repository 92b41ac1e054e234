#pragma once
// A level's services for the debug options: a profile over an in-memory preference store,
// a level order with its addressable table and catalogue entries, the fake ads, and
// recording analytics and level-result services.
#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/Storage.h"
#include "engine/assets/AssetStore.h"
#include "engine/console/DebugConsole.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/loading/LevelResourceLoader.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/states/StateRequests.h"
#include "tests/support/ads/FakeAds.h"
#include "tests/support/assets/TemplateEntry.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zaffle::test {

namespace engine = varno::engine;
using varno::testing::FakeAds;
using varno::testing::RecordingAnalytics;

class RecordingLevelResult final : public varno::ILevelResult {
public:
    int completes = 0, fails = 0, restarts = 0;
    void OnLevelComplete() override { ++completes; }
    void OnLevelRestart() override { ++restarts; }
    void OnLevelFail() override { ++fails; }
};

// A GUID per sublevel id, stable within a run.
inline std::string GuidOf(const std::string& id) { return fmt::format("{:032x}", std::hash<std::string>{}(id)); }

// The services one level's container gives its debug options.
struct LevelServices {
    engine::PreferenceStore prefs;
    varno::Storage storage{prefs};
    engine::DiContainer container;
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLevelResult> levelResult = std::make_shared<RecordingLevelResult>();
    std::shared_ptr<varno::GameCoreConfig> gameCore = std::make_shared<varno::GameCoreConfig>();
    std::shared_ptr<varno::LevelsConfig> levels = std::make_shared<varno::LevelsConfig>();
    std::shared_ptr<varno::LevelsConfigAddressable> table = std::make_shared<varno::LevelsConfigAddressable>();
    varno::User* user = nullptr;

    // Five levels "a".."e" of two sublevels each ("a_1", "a_2", ...), all in the table.
    LevelServices() {
        for (char c = 'a'; c <= 'e'; ++c) {
            std::string id(1, c);
            levels->Levels.push_back({id, true, {id + "_1", id + "_2"}});
            for (const auto& sub : levels->Levels.back().SubLevels) AddToTable(sub, GuidOf(sub));
        }
        gameCore->SetLevelsConfig(levels);
        gameCore->SetLevelsConfigAddressable(table);
        container.Bind<varno::IStorage>().FromInstance(storage);
        container.BindFactory<varno::SaveDataCommand, varno::SaveDataCommand::Factory>();
        container.BindFactory<varno::LoadDataCommand, varno::LoadDataCommand::Factory>();
        user = &varno::BindData<varno::User>(container);
        container.Bind<varno::IAds>().FromInstance(std::static_pointer_cast<varno::IAds>(ads));
        container.Bind<varno::IAnalytics>().FromInstance(std::static_pointer_cast<varno::IAnalytics>(analytics));
        container.Bind<varno::ILevelResult>().FromInstance(std::static_pointer_cast<varno::ILevelResult>(levelResult));
        container.Bind<varno::GameCoreConfig>().FromInstance(gameCore);
        container.BindFactory<varno::LevelResourceLoader, varno::LevelResourceLoader::Factory>();
        container.FinishInstalling();
        user->Load();
    }

    void AddToTable(const std::string& id, const std::string& guid) {
        table->Levels.emplace_back(guid);
        table->LevelInfos.push_back({id, true});
    }
};

// Puts an entry for each GUID in the current engine's catalogue (templates need no file).
inline void Catalogue(const std::vector<std::string>& guids) {
    engine::Catalog catalog;
    for (const auto& guid : guids)
        EXPECT_TRUE(catalog.Add(varno::testing::TemplateEntry(guid, "level_" + guid, "Level"))) << guid;
    auto& store = engine::AssetStore::Current();
    store.SetCatalog(std::move(catalog), store.ContentRoot());
}

}  // namespace zaffle::test
