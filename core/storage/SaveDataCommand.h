#pragma once
// Stores a data model's record under its key; completes within Execute, with false only
// when the storage refuses to replace a record that was never read (see Storage).
#include "core/commands/AbstractCommand.h"
#include "core/storage/IPersistence.h"
#include "core/storage/IStorage.h"

#include "engine/di/Factory.h"

namespace varno::engine {
class DiContainer;
}

namespace varno {

class SaveDataCommand : public AbstractCommand {
public:
    // Made with the data model; the container supplies the storage.
    class Factory : public engine::PlaceholderFactory<SaveDataCommand, IPersistence&> {};

    explicit SaveDataCommand(IPersistence& data) : _data(data) {}
    SaveDataCommand(IPersistence& data, IStorage& storage) : _storage(&storage), _data(data) {}

    void Inject(engine::DiContainer& container);
    void Execute() override;
    std::string ToString() const override;

private:
    IStorage* _storage = nullptr;
    IPersistence& _data;
};

}  // namespace varno
