#pragma once
// One registry record: the parts of a registered module.
namespace varno {

class Module;
class ModuleViewBase;
class DependedUiBase;

struct Container {
    static constexpr const char* FullName = "Varno.Core.Modules.Container";

    ::varno::Module* Module = nullptr;
    ::varno::ModuleViewBase* View = nullptr;
    ::varno::DependedUiBase* Ui = nullptr;
};

}  // namespace varno
