#pragma once
// Loads a data model's record from its key; completes within Execute. When no record is
// stored yet, the model's current (default) record is saved first and then read back, so
// a first start passes through exactly the same reading path as every later one, and
// JustCreate tells the two apart.
#include "core/commands/AbstractCommand.h"
#include "core/storage/IPersistence.h"
#include "core/storage/IStorage.h"
#include "core/storage/SaveDataCommand.h"

#include "engine/di/Factory.h"

#include <string>

namespace varno::engine {
class DiContainer;
}

namespace varno {

class LoadDataCommand : public AbstractCommand {
public:
    // Made with the data model; the container supplies the storage and the save factory.
    class Factory : public engine::PlaceholderFactory<LoadDataCommand, IPersistence&> {};

    explicit LoadDataCommand(IPersistence& data) : _data(data) {}
    LoadDataCommand(IPersistence& data, IStorage& storage, SaveDataCommand::Factory& saveDataFactory)
        : _storage(&storage), _data(data), _saveDataFactory(&saveDataFactory) {}

    void Inject(engine::DiContainer& container);
    void Execute() override;
    std::string ToString() const override;

private:
    void LoadRecord(const std::string& key, bool justCreated);

    IStorage* _storage = nullptr;
    IPersistence& _data;
    SaveDataCommand::Factory* _saveDataFactory = nullptr;
};

}  // namespace varno
