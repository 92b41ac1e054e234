#pragma once
// Where authored content lives. The same rule serves the program, the tools and the tests:
//   1. the environment variable ZAFFLE_CONTENT_DIR when it is set and not empty;
//   2. otherwise ../../content, then ../../../content, from the executable's folder, the
//      first that exists (the program in build/apps or build/apps/zaffle finds the source
//      tree's content/ either way);
//   3. otherwise the source tree's content/ this library was built from (tests, tools run
//      from anywhere in a build tree).
#include <filesystem>
#include <optional>
#include <string>

namespace varno::engine {

inline constexpr const char* ContentDirVariable = "ZAFFLE_CONTENT_DIR";

// What the rule looks at; ContentDirectory() fills it from the running process (the
// executable's folder is ProgramFolder()).
struct ContentLookup {
    std::optional<std::string> environment;     // value of ZAFFLE_CONTENT_DIR, if set
    std::filesystem::path executableDirectory;  // empty when unknown
    std::filesystem::path sourceContentDirectory;
};

// The rule above, with no side effects.
std::filesystem::path ResolveContentDirectory(const ContentLookup& lookup);

// The content root of this process (looked for again whenever the variable changes: tests
// change it).
std::filesystem::path ContentDirectory();
// A path below the content root, e.g. ContentPath("catalog.json").
std::filesystem::path ContentPath(const std::filesystem::path& relative);

}  // namespace varno::engine
