#pragma once

#include <string>

namespace engine2d::extra
{

// What the native services need of the desktop: opening a URL, the device's identity and its
// vibration motor. The desktop implementation is installed by default; tests install a fake
// that records what was asked. Main thread only.
class DeviceServices
{
public:
    virtual ~DeviceServices() = default;

    // Hands an already checked URL to the desktop; false when nothing could take it.
    virtual bool openUrl(const std::string& url) = 0;
    // An identifier that stays the same for this machine across launches.
    virtual std::string getDeviceId() = 0;
    // The name the user gave the machine.
    virtual std::string getDeviceName() = 0;
    virtual void vibrate() = 0;

    // The installed services: the desktop ones unless a test installed others.
    static DeviceServices* current();
    // Not owned; null puts the desktop services back.
    static void install(DeviceServices* services);
};

// True for the URLs the desktop may be asked to open: http, https and mailto, without
// control characters or spaces (a URL is handed over as one argument, never to a shell).
bool isOpenableUrl(const std::string& url);

} // namespace engine2d::extra
