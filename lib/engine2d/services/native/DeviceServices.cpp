#include "services/native/DeviceServices.h"

#include "core/log/SGLog.h"

#include <openssl/evp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>

extern char** environ;

namespace engine2d::extra
{

namespace
{

// The desktop: xdg-open for URLs, the machine id for identity, the host name as device name.
class DesktopDeviceServices : public DeviceServices
{
public:
    bool openUrl(const std::string& url) override
    {
        // posix_spawnp with the URL as the only argument: no shell ever reads it.
        std::string program = "xdg-open";
        char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t child = 0;
        const int result = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
        if (result != 0)
        {
            SGLogError("SGNative: xdg-open does not start (error %d)", result);
            return false;
        }
        // xdg-open hands the URL on and ends quickly; reap it so no zombie stays.
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string getDeviceId() override
    {
        // A digest of the machine id, so the raw id never leaves the machine.
        std::ifstream file("/etc/machine-id");
        std::string machineId((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
        if (machineId.empty())
        {
            machineId = getDeviceName();
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        const std::string salted = "engine2d-device:" + machineId;
        EVP_Digest(salted.data(), salted.size(), digest, &length, EVP_sha1(), nullptr);
        static const char kHex[] = "0123456789abcdef";
        std::string id;
        for (unsigned int i = 0; i < length; ++i)
        {
            id += kHex[digest[i] >> 4];
            id += kHex[digest[i] & 15];
        }
        return id;
    }

    std::string getDeviceName() override
    {
        char name[256] = {};
        if (gethostname(name, sizeof(name) - 1) != 0)
        {
            return "";
        }
        return name;
    }

    void vibrate() override
    {
        // A desktop has no motor.
    }
};

DeviceServices* g_installed = nullptr;

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i)
    {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
        {
            return false;
        }
    }
    return true;
}

} // namespace

DeviceServices* DeviceServices::current()
{
    static DesktopDeviceServices desktop;
    return g_installed != nullptr ? g_installed : &desktop;
}

void DeviceServices::install(DeviceServices* services)
{
    g_installed = services;
}

bool isOpenableUrl(const std::string& url)
{
    for (unsigned char c : url)
    {
        if (c <= 0x20 || c == 0x7f)
        {
            return false;
        }
    }
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    if (web)
    {
        const size_t schemeEnd = url.find("//") + 2;
        return schemeEnd < url.size() && url[schemeEnd] != '/';
    }
    return startsWithNoCase(url, "mailto:") && url.size() > 7;
}

} // namespace engine2d::extra
