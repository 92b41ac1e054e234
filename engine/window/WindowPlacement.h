#pragma once
// Where the game's window was when the player last closed it, kept in the preference store
// ("window_geometry": "x y width height fullscreen"), so the next start opens it there.
#include "engine/window/DesktopWindow.h"

#include <optional>
#include <string_view>

namespace varno::engine {

inline constexpr std::string_view kWindowGeometryKey = "window_geometry";

// None when nothing usable is stored (a record that does not read is ignored).
std::optional<DesktopWindow::Geometry> LoadWindowGeometry();
void SaveWindowGeometry(const DesktopWindow::Geometry& geometry);

}  // namespace varno::engine
