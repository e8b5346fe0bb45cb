#include "extension/scene/components/scene_files.h"

#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/file_read_failure.h"

#include <cctype>

namespace engine2d::extension
{

SceneFileBytes readSceneFile(const std::string& fullPath, const char* mode)
{
    SceneFileBytes file;
    file.bytes = SGFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), mode);
    if (file.bytes.empty())
    {
        SGLogUnreadFile(kSceneReaderName, fullPath);
        return {};
    }
    if (file.bytes.data()[0] == 0)
    {
        SGLogLoadFailure(kSceneReaderName, fullPath, "starts with a NUL byte");
        return {};
    }
    return file;
}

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
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension;
}

} // namespace engine2d::extension
