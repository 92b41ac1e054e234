#pragma once
// The key rule of stored records.
#include "core/storage/IPersistence.h"

#include <string>

namespace varno {

// The key a data model is stored under: the full class name of the model object itself
// (not of its record), e.g. "Modules.Core.Modules.Scripts.Model.User.User".
std::string GetDefaultSaveKey(const IPersistence& persistence);

}  // namespace varno
