#pragma once

#include <string>

namespace platformkit
{

// The machine identifier and its model name.
class TQADeviceHardware
{
public:
    // The machine identifier (the kernel's machine name on the desktop, e.g. "x86_64").
    static std::string platform();
    // The model name of platform().
    static std::string platformString();
    // The model name of an identifier; an identifier not in the table comes back unchanged.
    static std::string modelName(const std::string& identifier);
};

} // namespace platformkit
