#pragma once
// The window tests' window: SDL's offscreen driver (Mesa's EGL, no display needed), no
// vsync, so tests run as fast as the machine allows.
#include "engine/window/DesktopWindow.h"

#include <string>

namespace varno::engine {

inline WindowOptions Offscreen(std::string title = "window test") {
    WindowOptions options;
    options.title = std::move(title);
    options.videoDriver = "offscreen";
    options.allowHeadlessDriver = true;
    options.vsync = false;
    return options;
}

}  // namespace varno::engine
