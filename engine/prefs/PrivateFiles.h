#pragma once
// The player's data folder and its files are the owner's alone: folders this creates are
// 0700 and files 0600. Folders that already exist (a home folder, /tmp) are left as they are.
#include <filesystem>
#include <system_error>

namespace varno::engine {

// Creates `path` and any missing parents (each 0700); false with `ec` set on failure.
bool CreatePrivateDirectories(const std::filesystem::path& path, std::error_code& ec);
// Creates an empty file (0600) unless one exists; files that exist are not touched.
bool CreatePrivateFile(const std::filesystem::path& path, std::error_code& ec);

}  // namespace varno::engine
