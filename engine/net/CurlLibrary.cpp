/*
 * Loads libcurl at run time and fills a table of function pointers that callers use instead of
 * linked symbols. The first request for the table opens the library, binds each entry point and
 * runs curl's global initialisation; later requests get the same answer, a failure included, so a
 * failed load is not tried again.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

// Looks up one entry point; a name that is not found joins `missing`, separated by commas.
template <typename Fn>
bool Bind(void* lib, const char* name, Fn& slot, std::string& missing) {
    slot = reinterpret_cast<Fn>(::dlsym(lib, name));
    if (!slot) missing += missing.empty() ? name : std::string(", ") + name;
    return slot != nullptr;
}

const CurlLibrary* Open() {
    // RTLD_NOW resolves symbols here, so a broken library fails at loading and not at some later
    // call.
    void* lib = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = ::dlerror();
        Log::Error(std::string("net: web requests are off: cannot load ") + kSoname + ": " + (why ? why : "unknown"));
        return nullptr;
    }
    // Static, because the pointer returned below is used for the rest of the run.
    static CurlLibrary curl;
    std::string missing;
    bool ok = true;
    // `&=` does not short-circuit as `&&` would, so the log line can name every absent function at
    // once.
    ok &= Bind(lib, "curl_global_init", curl.global_init, missing);
    ok &= Bind(lib, "curl_multi_init", curl.multi_init, missing);
    ok &= Bind(lib, "curl_multi_cleanup", curl.multi_cleanup, missing);
    ok &= Bind(lib, "curl_multi_add_handle", curl.multi_add_handle, missing);
    ok &= Bind(lib, "curl_multi_remove_handle", curl.multi_remove_handle, missing);
    ok &= Bind(lib, "curl_multi_perform", curl.multi_perform, missing);
    ok &= Bind(lib, "curl_multi_info_read", curl.multi_info_read, missing);
    ok &= Bind(lib, "curl_easy_init", curl.easy_init, missing);
    ok &= Bind(lib, "curl_easy_cleanup", curl.easy_cleanup, missing);
    ok &= Bind(lib, "curl_easy_setopt", curl.easy_setopt, missing);
    ok &= Bind(lib, "curl_easy_getinfo", curl.easy_getinfo, missing);
    ok &= Bind(lib, "curl_easy_strerror", curl.easy_strerror, missing);
    ok &= Bind(lib, "curl_slist_append", curl.slist_append, missing);
    ok &= Bind(lib, "curl_slist_free_all", curl.slist_free_all, missing);
    if (!ok) {
        Log::Error(std::string("net: web requests are off: ") + kSoname + " lacks " + missing);
        return nullptr;
    }
    // Must come before any other curl call; running inside the initialiser in Get keeps it to one
    // thread.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error(std::string("net: web requests are off: ") + kSoname + " failed to initialise");
        return nullptr;
    }
    return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // A function-local static: opened once, even when two threads ask first at the same time.
    static const CurlLibrary* const curl = Open();
    return curl;
}

}  // namespace engine
