#pragma once
// The strategies that choose the album item a random open grants next.
//
//   ordered:          the entry of group AlbumIndex; applying it moves AlbumIndex on
//   ordered random:   among the entries not owned and not free, one of the lowest group, at
//                     random; ownership alone records progress
//
// Content forms: { "$type": "OrderedNextAlbumItemConfig" }, { "$type": "OrderedRandomNextAlbumItemConfig" }
#include "core/remote-configs/RemoteConfig.h"
#include "engine/assets/ConfigAsset.h"

#include <memory>
#include <string_view>

namespace varno {

namespace engine {
class DiContainer;
}
namespace shop {
class DataModel;
}
class AlbumItemConfig;
class AlbumItemsConfig;
class User;

class NextAlbumItemConfig : public RemoteConfig, public engine::ConfigAsset {
public:
    // Resolves the services the strategy reads; the shop configuration queues it.
    virtual void Inject(engine::DiContainer& container) = 0;
    // The entry a random open grants next; none when the album has nothing left to offer.
    virtual std::shared_ptr<AlbumItemConfig> GetNextAlbumItem(const AlbumItemsConfig& albumConfig) = 0;
    // Records that the entry was granted by a free or video open.
    virtual void ApplyAlbumItem(const AlbumItemConfig& albumItemConfig) { (void)albumItemConfig; }
};

class OrderedNextAlbumItemConfig final : public NextAlbumItemConfig {
public:
    static constexpr std::string_view AssetTypeName = "OrderedNextAlbumItemConfig";

    void Inject(engine::DiContainer& container) override;
    std::shared_ptr<AlbumItemConfig> GetNextAlbumItem(const AlbumItemsConfig& albumConfig) override;
    void ApplyAlbumItem(const AlbumItemConfig& albumItemConfig) override;

private:
    User* m_user = nullptr;
    shop::DataModel* m_shopData = nullptr;
};

class OrderedRandomNextAlbumItemConfig final : public NextAlbumItemConfig {
public:
    static constexpr std::string_view AssetTypeName = "OrderedRandomNextAlbumItemConfig";

    void Inject(engine::DiContainer& container) override;
    std::shared_ptr<AlbumItemConfig> GetNextAlbumItem(const AlbumItemsConfig& albumConfig) override;

private:
    User* m_user = nullptr;
};

}  // namespace varno
