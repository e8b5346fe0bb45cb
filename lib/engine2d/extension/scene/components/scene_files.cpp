/*
 * Extracts a file name's extension in one letter case, for comparing file kinds.
 */
#include "extension/scene/components/scene_files.h"

#include <cctype>

namespace engine2d::extension
{

std::string upperCaseExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
    {
        return {};
    }
    std::string extension = name.substr(dot);
    for (char& c : extension)
    {
        // The cast matters: toupper is undefined for negative char values.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension;
}

} // namespace engine2d::extension
