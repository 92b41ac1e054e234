/*
 * Opens libcurl at run time and fills a table of function pointers from it. Get runs Load once, on
 * its first call, and keeps either the finished table or the error text for the rest of the
 * process. Load works in a fixed order: open the library, bind every entry, then initialise
 * libcurl through the bound pointers.
 */
#include "engine/web/CurlLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace varno::engine {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

// Fn is deduced from the table field, whose type comes from the curl header, so the cast always
// fits the field. A missing symbol throws, so no table with a null entry is returned.
template <typename Fn>
void Bind(void* handle, Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn) throw std::runtime_error(fmt::format("libcurl: {} is missing from {}", name, kSoname));
}

CurlLibrary Load() {
    // Never closed: libcurl's global state lives until the process ends.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once into a variable, because dlerror clears its message when called and can return
        // null.
        const char* reason = dlerror();
        throw std::runtime_error(fmt::format("libcurl cannot be loaded: {}", reason ? reason : kSoname));
    }
    CurlLibrary lib;
    Bind(handle, lib.global_init, "curl_global_init");
    Bind(handle, lib.easy_init, "curl_easy_init");
    Bind(handle, lib.easy_setopt, "curl_easy_setopt");
    Bind(handle, lib.easy_getinfo, "curl_easy_getinfo");
    Bind(handle, lib.easy_cleanup, "curl_easy_cleanup");
    Bind(handle, lib.easy_strerror, "curl_easy_strerror");
    Bind(handle, lib.slist_append, "curl_slist_append");
    Bind(handle, lib.slist_free_all, "curl_slist_free_all");
    Bind(handle, lib.multi_init, "curl_multi_init");
    Bind(handle, lib.multi_cleanup, "curl_multi_cleanup");
    Bind(handle, lib.multi_add_handle, "curl_multi_add_handle");
    Bind(handle, lib.multi_remove_handle, "curl_multi_remove_handle");
    Bind(handle, lib.multi_perform, "curl_multi_perform");
    Bind(handle, lib.multi_info_read, "curl_multi_info_read");
    Bind(handle, lib.multi_poll, "curl_multi_poll");
    Bind(handle, lib.multi_wakeup, "curl_multi_wakeup");
    // Must succeed before the table is handed out, as handles may only be created after it.
    if (const CURLcode code = lib.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        throw std::runtime_error(fmt::format("libcurl: {}", lib.easy_strerror(code)));
    return lib;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    struct Loaded {
        CurlLibrary lib;
        std::string error;
    };
    // The exception is caught and kept as text because one that escapes would leave the static
    // uninitialised, and the next call would load again.
    static const Loaded loaded = [] {
        Loaded result;
        try {
            result.lib = Load();
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        return result;
    }();
    if (!loaded.error.empty()) throw std::runtime_error(loaded.error);
    return loaded.lib;
}

}  // namespace varno::engine
