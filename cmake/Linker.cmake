# The linker: LLVM's lld where the compiler can drive it, else the system's default. A debug test program
# carries over 100 MB of debug sections; the default linker spends about four times the CPU of lld on
# each, and the build links some fifty programs. The programs themselves are the same either way.
option(TZ_LLD "Link with lld when the compiler can use it" ON)
if(TZ_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" TZ_HAVE_LLD)
    if(TZ_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    else()
        message(STATUS "lld not found: linking with the default linker")
    endif()
endif()
