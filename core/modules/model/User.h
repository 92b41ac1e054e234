#pragma once
// The player profile: one instance in the application container. Game code reads and
// changes it directly and calls Save() when a change must last.
//
// Items are held by std::shared_ptr: the equipped list refers to owned objects while
// running, and listeners of the equip events may keep the items they are told about.
// Look-ups by class compare the exact run-time class (a subclass of CoinsCurrency is not
// CoinsCurrency); look-ups by identifier compare ordinally.
#include "core/modules/model/CoinsCurrency.h"
#include "core/modules/model/DataModel.h"
#include "core/modules/model/UserModel.h"

#include "engine/reactive/Event.h"
#include "engine/reactive/ReactiveProperty.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace varno {

class User : public DataModel<UserModel> {
public:
    static constexpr std::string_view FullName = "Modules.Core.Modules.Scripts.Model.User.User";

    // Makes sure the framework's item classes can be read (RegisterCoreItemTypes).
    User();

    std::string_view FullClassName() const override { return FullName; }

    engine::Event<std::shared_ptr<IItem>> EventItemEquiped;
    engine::Event<std::shared_ptr<IItem>> EventItemUnequiped;
    engine::Event<std::shared_ptr<IItem> /*previous*/, std::shared_ptr<IItem> /*current*/> EventEquipedItemChanged;

    // The amount of the profile's coins item (0 while there is none, before a load).
    double CoinsCount() const;
    void SetCoinsCount(double value);
    // Follows the coins item's amount once a record has been loaded; 0 before.
    engine::IReadOnlyReactiveProperty<double>& CoinsCountReactive() { return m_coinsCountReactive; }

    // Takes a loaded record: the profile then always owns a coins item, CoinsCountReactive
    // follows it and the bonus state is brought up to date.
    void SetPersistence(std::unique_ptr<engine::IJsonSerializable> record) override;

    // First item whose run-time class is exactly T, or none.
    template <typename T>
    std::shared_ptr<T> GetItem() const;
    // Every item of exactly class T, in list order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetItems() const;
    // First item with this identifier, of any class, or none.
    std::shared_ptr<IItem> GetItem(std::string_view itemId) const;
    // GetItem<T>(), or a new T with amount 0 added with AddItem(item, true, true).
    template <typename T>
    std::shared_ptr<T> GetOrCreateItem();

    // Adds `addItem`'s amount to the owned item with the same identifier (any class), or
    // appends `addItem` itself when there is none. Then, if `autoEquip` and the owned item
    // is equipable, equips it (unequipping its class's equipped item when `autoUnequip`).
    void AddItem(std::shared_ptr<IItem> addItem, bool autoEquip = true, bool autoUnequip = true);
    // Takes `addItem`'s amount from the first owned item of exactly class T with the same
    // identifier; no lower bound, and the item stays even at 0 or below. No such item:
    // nothing happens.
    template <typename T>
    void DecreaseItem(const T& addItem);

    // Whether an equipped item has the same identifier.
    bool IsEquippedItem(const IItem& item) const;
    // First equipped item whose run-time class is exactly `type`, or none.
    std::shared_ptr<IItem> GetEquippedItem(std::type_index type) const;
    template <typename T>
    std::shared_ptr<T> GetEquippedItem() const {
        return std::static_pointer_cast<T>(GetEquippedItem(typeid(T)));
    }
    // Blank or whitespace `itemId` does nothing; otherwise EquipItem(GetItem(itemId), ...).
    // Note the default: by identifier the same class is NOT unequipped first.
    void EquipItem(std::string_view itemId, bool unequipSameType = false);
    // Appends `item` to the equipped list (a second time if it is there already and
    // `unequipSameType` is false) and raises EventItemEquiped. With `unequipSameType`, the
    // equipped item of the same class is unequipped first and EventEquipedItemChanged
    // follows with it and `item`. No item: nothing happens.
    void EquipItem(std::shared_ptr<IItem> item, bool unequipSameType = true);
    // No item: nothing; otherwise UnequipItem(item's identifier).
    void UnequipItem(std::shared_ptr<IItem> item);
    // Removes every equipped item with this identifier, then raises EventItemUnequiped with
    // GetItem(itemId) (which may be none) when it has listeners.
    void UnequipItem(std::string_view itemId);

    // Counts an attempt at the current level index (starting at 1 on a new index) and saves.
    void IncAttemptsCount();

private:
    std::shared_ptr<IItem> FindById(const std::optional<std::string>& id) const;
    void UnequipById(const std::optional<std::string>& id);
    // The coins item, made when missing, with CoinsCountReactive following it.
    CoinsCurrency& FollowCoins();

    engine::ReactiveProperty<double> m_coinsCountReactive{0.0};
    engine::Subscription m_coinsSubscriber;
    const IItem* m_followedCoins = nullptr;
};

template <typename T>
std::shared_ptr<T> User::GetItem() const {
    for (const auto& item : Data().Items())
        if (item && typeid(*item) == typeid(T)) return std::static_pointer_cast<T>(item);
    return nullptr;
}

template <typename T>
std::vector<std::shared_ptr<T>> User::GetItems() const {
    std::vector<std::shared_ptr<T>> result;
    for (const auto& item : Data().Items())
        if (item && typeid(*item) == typeid(T)) result.push_back(std::static_pointer_cast<T>(item));
    return result;
}

template <typename T>
std::shared_ptr<T> User::GetOrCreateItem() {
    if (auto item = GetItem<T>()) return item;
    auto item = std::make_shared<T>();
    item->SetValue(0.0);
    AddItem(item, true, true);
    return item;
}

template <typename T>
void User::DecreaseItem(const T& addItem) {
    for (const auto& item : Data().Items()) {
        if (item && typeid(*item) == typeid(T) && item->Id() == addItem.Id()) {
            item->SetValue(item->Value() - addItem.Value());
            return;
        }
    }
}

}  // namespace varno
