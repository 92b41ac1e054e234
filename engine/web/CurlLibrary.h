#pragma once
// libcurl, opened with the first web request instead of at start-up: it and the TLS, GSSAPI,
// LDAP and SSH libraries it links are about thirty shared libraries that a run without a
// request (every offline run) would load and relocate for nothing. The library is found by
// its fixed name, as the dynamic linker would find it at start.
#include <curl/curl.h>

namespace varno::engine {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;

    // Loaded and globally initialised on the first call (not thread-safe in libcurl: the
    // first call comes from the main thread, making the first worker). Throws
    // std::runtime_error saying why when libcurl cannot be loaded or initialised; later calls
    // throw the same.
    static const CurlLibrary& Get();
};

}  // namespace varno::engine
