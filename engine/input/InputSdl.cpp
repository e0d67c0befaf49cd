// The desktop source of InputSystem: SDL mouse, touch, keyboard and window events.
#include <SDL.h>

#include <cmath>

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Converts window coordinates (origin top-left) to pixels with the origin bottom-left.
Vec2 ToPixels(Uint32 windowId, float x, float y)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // Without a window there is no size to scale or flip by, so the coordinates pass through
    // unchanged.
    if (window == nullptr) {
        return {x, y};
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    int pw = w;
    int ph = h;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // On a high-density display a window 800 units wide may have 1600 pixels, giving a scale of 2.
    // A zero size falls back to 1 instead of dividing by zero.
    float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    float px = std::floor(x * sx);
    float py = std::floor(y * sy);
    // With 1200 pixel rows, the top row 0 becomes 1199 and the bottom row 1199 becomes 0.
    return {px, static_cast<float>(ph - 1) - py};
}

// SDL gives finger positions as fractions of the window, so they are first scaled to window units
// and ToPixels does the rest. In a window 800 units and 1600 pixels wide, x = 0.5 becomes 400 and
// then 800.
Vec2 FingerToPixels(const SDL_TouchFingerEvent& f)
{
    SDL_Window* window = SDL_GetWindowFromID(f.windowID);
    if (window == nullptr) {
        return {f.x, f.y};
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return ToPixels(f.windowID, f.x * static_cast<float>(w), f.y * static_cast<float>(h));
}

InputEvent Touch(InputEventType type, Vec2 position)
{
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

} // namespace

// Translates one SDL event into queued InputEvents; the touch, tilt and keyboard state readers see
// does not change until the next pump applies them. Only the bookkeeping in primaryFinger and
// arrows changes at once, because the following SDL events are judged against it.
void InputSystem::HandleSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens report through the finger events; SDL's mouse copies of them are skipped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        Queue(Touch(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::TouchDown : InputEventType::TouchUp,
                    ToPixels(event.button.windowID, static_cast<float>(event.button.x),
                             static_cast<float>(event.button.y))));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        Queue(Touch(InputEventType::TouchMove,
                    ToPixels(event.motion.windowID, static_cast<float>(event.motion.x),
                             static_cast<float>(event.motion.y))));
        break;
    case SDL_FINGERDOWN:
        // The first finger down becomes the primary touch and later ones are ignored while it
        // stays down. A finger already resting on the screen is not promoted when the primary
        // lifts; a new press is needed.
        if (primaryFinger < 0) {
            primaryFinger = static_cast<long long>(event.tfinger.fingerId);
            Queue(Touch(InputEventType::TouchDown, FingerToPixels(event.tfinger)));
        }
        break;
    case SDL_FINGERMOTION:
        if (static_cast<long long>(event.tfinger.fingerId) == primaryFinger) {
            Queue(Touch(InputEventType::TouchMove, FingerToPixels(event.tfinger)));
        }
        break;
    case SDL_FINGERUP:
        if (static_cast<long long>(event.tfinger.fingerId) == primaryFinger) {
            // Clearing the id lets the next finger that goes down become the primary touch.
            primaryFinger = -1;
            Queue(Touch(InputEventType::TouchUp, FingerToPixels(event.tfinger)));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = event.type == SDL_KEYDOWN;
        SDL_Keycode key = event.key.keysym.sym;
        // These indexes follow the order of the arrows array that UpdateArrowTilt reads: left,
        // right, down, up.
        int arrow = key == SDLK_LEFT    ? 0
                    : key == SDLK_RIGHT ? 1
                    : key == SDLK_DOWN  ? 2
                    : key == SDLK_UP    ? 3
                                        : -1;
        if (arrow >= 0) {
            // Key repeat sends further down events for a held arrow; only a real change queues a
            // new tilt.
            if (arrows[arrow] != down) {
                arrows[arrow] = down;
                UpdateArrowTilt();
            }
            break;
        }
        // Releases and repeats stop here, so holding Escape gives a single Back. Backspace is the
        // exception: its repeats go on deleting while a keyboard is open.
        if (!down || event.key.repeat != 0) {
            if (down && key == SDLK_BACKSPACE && ActiveKeyboard()) {
                Queue(InputEvent{InputEventType::KeyboardDelete, {}, {}, {}, KeyboardStatus::Done});
            }
            break;
        }
        // Whether a keyboard is open is decided as the key arrives, not when the queued event is
        // applied.
        bool typing = ActiveKeyboard() != nullptr;
        if (key == SDLK_ESCAPE) {
            // Escape closes an open keyboard; otherwise it is the phone's back key.
            Queue(typing ? InputEvent{InputEventType::KeyboardClose, {}, {}, {}, KeyboardStatus::Cancelled}
                         : InputEvent{InputEventType::Back, {}, {}, {}, KeyboardStatus::Done});
        } else if (typing && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
            Queue(InputEvent{InputEventType::KeyboardClose, {}, {}, {}, KeyboardStatus::Done});
        } else if (typing && key == SDLK_BACKSPACE) {
            Queue(InputEvent{InputEventType::KeyboardDelete, {}, {}, {}, KeyboardStatus::Done});
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Text that arrives with no keyboard open is dropped instead of being kept for the next
        // one.
        if (ActiveKeyboard()) {
            Queue(InputEvent{InputEventType::KeyboardType, {}, {}, event.text.text, KeyboardStatus::Done});
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // A release outside the window would never arrive; let go of the touch and the arrow tilt.
            if (primaryFinger >= 0 || GetTouch()) {
                Queue(Touch(InputEventType::TouchUp, TouchPosition()));
            }
            primaryFinger = -1;
            bool anyArrow = false;
            // All arrows are cleared before the tilt is worked out, so a single level reading is
            // queued however many keys were held.
            for (bool& held : arrows) {
                anyArrow = anyArrow || held;
                held = false;
            }
            if (anyArrow) {
                UpdateArrowTilt();
            }
        }
        break;
    default:
        break;
    }
}

} // namespace engine
