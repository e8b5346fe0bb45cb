#pragma once

#include <string>

namespace sound::platform
{

namespace SNUtilities
{

// An absolute path as it is; otherwise the file of that name found through the file
// utilities (bundle folder and search paths), or the path as given when there is none. Main
// thread.
std::string fullPathFromRelativePath(const std::string& path);

} // namespace SNUtilities

} // namespace sound::platform
