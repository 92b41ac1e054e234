#pragma once
// Data models: objects that own one plain record each and load and save it through the
// storage. `DataModel<>` is the common base (all data models are bound under it so that
// they can be listed together); `DataModel<T>` keeps a record of class T, a default one
// until a load replaces it.
//
// Every concrete data model carries its full class name as a constant and returns it from
// FullClassName(): it is the key its record is stored under.
//
//   class GameDataModel : public DataModel<GameData>, public IAutoBindDataModel {
//   public:
//       static constexpr std::string_view FullName = "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel";
//       std::string_view FullClassName() const override { return FullName; }
//   };
#include "core/storage/IPersistence.h"
#include "core/storage/InvalidCastError.h"
#include "core/storage/LoadDataCommand.h"
#include "core/storage/SaveDataCommand.h"

#include "engine/di/DiContainer.h"

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace varno {

template <typename T = void>
class DataModel;

struct AutoBindDataModelType;

// Throws InvalidCastError: `record` (which may be null) is not a `wanted`.
[[noreturn]] void ThrowInvalidRecord(const engine::IJsonSerializable* record, const std::type_info& wanted);

template <>
class DataModel<void> : public IPersistence {
public:
    DataModel() = default;
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;
    ~DataModel() override = default;

    // Takes the save and load command factories; subclasses that need more call this first.
    virtual void Inject(engine::DiContainer& container);

    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool justCreate) override { m_justCreate = justCreate; }

    // Makes a save command for this model, executes it (it finishes at once) and returns it.
    virtual std::shared_ptr<SaveDataCommand> Save();
    // Makes a load command, executes it and returns it.
    virtual std::shared_ptr<LoadDataCommand> Load();
    // A new load command for this model, not executed (the start-up sequence runs these).
    std::shared_ptr<LoadDataCommand> GetLoader();

    // See core/modules/model/BindData.h.
    template <typename TModel>
    static TModel& BindData(engine::DiContainer& container);
    static void BindData(engine::DiContainer& container, const AutoBindDataModelType& type);

protected:
    SaveDataCommand::Factory* _saveDataCommandFactory = nullptr;
    LoadDataCommand::Factory* _loadDataCommandFactory = nullptr;

private:
    bool m_justCreate = false;
};

template <typename T>
class DataModel : public DataModel<void> {
    static_assert(std::is_base_of_v<engine::IJsonSerializable, T>, "a data model's record is stored as JSON");
    static_assert(std::is_default_constructible_v<T>, "a data model's record has a parameterless constructor");

public:
    using Record = T;

    DataModel() : m_data(std::make_unique<T>()) {}

    // The record; always present, a default one until loaded.
    T& Data() { return *m_data; }
    const T& Data() const { return *m_data; }

    const engine::IJsonSerializable& Persistence() const override { return *m_data; }
    void SetPersistence(std::unique_ptr<engine::IJsonSerializable> record) override {
        m_data = CastRecord(std::move(record));
    }
    std::unique_ptr<engine::IJsonSerializable> CreatePersistence() const override { return std::make_unique<T>(); }

protected:
    // The record as T; throws InvalidCastError (naming both classes) for another class.
    std::unique_ptr<T> CastRecord(std::unique_ptr<engine::IJsonSerializable> record) const {
        auto* typed = dynamic_cast<T*>(record.get());
        if (!typed) ThrowInvalidRecord(record.get(), typeid(T));
        record.release();
        return std::unique_ptr<T>(typed);
    }

private:
    std::unique_ptr<T> m_data;
};

}  // namespace varno

#include "core/modules/model/BindData.h"
