#include "engine/platform/LoadableModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace varno::engine {

std::string ProgramFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

void* LoadModuleEntry(std::string_view fileName, const char* entry, std::string& error) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        error = "the program's own folder is unknown";
        return nullptr;
    }
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    // Every symbol bound now: a module built against another program fails here, with the
    // missing name, rather than at some later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot load " + path;
        return nullptr;
    }
    void* symbol = dlsym(handle, entry);
    if (!symbol) {
        error = std::string(entry) + " is missing from " + path;
        return nullptr;
    }
    return symbol;
}

}  // namespace varno::engine
