#pragma once

namespace engine {
class Engine;
} // namespace engine

// The one place the game's folders are put together, for the app, the tests and the benchmarks alike.
// A lower folder declares the hooks it needs of a higher one (the first scene's sound service, the
// store's prices in the economy table, the backend's events); the higher folder's objects are installed
// into them here, so no folder includes one above it.
namespace Registration {

// Installs every hook a lower folder calls into a higher one. Safe to call more than once; the test
// programs call it before their first test, RegisterGame calls it first.
void LinkFolders();

// Links the folders, then registers every folder's scenes, templates and start-up hooks, in the one order
// the game needs. Call once per engine, before its start-up hooks run.
void RegisterGame(engine::Engine& eng);

} // namespace Registration
