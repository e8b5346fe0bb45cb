#pragma once

#include "app/sdk/KitSettings.h"

#include <string>

namespace app
{

// Joins the SDK facade to the platform kit: at launch it makes CSdkManager the facade's
// manager, configures the kit from the settings, and turns the kit's public notifications into
// the scripts' login and payment callbacks. Main thread only.
class SdkKitBridge
{
public:
    static SdkKitBridge& sharedInstance();

    // channelConfigPath: the full path of the channel configuration file.
    void initsdk(const KitSettings& settings, const std::string& channelConfigPath);
    // Leaves the notification centre and takes the manager off the facade.
    void shutdown();

    void applicationWillTerminate();

private:
    SdkKitBridge() = default;

    bool m_isSubscribed = false;
    // Whether the settings came from a file: without one the kit's failed start goes unsaid.
    bool m_isKitConfigured = false;
};

} // namespace app
