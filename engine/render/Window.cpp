/*
 * Builds a window object around one of three render targets and undoes the steps already taken
 * when a later one fails. Only the desktop variant starts SDL's video subsystem and keeps a window
 * handle, and that handle later decides whether there is a title to set and anything to shut down.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             width, height, SDL_WINDOW_RESIZABLE);
    if (sdlWindow == nullptr) {
        // The error text is read before the clean-up calls, since a later SDL call may replace it.
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second attempt asks for the software renderer without vertical sync, so presenting is
    // not paced by the display in that case.
    if (sdlRenderer == nullptr) {
        Log::Warning(std::string("Window: no accelerated renderer, using software: ") + SDL_GetError());
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer == nullptr) {
        Log::Error(std::string("Window: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Window> window(new Window());
    window->sdlWindow = sdlWindow;
    window->target = RenderDevice::Wrap(sdlRenderer, nullptr);
    return window;
}

std::unique_ptr<Window> Window::OpenHeadless(int width, int height)
{
    // This format name stands for the byte order R, G, B, A in memory on both little-endian and
    // big-endian machines.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Window: cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(surface);
    if (sdlRenderer == nullptr) {
        Log::Error(std::string("Window: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->target = RenderDevice::Wrap(sdlRenderer, surface);
    return window;
}

std::unique_ptr<Window> Window::OpenNull(int width, int height)
{
    std::unique_ptr<Window> window(new Window());
    window->target = RenderDevice::CreateNull(width, height);
    return window;
}

Window::~Window()
{
    // The device wraps a renderer made for this window, so it has to go before the window does.
    // The quit call then balances the one successful start in Open; SDL counts these, so other
    // users of video are unaffected.
    target.reset();
    if (sdlWindow != nullptr) {
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::SetTitle(const std::string& title)
{
    if (sdlWindow != nullptr) {
        SDL_SetWindowTitle(sdlWindow, title.c_str());
    }
}

} // namespace engine
