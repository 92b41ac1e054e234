/*
 * Derives the storage key as an owned copy of the class name.
 */
#include "core/storage/IPersistenceExtensions.h"

namespace varno {

std::string GetDefaultSaveKey(const IPersistence& persistence) { return std::string(persistence.FullClassName()); }

}  // namespace varno
