#pragma once
// The storage of data-model records over the engine's preference store.
//
// Nothing the player had is lost silently:
//  - a stored text that cannot be read is copied aside (see UnreadableRecords.h) before
//    the load reports its error, so a later save of the defaults replaces only the
//    original key, never the only copy;
//  - a key that holds a record is overwritten only once this storage has seen that record
//    in this run: read it, kept it aside as unreadable, or written it itself. A save that
//    would replace a record nobody has read (a data model whose load never ran because an
//    earlier load of the start-up sequence failed) logs a warning and writes nothing.
//    Keys that hold no record are always written.
//
// The store is not flushed here: the preference facility flushes once per frame.
// Main thread only.
#include "core/storage/IStorage.h"

#include "engine/prefs/PreferenceStore.h"

#include <set>
#include <string>
#include <string_view>

namespace varno {

class Storage final : public IStorage {
public:
    // Over the running engine's preference store (looked up at each operation, so the
    // store the application opens or attaches later is the one used).
    Storage() = default;
    // Over `store`, which must outlive this storage.
    explicit Storage(engine::PreferenceStore& store) : m_store(&store) {}

    bool HasProperty(std::string_view propertyName) override;
    bool Load(IPersistence& loadingObject, std::string_view keyName) override;
    bool Save(const IPersistence& savingObject, std::string_view keyName) override;

    // Whether a save under `keyName` may write now: it holds no record, or this storage
    // has read, kept aside or written the record under it.
    bool MayOverwrite(std::string_view keyName);

private:
    engine::PreferenceStore& Store() const;
    bool ReadInto(IPersistence& loadingObject, std::string_view keyName, const std::string& text);

    engine::PreferenceStore* m_store = nullptr;
    std::set<std::string, std::less<>> m_seenKeys;
};

}  // namespace varno
