/*
 * Gives the shop's skin items a readable text form and registers their types for JSON loading.
 */
#include "game/stick/ShopItems.h"

#include "core/modules/model/ItemTypes.h"

namespace zaffle {

namespace {
// An item without an id gives empty text instead of failing.
std::string IdText(const varno::Item& item) { return item.Id().value_or(""); }
}  // namespace

std::string StickItem::ToString() const { return "[StickItem Id=" + IdText(*this) + "]"; }
std::string FillingItem::ToString() const { return "[PlatformItem Id=" + IdText(*this) + "]"; }
std::string PieceFillingItem::ToString() const { return "[PlatformItem Id=" + IdText(*this) + "]"; }

void RegisterSkinItemTypes() {
    auto& registry = varno::engine::JsonTypeRegistry::Global();
    // One type stands for all three, as they are registered together; a second call changes
    // nothing.
    if (registry.Contains(varno::ItemTypeName<StickItem>())) return;
    varno::RegisterItemType<StickItem>(registry);
    varno::RegisterItemType<FillingItem>(registry);
    varno::RegisterItemType<PieceFillingItem>(registry);
}

}  // namespace zaffle
