/*
 * Links a data model to the storage commands. Injection hands the model two factories; from then
 * on each save or load is a new command built around the model itself. Save and Load execute their
 * command before returning it, while GetLoader leaves that to the caller. Using any of them before
 * Inject throws a logic_error.
 */
#include "core/modules/model/DataModel.h"

#include "engine/debug/TypeName.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno {

void DataModel<void>::Inject(engine::DiContainer& container) {
    _saveDataCommandFactory = &container.Resolve<SaveDataCommand::Factory>();
    _loadDataCommandFactory = &container.Resolve<LoadDataCommand::Factory>();
}

namespace {
template <typename TFactory>
TFactory& Required(TFactory* factory, const DataModel<>& model) {
    // A model used before the container injected it is a wiring mistake, not a data fault.
    if (!factory) throw std::logic_error(fmt::format("{} was not injected: bind it with BindData", model.ToString()));
    return *factory;
}
}  // namespace

std::shared_ptr<SaveDataCommand> DataModel<void>::Save() {
    auto command = Required(_saveDataCommandFactory, *this).Create(*this);
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel<void>::Load() {
    auto command = GetLoader();
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel<void>::GetLoader() {
    return Required(_loadDataCommandFactory, *this).Create(*this);
}

void DataModel<void>::BindData(engine::DiContainer& container, const AutoBindDataModelType& type) {
    ::varno::BindData(container, type);
}

// The concrete class is already fixed inside the stored lambda, which is how a class known only at
// run time still reaches the templated BindData.
void BindData(engine::DiContainer& container, const AutoBindDataModelType& type) { type.bind(container); }

// The null test must come first, because typeid on a dereferenced null pointer throws bad_typeid
// instead of this error.
void ThrowInvalidRecord(const engine::IJsonSerializable* record, const std::type_info& wanted) {
    throw InvalidCastError(fmt::format("Unable to store a record of type '{}' where '{}' is kept",
                                       record ? engine::TypeNameOf(typeid(*record)) : std::string("null"),
                                       engine::TypeNameOf(wanted)));
}

}  // namespace varno
