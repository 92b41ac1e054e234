#pragma once
// The store of data-model records: one JSON text per key. Every operation is synchronous
// and answers within the call.
#include "core/storage/IPersistence.h"

#include <string_view>

namespace varno {

class IStorage {
public:
    virtual ~IStorage() = default;

    // Whether a record is stored under `propertyName` (a non-empty text).
    virtual bool HasProperty(std::string_view propertyName) = 0;
    // Reads the record under `keyName` into `loadingObject`; false (the object keeps its
    // record) when it cannot be read.
    virtual bool Load(IPersistence& loadingObject, std::string_view keyName) = 0;
    // Stores the record of `savingObject` under `keyName`. False when the storage refuses to
    // write because that would replace a record nobody has read (see Storage).
    virtual bool Save(const IPersistence& savingObject, std::string_view keyName) = 0;
};

}  // namespace varno
