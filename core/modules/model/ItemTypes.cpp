/*
 * Registers the two currency classes under their type names so that stored item lists can name
 * them.
 */
#include "core/modules/model/ItemTypes.h"

#include "core/modules/model/CoinsCurrency.h"
#include "core/modules/model/CrystalsCurrency.h"

namespace varno {

void RegisterCoreItemTypes(engine::JsonTypeRegistry& registry) {
    RegisterItemType<CoinsCurrency>(registry);
    RegisterItemType<CrystalsCurrency>(registry);
}

}  // namespace varno
