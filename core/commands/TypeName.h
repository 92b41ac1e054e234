#pragma once
// The class name of a run-time type without its namespaces ("LoadDataCommand",
// "ModuleWithArgs<SessionArgs>"): the text form our log lines give an object by default.
#include <string>
#include <typeinfo>

namespace varno {

std::string ShortTypeName(const std::type_info& type);

}  // namespace varno
