#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

struct SDL_Window;

namespace engine {

// The place frames go: a resizable desktop window with SDL's accelerated renderer, an offscreen surface
// drawn by SDL's software renderer (headless runs, tests, screenshots), or nothing (null renderer).
// All three take the same draw calls, so the window and headless runs show the same picture.
class Window {
public:
    // Opens a desktop window (resizable); null with an error line when SDL cannot.
    static std::unique_ptr<Window> Open(const std::string& title, int width = 1280, int height = 720);
    // An offscreen target of a fixed size drawn by the software renderer; null with an error line on failure.
    static std::unique_ptr<Window> OpenHeadless(int width = 1280, int height = 720);
    // A target that draws nothing but keeps a size, for bounds and visibility only.
    static std::unique_ptr<Window> OpenNull(int width = 1280, int height = 720);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    RenderDevice& device() { return *target; }
    // Current size in pixels (follows window resizes).
    int Width() const { return target->Width(); }
    int Height() const { return target->Height(); }
    // True for a desktop window.
    bool IsOnScreen() const { return sdlWindow != nullptr; }
    // Changes the window title; no-op offscreen.
    void SetTitle(const std::string& title);

private:
    Window() = default;

    SDL_Window* sdlWindow = nullptr;
    std::unique_ptr<RenderDevice> target;
};

} // namespace engine
