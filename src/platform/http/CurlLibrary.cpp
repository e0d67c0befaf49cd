/*
 * Loads libcurl at run time and fills a table of function pointers through which the transport
 * makes its calls. Open() builds a table that closes its library when destroyed, while Shared()
 * starts the library once and keeps that one table for the whole process. Both give null on
 * failure, so callers must check before using a function.
 */
#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"
#include "platform/SharedLibrary.h"

namespace platform {

namespace {

const LibraryNaming Naming{"Network", "network library"};

} // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const std::string& soname)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CurlLibrary> table(new CurlLibrary());
    table->handle = OpenSharedLibrary(soname, Naming);
    if (table->handle == nullptr) {
        return nullptr;
    }
    CurlLibrary& t = *table;
    void* const h = t.handle;
    // The chain stops at the first function not found. Returning null then destroys the table, and
    // its destructor closes the library.
    const bool found =
        FindLibraryFunction(h, soname, "curl_global_init", Naming, t.globalInit) &&
        FindLibraryFunction(h, soname, "curl_multi_init", Naming, t.multiInit) &&
        FindLibraryFunction(h, soname, "curl_multi_cleanup", Naming, t.multiCleanup) &&
        FindLibraryFunction(h, soname, "curl_multi_add_handle", Naming, t.multiAddHandle) &&
        FindLibraryFunction(h, soname, "curl_multi_remove_handle", Naming, t.multiRemoveHandle) &&
        FindLibraryFunction(h, soname, "curl_multi_perform", Naming, t.multiPerform) &&
        FindLibraryFunction(h, soname, "curl_multi_info_read", Naming, t.multiInfoRead) &&
        FindLibraryFunction(h, soname, "curl_easy_init", Naming, t.easyInit) &&
        FindLibraryFunction(h, soname, "curl_easy_cleanup", Naming, t.easyCleanup) &&
        FindLibraryFunction(h, soname, "curl_easy_setopt", Naming, t.easySetopt) &&
        FindLibraryFunction(h, soname, "curl_easy_getinfo", Naming, t.easyGetinfo) &&
        FindLibraryFunction(h, soname, "curl_easy_strerror", Naming, t.easyStrerror) &&
        FindLibraryFunction(h, soname, "curl_slist_append", Naming, t.slistAppend) &&
        FindLibraryFunction(h, soname, "curl_slist_free_all", Naming, t.slistFreeAll);
    if (!found) {
        return nullptr;
    }
    return table;
}

const CurlLibrary* CurlLibrary::Shared()
{
    // Opened and started once, by whichever thread asks first; never closed, as the library and the TLS
    // library under it keep state and exit handlers of their own.
    static const CurlLibrary* const shared = []() -> const CurlLibrary* {
        std::unique_ptr<CurlLibrary> opened = Open(Soname);
        // libcurl has to be initialised before its other functions are used. If that fails,
        // reset() closes the library and the check below logs a second warning.
        if (opened && opened->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            engine::Log::Warning("Network: the network library could not start");
            opened.reset();
        }
        if (!opened) {
            engine::Log::Warning("Network: the network library is not available; requests will fail");
        }
        // Giving up ownership means the destructor never runs for this table.
        return opened.release();
    }();
    return shared;
}

CurlLibrary::~CurlLibrary()
{
    // The handle is still null when Open() could not load the library.
    if (handle != nullptr) {
        dlclose(handle);
    }
}

} // namespace platform
