/*
 * Connects the shop to the container and to content. InstallBindings binds the data model and the
 * default items installer, while RegisterShopAssetTypes fills two global registries, one for
 * configuration assets and one for items. The registration has to run before content that names
 * these types is read.
 */
#include "shop/model/ShopInstaller.h"

#include "core/modules/model/BindData.h"
#include "core/modules/model/ItemTypes.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "shop/model/DefaultItemsInstaller.h"
#include "shop/model/NextAlbumItemConfig.h"
#include "shop/model/SampleShopItems.h"
#include "shop/model/ShopConfig.h"
#include "shop/model/ShopData.h"
#include "shop/model/ShopItemsConfig.h"
#include "shop/model/ShopModule.h"

namespace varno {

void ShopInstaller::InstallBindings(engine::DiContainer& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindData<ShopDataModel>(container);
    // The instance is created here and not by the container, so it is queued explicitly: Inject
    // must set the pointers that Initialize dereferences.
    auto defaults = std::make_shared<DefaultItemsInstaller>();
    container.BindInterfacesAndSelfTo<DefaultItemsInstaller>().FromInstance(defaults);
    container.QueueForInject(defaults);
}

void RegisterShopAssetTypes() {
    auto& factory = engine::ConfigAssetFactory::Global();
    factory.Register<ShopConfig>(ShopConfig::AssetTypeName);
    factory.Register<ShopItemsConfig>(ShopItemsConfig::AssetTypeName);
    factory.Register<AlbumItemsConfig>(AlbumItemsConfig::AssetTypeName);
    factory.Register<AlbumItemConfig>(AlbumItemConfig::AssetTypeName);
    factory.Register<OrderedNextAlbumItemConfig>(OrderedNextAlbumItemConfig::AssetTypeName);
    factory.Register<OrderedRandomNextAlbumItemConfig>(OrderedRandomNextAlbumItemConfig::AssetTypeName);
    factory.Register<SkinShopItemConfig>(SkinShopItemConfig::AssetTypeName);
    factory.Register<DecorShopItemConfig>(DecorShopItemConfig::AssetTypeName);
    factory.Register<ShopModule::Validator>(ShopModule::Validator::AssetTypeName);
    factory.Register<ShopInstaller>(ShopInstaller::AssetTypeName);
    auto& items = engine::JsonTypeRegistry::Global();
    // The registry is global and may already hold the types from an earlier call. One lookup
    // stands for both because they are registered together, so a type added to this block is
    // covered by the same check.
    if (!items.Contains(ItemTypeName<SkinShopItem>())) {
        RegisterItemType<SkinShopItem>(items);
        RegisterItemType<DecorShopItem>(items);
    }
}

}  // namespace varno
