#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platformkit
{

// Where the device facts come from: the machine (desktop) unless a test installed a fake.
class DeviceFactsSource
{
public:
    virtual ~DeviceFactsSource() = default;
    virtual std::string machine() = 0;
    // Screen bounds in points and the scale; false when unknown.
    virtual bool screen(double& width, double& height, double& scale) = 0;
    virtual std::string systemVersion() = 0;
    // No value without a SIM (the desktop has none).
    virtual std::optional<std::string> carrierName() = 0;
    // The IPv4 addresses of the named interface, in list order; no value when the list
    // cannot be read.
    virtual std::optional<std::vector<std::string>> ipv4Addresses(const std::string& name) = 0;
    virtual std::string deviceIdentifier() = 0;
    virtual unsigned long long physicalMemory() = 0;
    virtual long long currentTime() = 0;
};

// The device facts of the statistics report, each as text (empty when unknown).
class TQADeviceHelper
{
public:
    static std::string deviceCarrier();
    static std::string deviceType();
    static std::string devicePPI();
    static std::string deviceSystem();
    // The last IPv4 address of the network interface (setInterfaceName, "en0" by default),
    // or "error" when there is none or the list cannot be read.
    static std::string deviceIP();
    static std::string deviceUDID();
    static std::string devicePlatform();
    static std::string deviceMemoryCapacity();
    // Whole seconds since 1970 UTC, as a signed 32-bit integer.
    static std::string currentTimeStamp();

    static void setInterfaceName(const std::string& name);
    // Not owned; null puts the machine's source back.
    static void install(DeviceFactsSource* source);
    static DeviceFactsSource& source();
};

} // namespace platformkit
