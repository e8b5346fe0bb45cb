// Reads arbitrary bytes as timeline node files through the node reader (widget entries built by
// the GUI reader) and plays the first file's animation on the tree it made. Input: up to three
// node files separated by NUL bytes, written as node0.json, node1.json and node2.json into a
// folder of this process that the file utilities search, so entries can nest them by name;
// node0.json is read.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/node/SGNode.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/reader/gui/gui_reader_registration.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/NodeReader.h"
#include "headless_gl.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

constexpr int kFileCount = 3;

// The folder of this process's node files, added to the search paths on first use.
const std::string& nodeFolder()
{
    static const std::string folder = []
    {
        const std::string path =
            "/tmp/engine2d-fuzz-nodes-" + std::to_string(static_cast<long>(getpid())) + "/";
        engine2d::SGFileUtils::sharedFileUtils()->setSearchPaths({path});
        engine2d::extension::registerGUIReaderClasses();
        return path;
    }();
    return folder;
}

// Makes the folder and writes the input's parts as the node files; a part left out of the
// input is an empty file.
bool writeNodeFiles(const std::string& folder, const uint8_t* data, size_t size)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        return false;
    }
    const uint8_t* end = data + size;
    for (int i = 0; i < kFileCount; ++i)
    {
        const auto* separator = static_cast<const uint8_t*>(
            std::memchr(data, 0, static_cast<size_t>(end - data)));
        const uint8_t* partEnd = separator != nullptr ? separator : end;
        const std::string path = folder + "node" + std::to_string(i) + ".json";
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
        {
            return false;
        }
        const auto partSize = static_cast<size_t>(partEnd - data);
        const bool isWritten = std::fwrite(data, 1, partSize, file) == partSize;
        if (std::fclose(file) != 0 || !isWritten)
        {
            return false;
        }
        data = separator != nullptr ? separator + 1 : end;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace studio::timeline;
    const std::string& folder = nodeFolder();
    if (!makeHeadlessGLCurrent() || !writeNodeFiles(folder, data, size))
    {
        return 0;
    }
    engine2d::SGNode* root = NodeReader::getInstance()->createNode("node0.json");
    if (root != nullptr)
    {
        ActionTimeline* action = ActionTimelineCache::getInstance()->createAction("node0.json");
        action->startWithTarget(root);
        action->gotoFrameAndPlay(0);
        for (int i = 0; i < 4; ++i)
        {
            action->step(1.0f / 6.0f);
        }
    }
    ActionTimelineCache::destroyInstance();
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    engine2d::SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    engine2d::SGTextureCache::purgeSharedTextureCache();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
