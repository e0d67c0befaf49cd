#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {

// Runs a callback handed in from elsewhere (a game handler of a service's event, a result callback). What it
// throws is logged as an error, "<what> failed: <message>", and stops nothing else: the caller goes on.
template <class Fn> void RunGuarded(std::string_view what, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

} // namespace engine
