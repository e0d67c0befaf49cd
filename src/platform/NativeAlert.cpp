/*
 * Shows one-button alerts through a replaceable global instance. Each alert is logged first, and a
 * message box follows only if the engine has an on-screen window, so headless runs never block
 * waiting for a press.
 */
#include "platform/NativeAlert.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"

namespace platform {

namespace {

// The function-local static is built on first use, so Get and Install work even during static
// initialization.
std::unique_ptr<NativeAlert>& Slot()
{
    static std::unique_ptr<NativeAlert> alert;
    return alert;
}

// True when the game draws into a desktop window (not headless, not offscreen).
bool HasOnScreenWindow()
{
    // Checked first because Current() is only asked for once an engine is known to exist.
    if (!engine::Engine::HasCurrent()) {
        return false;
    }
    auto* render = engine::Engine::Current().FindService<engine::RenderService>();
    return render != nullptr && render->window().IsOnScreen();
}

} // namespace

void NativeAlert::Show(const std::string& title, const std::string& message, const std::string& button)
{
    engine::Log::Info("Alert: " + title + (title.empty() ? "" : " | ") + message + " [" + button + "]");
    if (!HasOnScreenWindow()) {
        return;
    }
    SDL_MessageBoxButtonData buttons[1] = {};
    // Return and Escape both press the single button, so either key dismisses the box.
    buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[0].buttonid = 0;
    buttons[0].text = button.c_str();
    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = nullptr;
    data.title = title.c_str();
    data.message = message.c_str();
    data.numbuttons = 1;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        engine::Log::Warning(std::string("The alert could not be shown: ") + SDL_GetError());
    }
}

NativeAlert& NativeAlert::Get()
{
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<NativeAlert>();
    }
    return *slot;
}

// The caller owns the returned alert, which is null if none was installed or created yet.
// References from an earlier Get() stay valid only while that object is kept.
std::unique_ptr<NativeAlert> NativeAlert::Install(std::unique_ptr<NativeAlert> alert)
{
    auto previous = std::move(Slot());
    Slot() = std::move(alert);
    return previous;
}

} // namespace platform
