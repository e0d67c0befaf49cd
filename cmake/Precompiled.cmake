# Precompiled headers: the standard library and the engine's most-included, seldom changed headers are
# parsed once per build instead of once per object; the test programs add the test framework. The
# libraries and the test programs reuse one precompiled file each (their flags differ only in
# definitions those headers never read), so a build holds two of them.
#
# A precompiled header is force-included into every object, so it would hide a header that forgets one
# of its includes. The asan and fuzz presets build without them, so such a header still fails to compile
# there (and CI builds asan every time). The release preset builds without them too: GCC 12 loses the
# system-header mark of the headers it reads from a precompiled file, so its optimiser's false positives
# inside the standard library's strings (-Warray-bounds, -Wstringop-overflow) would reach the build's
# output, and the optimised build is the one a newcomer's `scripts/run` makes.
option(TZ_PCH "Precompile the standard library, the test framework and the core engine headers" ON)

set(tz_pch_library_headers
    <algorithm> <array> <atomic> <cctype> <charconv> <chrono> <climits> <cmath> <condition_variable>
    <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque> <exception> <filesystem> <fstream>
    <functional> <initializer_list> <iterator> <limits> <map> <memory> <mutex> <optional> <set> <span>
    <sstream> <stdexcept> <string> <string_view> <system_error> <thread> <type_traits> <typeindex>
    <unordered_map> <utility> <variant> <vector>
    # Not the JSON library: a precompiled file holding it costs every object about a second to load,
    # more than the hundred objects that include it would save.
    # The scene core (objects, components, transforms, the engine's services, logging) and the
    # behaviours nearly every game object carries. None of them reaches SDL or Box2D.
    \"engine/base/Json.h\" \"engine/base/Log.h\" \"engine/scene/Engine.h\"
    \"engine/physics/Collider2D.h\" \"engine/physics/Rigidbody2D.h\" \"engine/toolkit/ToolkitSprite.h\"
    \"engine/tween/Tweens.h\" \"engine/ui/RectTransform.h\")
set(tz_pch_test_headers ${tz_pch_library_headers} <gmock/gmock.h> <gtest/gtest.h>)

# The libraries' precompiled header is made by a target of its own: GCC uses a precompiled header only
# where every definition it was made with is defined alike, and the engine (Box2D's) and the game (the
# time zone library's) each define their own, so the maker defines none and every library reuses it.
function(tz_precompile_library target)
    if(NOT TZ_PCH)
        return()
    endif()
    if(NOT TARGET tz_pch_library)
        file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/tz_pch_library.cpp
            CONTENT "// Compiles the libraries' precompiled header.\n")
        add_library(tz_pch_library OBJECT ${CMAKE_BINARY_DIR}/pch/tz_pch_library.cpp)
        tz_target_defaults(tz_pch_library)
        target_include_directories(tz_pch_library PRIVATE ${CMAKE_SOURCE_DIR})
        target_link_libraries(tz_pch_library PRIVATE nlohmann_json::nlohmann_json)
        target_precompile_headers(tz_pch_library PRIVATE ${tz_pch_library_headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM tz_pch_library)
endfunction()

# The test support library makes the precompiled header of the tests; each test program and benchmark
# reuses it.
function(tz_precompile_test target)
    if(NOT TZ_PCH)
        return()
    endif()
    if(target STREQUAL "tz_test_support")
        target_precompile_headers(tz_test_support PRIVATE ${tz_pch_test_headers})
    else()
        target_precompile_headers(${target} REUSE_FROM tz_test_support)
    endif()
endfunction()
