#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, opened on the first web request instead of by the program loader: linked, it and
// its chain (TLS, Kerberos, LDAP, ssh, ...) were loaded and relocated on every start, though
// most starts send nothing. Only the web request classes of the engine include this header.
class CurlLibrary {
public:
    static constexpr const char* kDefaultFile = "libcurl.so.4";

    // The library named by the setting "web.curl_library" (libcurl.so.4 when unset), opened
    // and initialised on first use and kept for the process. Null when it cannot be opened or
    // lacks a function; that is logged once per file name.
    static const CurlLibrary* current();
    // The file name current() opens.
    static std::string fileName();

    const std::string& file() const { return file_; }

    // The functions the engine calls, named after curl's without the prefix (curl's headers
    // define type-checking macros under the real names).
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_free) freeString = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;

    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

private:
    explicit CurlLibrary(std::string file) : file_(std::move(file)) {}
    static const CurlLibrary* open(const std::string& file);
    std::string file_;
};

}  // namespace engine
