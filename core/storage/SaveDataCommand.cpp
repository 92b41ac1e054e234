/*
 * Runs one save through the storage and completes with its result. The storage comes from Inject
 * or the two-argument constructor, so one of them must come before Execute; otherwise the command
 * logs an error and completes with false.
 */
#include "core/storage/SaveDataCommand.h"

#include "core/storage/IPersistenceExtensions.h"

#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

namespace varno {

void SaveDataCommand::Inject(engine::DiContainer& container) { _storage = &container.Resolve<IStorage>(); }

void SaveDataCommand::Execute() {
    if (!_storage) {
        engine::Log::Error("{} has no storage: make it through SaveDataCommand::Factory", ToString());
        OnCompleted(false);
        return;
    }
    OnCompleted(_storage->Save(_data, GetDefaultSaveKey(_data)));
}

std::string SaveDataCommand::ToString() const { return fmt::format("SaveDataCommand({})", _data.ToString()); }

}  // namespace varno
