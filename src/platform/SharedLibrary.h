#pragma once

#include <string>

namespace platform {

// How a library opened at run time is named in log lines: "Video" and "video library" give
// "Video: cannot open the video library libavcodec.so.59: ...".
struct LibraryNaming {
    std::string area;
    std::string kind;
};

// Opens `soname` with every symbol bound now, so a library that does not fit fails here rather than in the
// middle of its use; null (logged) when it cannot be opened. Any thread.
void* OpenSharedLibrary(const std::string& soname, const LibraryNaming& naming);
// The address of `name` in an open library; null (logged) when the library lacks it.
void* FindLibrarySymbol(void* handle, const std::string& soname, const char* name,
                        const LibraryNaming& naming);

// Looks `name` up in an open library into `function`; false (logged) when the library lacks it.
template <typename Function>
bool FindLibraryFunction(void* handle, const std::string& soname, const char* name,
                         const LibraryNaming& naming, Function& function)
{
    function = reinterpret_cast<Function>(FindLibrarySymbol(handle, soname, name, naming));
    return function != nullptr;
}

} // namespace platform
