/*
 * Loads libcurl at run time and binds its functions to pointers, so the library is looked for when
 * first asked for. Results are kept per file name for the life of the process, failures included.
 * A caller gets either null or a library that has every function bound and its global setup done.
 */
#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

// One entry per file name asked for, null when it could not be opened: each is tried and
// logged once, and a library once opened stays open (its handles outlive any one request).
std::map<std::string, std::unique_ptr<CurlLibrary>>& opened() {
    static std::map<std::string, std::unique_ptr<CurlLibrary>> libraries;
    return libraries;
}

}  // namespace

std::string CurlLibrary::fileName() { return Settings::getString("web.curl_library", kDefaultFile); }

// The setting is read on each call, so a changed name leads to another entry while the earlier
// library stays loaded.
const CurlLibrary* CurlLibrary::current() { return open(fileName()); }

const CurlLibrary* CurlLibrary::open(const std::string& file) {
    auto& all = opened();
    if (auto it = all.find(file); it != all.end()) return it->second.get();
    // Creates the entry as null before loading, so each early return below leaves a remembered
    // failure that later calls return without another try or log line.
    auto& entry = all[file];
    // RTLD_NOW resolves undefined functions during the load, so an unusable library fails here and
    // not in the middle of a request. RTLD_LOCAL keeps its symbols from resolving those of
    // libraries loaded later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::error("The web library " + file + " could not be loaded (" + (why ? why : "no reason given") +
                   "); web requests fail until it is installed");
        return nullptr;
    }
    std::unique_ptr<CurlLibrary> lib(new CurlLibrary(file));
    std::string missing;
    // Records only the first missing name, and the check after the last bind rejects the library
    // as a whole.
    auto bind = [&](auto& function, const char* name) {
        void* symbol = dlsym(handle, name);
        if (!symbol && missing.empty()) missing = name;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
    bind(lib->globalInit, "curl_global_init");
    bind(lib->easyInit, "curl_easy_init");
    bind(lib->easyCleanup, "curl_easy_cleanup");
    bind(lib->easySetopt, "curl_easy_setopt");
    bind(lib->easyGetinfo, "curl_easy_getinfo");
    bind(lib->easyStrerror, "curl_easy_strerror");
    bind(lib->slistAppend, "curl_slist_append");
    bind(lib->slistFreeAll, "curl_slist_free_all");
    bind(lib->url, "curl_url");
    bind(lib->urlSet, "curl_url_set");
    bind(lib->urlGet, "curl_url_get");
    bind(lib->urlCleanup, "curl_url_cleanup");
    bind(lib->freeString, "curl_free");
    bind(lib->multiInit, "curl_multi_init");
    bind(lib->multiCleanup, "curl_multi_cleanup");
    bind(lib->multiAddHandle, "curl_multi_add_handle");
    bind(lib->multiRemoveHandle, "curl_multi_remove_handle");
    bind(lib->multiPerform, "curl_multi_perform");
    bind(lib->multiInfoRead, "curl_multi_info_read");
    if (!missing.empty()) {
        Log::error("The web library " + file + " has no " + missing + " (not libcurl, or too old); web requests fail");
        dlclose(handle);
        return nullptr;
    }
    if (CURLcode code = lib->globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        Log::error("The web library " + file + " could not start (" + lib->easyStrerror(code) + "); web requests fail");
        return nullptr;
    }
    // Stored only after every step has passed; the map owns the object, and later insertions do
    // not move it.
    entry = std::move(lib);
    return entry.get();
}

}  // namespace engine
