/*
 * Round-trips the window geometry through one string of five integers, which loading reads in the
 * order saving wrote them.
 */
#include "engine/window/WindowPlacement.h"

#include "engine/prefs/Preferences.h"

#include <fmt/format.h>

#include <sstream>
#include <string>

namespace varno::engine {

std::optional<DesktopWindow::Geometry> LoadWindowGeometry() {
    if (!PlayerPrefs::HasKey(kWindowGeometryKey)) return std::nullopt;
    std::istringstream in(PlayerPrefs::GetString(kWindowGeometryKey));
    DesktopWindow::Geometry g;
    int fullScreen = 0;
    // Only the size must be positive, since x and y can be negative on multi-display desktops;
    // fewer than five numbers also yields nullopt.
    if (!(in >> g.x >> g.y >> g.width >> g.height >> fullScreen) || g.width <= 0 || g.height <= 0) return std::nullopt;
    g.fullScreen = fullScreen != 0;
    return g;
}

void SaveWindowGeometry(const DesktopWindow::Geometry& g) {
    PlayerPrefs::SetString(kWindowGeometryKey, fmt::format("{} {} {} {} {}", g.x, g.y, g.width, g.height, g.fullScreen ? 1 : 0));
}

}  // namespace varno::engine
