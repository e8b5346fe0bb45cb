#include "scripting/lua/script_chunk_name.h"

#include "core/platform/linux/SGFileUtilsLinux.h"

namespace engine2d
{

std::string scriptChunkName(const std::string& path)
{
    const auto* files = dynamic_cast<SGFileUtilsLinux*>(SGFileUtils::sharedFileUtils());
    const std::string bundle = files != nullptr ? files->getBundlePath() : std::string();
    if (!bundle.empty() && path.size() > bundle.size() &&
        path.compare(0, bundle.size(), bundle) == 0)
    {
        return "@" + path.substr(bundle.size());
    }
    return "@" + path;
}

} // namespace engine2d
