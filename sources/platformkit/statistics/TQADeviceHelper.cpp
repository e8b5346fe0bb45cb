/*
 * Turns raw device facts into the text fields of the statistics report. The TQADeviceHelper
 * methods ask source() afresh at each call, which gives the installed DeviceFactsSource or else
 * MachineFacts, the one that reads the running system. The helper adds the formatting and the
 * fallback texts; the source deals with system calls and their failures. The installed source and
 * the interface name are process-wide state without locking.
 */
#include "platformkit/statistics/TQADeviceHelper.h"

#include "core/director_services/DirectorServices.h"
#include "platformkit/kit_debug_log.h"
#include "platformkit/statistics/TQADeviceHardware.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>

namespace platformkit
{

namespace
{

// Null selects MachineFacts.
DeviceFactsSource* g_installed = nullptr;

std::string& interfaceName()
{
    static std::string name = "en0";
    return name;
}

// Reads its facts at each call and keeps nothing, so one static instance can serve all callers.
class MachineFacts : public DeviceFactsSource
{
public:
    std::string machine() override
    {
        return TQADeviceHardware::platform();
    }

    // The desktop's screen for the game is its window.
    bool screen(double& width, double& height, double& scale) override
    {
        // There may be no director services yet, for example before the engine is up; the screen
        // is then unknown, not zero-sized.
        engine2d::DirectorServices* services = engine2d::DirectorServices::current();
        if (services == nullptr)
        {
            return false;
        }
        const engine2d::SGSize size = services->getWinSize();
        width = size.width;
        height = size.height;
        scale = 1;
        // The outputs are already written when an empty window makes this false, so a caller must
        // go by the return value.
        return width > 0 && height > 0;
    }

    std::string systemVersion() override
    {
        utsname system{};
        // The release of the running kernel, or empty text when uname fails.
        return uname(&system) == 0 ? system.release : "";
    }

    std::optional<std::string> carrierName() override
    {
        return std::nullopt;
    }

    std::optional<std::vector<std::string>> ipv4Addresses(const std::string& name) override
    {
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0)
        {
            return std::nullopt;
        }
        std::vector<std::string> addresses;
        for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
        {
            // An interface can be listed without an address, so ifa_addr is tested for null before
            // its family is read. The family test also makes the sockaddr_in cast below valid.
            if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
                name != entry->ifa_name)
            {
                continue;
            }
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr)
            {
                addresses.emplace_back(text);
            }
        }
        // The texts were copied into the vector, so the list can be freed before returning. An
        // empty vector means that the interface is unknown or has no IPv4 address, while no value
        // means that the list could not be read.
        freeifaddrs(list);
        return addresses;
    }

    std::string deviceIdentifier() override
    {
        // If the file is missing or unreadable, getline leaves the text empty, which stands for
        // unknown.
        std::ifstream file("/etc/machine-id");
        std::string id;
        std::getline(file, id);
        return id;
    }

    unsigned long long physicalMemory() override
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        // sysconf gives -1 on failure, hence the sign tests. Both factors are widened before the
        // product: 4194304 pages of 4096 bytes make 17179869184, too large for 32 bits.
        return pages > 0 && pageSize > 0
                   ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize)
                   : 0;
    }

    long long currentTime() override
    {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace

// An installed source must outlive its use here, as the pointer is not owned.
DeviceFactsSource& TQADeviceHelper::source()
{
    static MachineFacts machineFacts;
    return g_installed != nullptr ? *g_installed : machineFacts;
}

void TQADeviceHelper::install(DeviceFactsSource* newSource)
{
    g_installed = newSource;
}

void TQADeviceHelper::setInterfaceName(const std::string& name)
{
    interfaceName() = name;
}

// The log shows "(null)" for a missing carrier, but the caller gets empty text.
std::string TQADeviceHelper::deviceCarrier()
{
    const std::optional<std::string> carrier = source().carrierName();
    PLATFORMKIT_DEBUG_LOG("Carrier Name: %s", carrier.value_or("(null)").c_str());
    return carrier.value_or("");
}

std::string TQADeviceHelper::deviceType()
{
    return TQADeviceHardware::modelName(source().machine());
}

// Gives the pixel size, shorter side first, so turning the device does not change the text. Width
// and height lose their fractions before scaling: 667 by 375.5 at scale 2 becomes 375 and 667,
// then "750X1334".
std::string TQADeviceHelper::devicePPI()
{
    double width = 0;
    double height = 0;
    double scale = 1;
    if (!source().screen(width, height, scale))
    {
        return std::string();
    }
    const long shortSide = static_cast<long>(std::min(static_cast<long>(width), static_cast<long>(height)) * scale);
    const long longSide = static_cast<long>(std::max(static_cast<long>(width), static_cast<long>(height)) * scale);
    return std::to_string(shortSide) + "X" + std::to_string(longSide);
}

std::string TQADeviceHelper::deviceSystem()
{
    return source().systemVersion();
}

std::string TQADeviceHelper::deviceIP()
{
    const std::optional<std::vector<std::string>> addresses =
        source().ipv4Addresses(interfaceName());
    // A failed read and an interface without addresses end alike. The text "error" is not empty,
    // so the report sends it as it is and does not replace it with "unknown".
    if (!addresses || addresses->empty())
    {
        return "error";
    }
    return addresses->back();
}

std::string TQADeviceHelper::deviceUDID()
{
    return source().deviceIdentifier();
}

// A fixed text that does not depend on the source.
std::string TQADeviceHelper::devicePlatform()
{
    return "ios";
}

std::string TQADeviceHelper::deviceMemoryCapacity()
{
    // An unknown size arrives as 0 and is reported as "0", not as empty text.
    const std::string text = std::to_string(source().physicalMemory());
    PLATFORMKIT_DEBUG_LOG("phy memory %s", text.c_str());
    return text;
}

std::string TQADeviceHelper::currentTimeStamp()
{
    return std::to_string(static_cast<int32_t>(source().currentTime()));
}

} // namespace platformkit
