#include "core/storage/LoadDataCommand.h"

#include "core/storage/IPersistenceExtensions.h"

#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

namespace varno {

void LoadDataCommand::Inject(engine::DiContainer& container) {
    _storage = &container.Resolve<IStorage>();
    _saveDataFactory = &container.Resolve<SaveDataCommand::Factory>();
}

void LoadDataCommand::Execute() {
    if (!_storage || !_saveDataFactory) {
        engine::Log::Error("{} has no storage: make it through LoadDataCommand::Factory", ToString());
        OnCompleted(false);
        return;
    }
    std::string key = GetDefaultSaveKey(_data);
    if (_storage->HasProperty(key)) {
        LoadRecord(key, false);
        return;
    }
    // The save completes within its Execute; the handler still holds both commands, so a
    // factory that hands out a later-completing save is served correctly too.
    std::shared_ptr<SaveDataCommand> save = _saveDataFactory->Create(_data);
    auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
    *token = save->Completed.Subscribe([this, keep = KeepAlive(), save, token, key](ICommand&, bool result) {
        save->Completed.Unsubscribe(*token);  // also breaks the handler's hold on `save`
        if (result) LoadRecord(key, true);
        else OnCompleted(false);
    });
    save->Execute();
}

void LoadDataCommand::LoadRecord(const std::string& key, bool justCreated) {
    bool result = _storage->Load(_data, key);
    // A fresh record can change while it is read (the profile gains its coins item):
    // store the loaded form once more, so that from the first start on the store holds
    // what the player has, not the bare defaults.
    if (result && justCreated) _storage->Save(_data, key);
    _data.SetJustCreate(justCreated);
    OnCompleted(result);
}

std::string LoadDataCommand::ToString() const { return fmt::format("LoadDataCommand({})", _data.ToString()); }

}  // namespace varno
