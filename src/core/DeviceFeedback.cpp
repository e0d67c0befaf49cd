/*
 * Passes alerts and vibration on to the device. An alert goes to the replaceable service if one is
 * set and otherwise to the installed native bridge, never to both. Vibration reads SaveManager's
 * mute flag at each call, so a changed setting counts at once.
 */
#include "core/DeviceFeedback.h"

#include "core/SaveManager.h"
#include "platform/Device.h"

DeviceFeedback::Services DeviceFeedback::services;

void DeviceFeedback::ShowAlertBox(const std::string& title, const std::string& message,
                                  const std::string& okButton)
{
    if (services.showAlertOneButton) {
        services.showAlertOneButton(title, message, okButton);
        return;
    }
    if (nativeAlertOneButton) {
        nativeAlertOneButton(title, message, okButton);
    }
}

void DeviceFeedback::DoVibrate()
{
    if (!SaveManager::muteVibrate) {
        platform::Device::Get().Vibrate();
    }
}

void DeviceFeedback::ResetState()
{
    services = {};
}
