/*
 * Looks up the module's entry point at run time and has it make the window object.
 */
#include "apps/zaffle/DesktopFront.h"

#include "engine/platform/LoadableModule.h"

namespace zaffle::app {

std::unique_ptr<IDesktopFront> OpenDesktopFront(const DesktopRequest& request, std::string& error) {
    std::string loadError;
    auto* entry = reinterpret_cast<OpenDesktopFrontEntry>(
        varno::engine::LoadModuleEntry(kDesktopFrontModule, kOpenDesktopFrontEntry, loadError));
    if (!entry) {
        error = "the window libraries cannot be loaded: " + loadError;
        return nullptr;
    }
    // The entry returns a raw pointer, owned from here; null stays null.
    return std::unique_ptr<IDesktopFront>(entry(request, error));
}

}  // namespace zaffle::app
