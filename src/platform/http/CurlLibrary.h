#pragma once

// The network library's header gives the types and the functions' types; the functions themselves are
// found at run time (see CurlLibrary).
#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform {

// The functions of the network library (libcurl) that the HTTP transport calls. The game does not load
// the library (nor the TLS, Kerberos, LDAP and SSH libraries it brings with it) when it starts: it is opened
// with dlopen and started when the first request is sent, so a session that sends none never has them in
// memory. Its handle is closed with the table.
class CurlLibrary {
public:
    // The library's soname: its interface has kept this number since version 7.16.
    static constexpr const char* Soname = "libcurl.so.4";

    // Opens the named library and finds every function; none when it cannot be opened or lacks a function
    // (logged, naming it). Does not start the library. Any thread.
    static std::unique_ptr<CurlLibrary> Open(const std::string& soname);
    // The library of Soname, opened and started on the first call and kept until the process ends; null
    // when it could not be opened or started (logged on that first call; later calls do not try again).
    static const CurlLibrary* Shared();

    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // The header makes curl_easy_setopt and curl_easy_getinfo type-checking macros, so the members are
    // named apart from the functions.
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;

private:
    CurlLibrary() = default;

    void* handle = nullptr;
};

} // namespace platform
