#pragma once
// A shop over a real profile: the module registry of the framework's tests, the storage
// over an in-memory preference store, the profile and the shop's data model, and shop
// configurations made in code.
#include "tests/core/modules/framework/ModulesFixture.h"
#include "tests/core/modules/model/ModelTestSupport.h"

#include "core/modules/model/User.h"
#include "core/storage/Storage.h"
#include "engine/prefs/PreferenceStore.h"
#include "shop/model/AbstractShopItemConfig.h"
#include "shop/model/ShopConfig.h"
#include "shop/model/ShopData.h"
#include "shop/model/ShopItemsConfig.h"
#include "shop/model/ShopModule.h"

#include <memory>
#include <string>
#include <vector>

namespace shop_test {

using model_test::TestFilling;
using model_test::TestStick;

using StickConfig = varno::ShopItemConfigOf<TestStick>;
using FillingConfig = varno::ShopItemConfigOf<TestFilling>;

template <typename T = StickConfig>
std::shared_ptr<T> Skin(const std::string& id, double price = 100, varno::ShopPriceType type = varno::ShopPriceType::Coins,
                        bool isDefault = false) {
    auto config = std::make_shared<T>();
    config->SetName(id);
    config->Price = price;
    config->PriceType = type;
    config->IsDefault = isDefault;
    return config;
}

inline std::shared_ptr<varno::ShopItemsConfig> Plain(std::vector<std::shared_ptr<varno::RewardConfig>> items) {
    auto tab = std::make_shared<varno::ShopItemsConfig>();
    tab->m_items = std::move(items);
    return tab;
}

struct Entry {
    std::shared_ptr<varno::AbstractShopItemConfig> item;
    int openIndex;
};

inline std::shared_ptr<varno::AlbumItemsConfig> Album(std::vector<Entry> entries) {
    auto album = std::make_shared<varno::AlbumItemsConfig>();
    for (auto& e : entries) {
        auto entry = std::make_shared<varno::AlbumItemConfig>();
        entry->m_shopItemConfig = e.item;
        entry->OpenIndex = e.openIndex;
        album->m_items.push_back(std::move(entry));
    }
    return album;
}

// The registry with a loaded profile, the shop's data model and a shop configuration bound.
class ShopFixture : public varno::testing::ModulesFixture {
protected:
    void SetUp() override {
        ModulesFixture::SetUp();
        model_test::RegisterTestItems();
        app.Bind<varno::IStorage>().FromInstance(storage);
        shopData = &varno::BindData<varno::ShopDataModel>(app);
        app.Bind<varno::ShopConfig>().FromInstance(config);
    }
    // Finishes the container and loads the records.
    void Start() {
        if (strategy) {
            config->m_nextAlbumItemConfig = strategy;
            config->Init(app);
        }
        Finish();
        user = &app.Resolve<varno::User>();
        model_test::Run(user->GetLoader());
        model_test::Run(shopData->GetLoader());
    }
    // The stored profile holds the text.
    bool Saved(std::string_view text) const { return store.GetString(varno::User::FullName).find(text) != std::string::npos; }

    varno::engine::PreferenceStore store;
    varno::Storage storage{store};
    varno::User* user = nullptr;
    varno::ShopDataModel* shopData = nullptr;
    std::shared_ptr<varno::ShopConfig> config = std::make_shared<varno::ShopConfig>();
    std::shared_ptr<varno::NextAlbumItemConfig> strategy;
};

}  // namespace shop_test
