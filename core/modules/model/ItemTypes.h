#pragma once
// The "$type" names of item classes. Every item class carries `FullName` and `ModuleName`
// constants and is registered once before a profile is read; the framework's currencies
// are registered by RegisterCoreItemTypes (a User does it when it is created), the game
// registers its skin items the same way:
//
//   RegisterItemType<StickItem>();   // "Content.ZaffleContent.Mono.Items.StickItem, <module>"
#include "core/modules/model/IItem.h"

#include "engine/json/JsonTypeRegistry.h"

#include <string>
#include <type_traits>

namespace varno {

template <typename T>
std::string ItemTypeName() {
    return engine::JsonTypeRegistry::TypeName(T::FullName, T::ModuleName);
}

template <typename T>
void RegisterItemType(engine::JsonTypeRegistry& registry = engine::JsonTypeRegistry::Global()) {
    static_assert(std::is_base_of_v<IItem, T>, "an item type implements IItem");
    registry.Register<T>(ItemTypeName<T>());
}

// CoinsCurrency and CrystalsCurrency; registering again does nothing.
void RegisterCoreItemTypes(engine::JsonTypeRegistry& registry = engine::JsonTypeRegistry::Global());

}  // namespace varno
