#pragma once
// UIPanels: the application's panel table, the provider the manager reads. It starts with
// the framework's own panels; the game adds a row per panel class before the manager is
// made (a game's subclass of a framework panel gets the same GUID as its base):
//
//   UIPanels::Panels["Content.ZaffleContent.Mono.CustomMenuPanel"] = menuGuid;
//   UIPanels::Register();
#include "core/ui/UIPanelsTable.h"

namespace varno {

struct UIPanels {
    static inline PanelGuidTable Panels = DefaultUIPanels();
    static constexpr const char* kProviderName = "UIPanels";

    // (Re)registers the current rows as the provider "UIPanels"; returns true.
    static bool Register() { return UIPanelsGuidProvider::Register(kProviderName, Panels); }
};

}  // namespace varno
