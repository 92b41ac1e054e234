#pragma once
// Sanitized builds only: once the OpenGL driver is up, every shared library loaded so far
// (the driver, its compiler, the display libraries it pulled in) is kept loaded until the
// process ends. The driver keeps some allocations for the life of the process on purpose;
// unloaded, its frames would read as "unknown module" in leak reports and could not be told
// apart from ours, while resident they can be suppressed by library name (see
// tests/sanitize/lsan.supp). Does nothing in other builds.
namespace varno::engine {

void KeepLoadedLibrariesResident();

}  // namespace varno::engine
