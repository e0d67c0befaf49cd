#pragma once

#include <memory>
#include <string>

namespace platform {

// The device's one-button alert dialog. On the desktop it is an SDL message box over the game window, or a
// log line when the game runs without a window. The call returns once the alert is up (the desktop box
// returns when its button is pressed); nothing is reported back. Main thread only; nothing here throws.
class NativeAlert {
public:
    virtual ~NativeAlert() = default;

    // Shows an alert with a title (may be empty), a message and one button.
    virtual void Show(const std::string& title, const std::string& message, const std::string& button);

    // The installed alert (the desktop alert when none was installed).
    static NativeAlert& Get();
    // Installs an alert (nullptr restores the desktop alert). Returns the previous one.
    static std::unique_ptr<NativeAlert> Install(std::unique_ptr<NativeAlert> alert);
};

} // namespace platform
