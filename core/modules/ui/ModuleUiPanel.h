#pragma once
// Panel data and panels of module interfaces: the data carries the module (and its show
// arguments) to the panel, so the panel talks to its module without looking it up.
//
//   ModuleUiPanelData<>           the base: ModuleBase
//   ModuleUiPanelData<TModule>    Module
//   ModuleWithArgsUiPanelData<TModule, TModuleArgs>   Args, the module's show arguments
#include "core/modules/framework/Module.h"
#include "core/ui/UiPanel.h"
#include "core/ui/UIPanelData.h"

#include <memory>

namespace varno {

template <typename TModule = void>
class ModuleUiPanelData;

template <>
class ModuleUiPanelData<void> : public UIPanelData {
public:
    explicit ModuleUiPanelData(Module* moduleBase = nullptr) : ModuleBase(moduleBase) {}
    Module* ModuleBase;
};

template <typename TModule>
class ModuleUiPanelData : public ModuleUiPanelData<void> {
public:
    explicit ModuleUiPanelData(TModule* module = nullptr) : ModuleUiPanelData<void>(module), Module(module) {}
    TModule* Module;
};

template <typename TModule, typename TModuleArgs>
class ModuleWithArgsUiPanelData : public ModuleUiPanelData<TModule> {
public:
    explicit ModuleWithArgsUiPanelData(TModule* module = nullptr) : ModuleUiPanelData<TModule>(module) {}
    std::shared_ptr<TModuleArgs> Args() const { return this->Module ? this->Module->Args() : nullptr; }
};

template <typename TUiPanelData, typename TModule>
class ModuleUiPanel : public UiPanel<TUiPanelData> {
public:
    TModule* Module() const {
        const auto& data = this->Data();
        return data ? data->Module : nullptr;
    }
};

template <typename TUiPanelData, typename TModule, typename TModuleArgs>
class UiPanelWithArgs : public ModuleUiPanel<TUiPanelData, TModule> {
public:
    std::shared_ptr<TModuleArgs> Args() const {
        const auto& data = this->Data();
        return data ? data->Args() : nullptr;
    }
};

}  // namespace varno
