#pragma once
// The first installer of the application context: the signal bus, the command factories,
// storage and the do-nothing analytics that services installed later replace or decorate.
//
// In order: the signal bus; MacroCommandsFactory creating through
// CustomMacroCommandsFactory over the SequenceCommand and ParallelCommand factories (both
// bound); IStorage to Storage (single); the ActionCommand factory; IAnalytics to
// VarnoAnalitycsDummy (cached); the AdsInitedSignal declaration with optional subscribers.
// IAds is the ads simulator until an ad service replaces it.
#include "engine/di/Installer.h"

namespace varno {

class CoreInstaller final : public engine::Installer {
public:
    void InstallBindings() override;
};

}  // namespace varno
