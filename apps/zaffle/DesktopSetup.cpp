/*
 * Applies the options to an already opened window before the run, and stores its geometry at the
 * end for a later run to restore.
 */
#include "apps/zaffle/DesktopSetup.h"

#include "apps/zaffle/Options.h"
#include "engine/window/DesktopWindow.h"
#include "engine/window/WindowPlacement.h"
#include "game/art/GameArt.h"

namespace zaffle::app {

void PrepareDesktopWindow(varno::engine::DesktopWindow& window, const Options& options) {
    const Options defaults;
    // A size counts as asked for only when it differs from the defaults, so giving the default
    // size explicitly still restores the last place.
    const bool sizeAsked = options.windowWidth != defaults.windowWidth || options.windowHeight != defaults.windowHeight;
    if (!sizeAsked)
        if (auto placed = varno::engine::LoadWindowGeometry()) window.SetGeometry(*placed);
    constexpr int kIconSize = 64;
    const auto icon = zaffle::PaintGameIcon(kIconSize);
    window.SetIcon(icon->width(), icon->height(), icon->pixels());
    window.SetPauseOnFocusLoss(!options.bot && options.script.empty());
}

void RememberDesktopWindow(const varno::engine::DesktopWindow& window) {
    varno::engine::SaveWindowGeometry(window.geometry());
}

}  // namespace zaffle::app
