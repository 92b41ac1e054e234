#pragma once
// The window as a person at a desktop meets it: it opens where it was last closed (unless a
// size was asked for on the command line), wears the game's icon, and pauses when it loses
// focus - unless a bot or a script plays, which do not care where the focus is.
namespace varno::engine {
class DesktopWindow;
}

namespace zaffle::app {

struct Options;

// After the preference store is open.
void PrepareDesktopWindow(varno::engine::DesktopWindow& window, const Options& options);
// Before the window goes.
void RememberDesktopWindow(const varno::engine::DesktopWindow& window);

}  // namespace zaffle::app
