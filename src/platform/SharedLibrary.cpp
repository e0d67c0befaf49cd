#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace platform {

void* OpenSharedLibrary(const std::string& soname, const LibraryNaming& naming)
{
    // Kept mapped after its last dlclose: what its start-up code allocated stays reachable, and no thread
    // or exit handler it left behind points into unmapped code.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        const char* why = dlerror();
        engine::Log::Warning(naming.area + ": cannot open the " + naming.kind + " " + soname + ": " +
                             (why != nullptr ? why : "unknown error"));
    }
    return handle;
}

void* FindLibrarySymbol(void* handle, const std::string& soname, const char* name,
                        const LibraryNaming& naming)
{
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        engine::Log::Warning(naming.area + ": the " + naming.kind + " " + soname + " lacks " + name);
    }
    return symbol;
}

} // namespace platform
