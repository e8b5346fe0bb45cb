/*
 * Resolves a sound's path: an empty or absolute path passes through, and a relative one goes to
 * the shared file utilities.
 */
#include "sound/platform/SNUtilities.h"

#include "core/file_utils/SGFileUtils.h"

namespace sound::platform
{

std::string SNUtilities::fullPathFromRelativePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
    {
        return path;
    }
    return engine2d::SGFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

} // namespace sound::platform
