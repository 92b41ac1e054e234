/*
 * Manages the player's items, equipped items and attempt count on top of the loaded record. Added
 * items merge by identifier, while equipping replaces by exact class. The coins amount is mirrored
 * into a reactive property through a single subscription, which SetPersistence drops and
 * FollowCoins makes again for the new record. Counting an attempt saves at once; the other changes
 * here wait for a call to Save.
 */
#include "core/modules/model/User.h"

#include "core/modules/model/ItemTypes.h"

#include <algorithm>
#include <cctype>

namespace varno {
namespace {
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

User::User() { RegisterCoreItemTypes(); }

double User::CoinsCount() const {
    auto coins = GetItem<CoinsCurrency>();
    return coins ? coins->Value() : 0.0;
}

void User::SetCoinsCount(double value) { FollowCoins().SetValue(value); }

void User::SetPersistence(std::unique_ptr<engine::IJsonSerializable> record) {
    auto typed = CastRecord(std::move(record));  // a wrong record fails before anything changes
    // The subscription and the raw pointer both refer to the old record's coins item, so they go
    // before that record does. A stale pointer could also equal the address of a newly allocated
    // item, and FollowCoins would then skip subscribing.
    m_coinsSubscriber.Dispose();
    m_followedCoins = nullptr;
    DataModel<UserModel>::SetPersistence(std::move(typed));
    FollowCoins();
    Data().AfterLoad();
}

CoinsCurrency& User::FollowCoins() {
    std::shared_ptr<CoinsCurrency> coins = GetOrCreateItem<CoinsCurrency>();
    if (m_followedCoins != coins.get()) {
        m_followedCoins = coins.get();
        // Delivers the current amount at once, then every change.
        m_coinsSubscriber = coins->ReactiveValue().Subscribe([this](double value) { m_coinsCountReactive.SetValue(value); });
    }
    return *coins;
}

std::shared_ptr<IItem> User::GetItem(std::string_view itemId) const {
    for (const auto& item : Data().Items())
        if (item && item->Id() && *item->Id() == itemId) return item;
    return nullptr;
}

// Here no identifier is a value like any other: an empty id matches the first item that has none,
// so AddItem merges two items without identifiers.
std::shared_ptr<IItem> User::FindById(const std::optional<std::string>& id) const {
    for (const auto& item : Data().Items())
        if (item && item->Id() == id) return item;
    return nullptr;
}

void User::AddItem(std::shared_ptr<IItem> addItem, bool autoEquip, bool autoUnequip) {
    if (!addItem) return;
    std::shared_ptr<IItem> owned = FindById(addItem->Id());
    if (owned) {
        // Owning 10 and adding 5 gives 15 on the owned object; the object passed in is not kept.
        owned->SetValue(owned->Value() + addItem->Value());
    } else {
        owned = addItem;
        Data().Items().push_back(owned);
    }
    if (autoEquip && owned->IsEquipable()) EquipItem(owned, autoUnequip);
}

bool User::IsEquippedItem(const IItem& item) const {
    const auto& equipped = Data().EquippedItems();
    return std::any_of(equipped.begin(), equipped.end(), [&](const auto& e) { return e && e->Id() == item.Id(); });
}

std::shared_ptr<IItem> User::GetEquippedItem(std::type_index type) const {
    for (const auto& item : Data().EquippedItems())
        if (item && std::type_index(typeid(*item)) == type) return item;
    return nullptr;
}

void User::EquipItem(std::string_view itemId, bool unequipSameType) {
    if (IsBlank(itemId)) return;
    EquipItem(GetItem(itemId), unequipSameType);
}

void User::EquipItem(std::shared_ptr<IItem> item, bool unequipSameType) {
    if (!item) return;
    std::shared_ptr<IItem> previous;
    if (unequipSameType) {
        // Holding the old item here keeps it alive for the change event. If the item is itself
        // equipped already, it is removed and appended again, so the list does not gain a second
        // entry.
        previous = GetEquippedItem(typeid(*item));
        if (previous) UnequipItem(previous);
    }
    Data().EquippedItems().push_back(item);
    EventItemEquiped.Invoke(item);
    if (previous) EventEquipedItemChanged.Invoke(previous, item);
}

void User::UnequipItem(std::shared_ptr<IItem> item) {
    if (!item) return;
    UnequipById(item->Id());
}

void User::UnequipItem(std::string_view itemId) { UnequipById(std::string(itemId)); }

void User::UnequipById(const std::optional<std::string>& id) {
    auto& equipped = Data().EquippedItems();
    // The id may be a reference into an item being erased; the shared pointer held by UnequipItem
    // keeps it valid until this call ends.
    std::erase_if(equipped, [&](const auto& e) { return e && e->Id() == id; });
    if (EventItemUnequiped.HasListeners()) EventItemUnequiped.Invoke(FindById(id));
}

void User::IncAttemptsCount() {
    UserModel& data = Data();
    int levelIndex = data.CurrentLevelIndex.Value();
    // With 2 attempts at index 4, another at 4 gives 3. One at index 5 gives 1, and going back to
    // 4 starts at 1 again, since a single level is remembered.
    if (data.AttemptsLevel == levelIndex) {
        ++data.AttemptsCount;
    } else {
        data.AttemptsLevel = levelIndex;
        data.AttemptsCount = 1;
    }
    Save();
}

}  // namespace varno
