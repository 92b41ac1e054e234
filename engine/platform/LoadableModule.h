#pragma once
// A shared library that ships beside the program and is loaded only when a run needs it, so
// what it links (a window system, OpenGL, a sound library) costs nothing in runs that never
// ask for it. The module is looked for in the folder of the running program itself
// (/proc/self/exe), never at a path from the command line or the environment.
#include <string>
#include <string_view>

namespace varno::engine {

// The folder the running program was started from (empty when the system does not tell):
// the one place that asks, for modules and for content alike.
std::string ProgramFolder();

// Loads `fileName` from ProgramFolder() (once; it stays loaded for the life of the process,
// since what it opened may hold process-wide state until exit) and returns its C entry
// point `entry`, or nullptr with the reason in `error`.
void* LoadModuleEntry(std::string_view fileName, const char* entry, std::string& error);

}  // namespace varno::engine
