// Reads arbitrary bytes as a timeline animation file through the timeline cache, runs the
// animation on a tree of plain nodes carrying action tags 0 to 7, and drives its tracks with
// gotoFrame and stepToFrame. Input: the file's text, optionally followed by a NUL and commands
// of five bytes each (an operation byte, then a little-endian 32-bit frame index); without
// commands a fixed run of indices is used, negative and far past the end included.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/node/SGNode.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/TimelineActionData.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

struct Command
{
    uint8_t operation;
    int32_t frameIndex;
};

std::vector<Command> commandsOf(const uint8_t* data, size_t size)
{
    std::vector<Command> commands;
    for (size_t at = 0; at + 5 <= size; at += 5)
    {
        uint32_t index = 0;
        for (int i = 3; i >= 0; --i)
        {
            index = index << 8 | data[at + 1 + static_cast<size_t>(i)];
        }
        int32_t frameIndex = 0;
        std::memcpy(&frameIndex, &index, sizeof frameIndex);
        commands.push_back({data[at], frameIndex});
    }
    if (commands.empty())
    {
        for (int32_t index : {0, 1, 5, 30, -1, 2147483647, -2147483647 - 1, 12, 0, 90})
        {
            commands.push_back({static_cast<uint8_t>(index & 3), index});
        }
    }
    return commands;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace studio::timeline;
    const void* separator = std::memchr(data, 0, size);
    const size_t textSize =
        separator != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(separator) - data)
                             : size;
    const std::vector<Command> commands =
        commandsOf(data + textSize + (separator != nullptr ? 1 : 0),
                   size - textSize - (separator != nullptr ? 1 : 0));

    ActionTimelineCache* cache = ActionTimelineCache::getInstance();
    cache->loadAnimationActionWithContent("fuzz.json", reinterpret_cast<const char*>(data),
                                          textSize);
    ActionTimeline* action = cache->createAction("fuzz.json");

    engine2d::SGNode* root = engine2d::SGNode::create();
    root->setUserObject(TimelineActionData::create(0));
    for (int tag = 1; tag < 8; ++tag)
    {
        engine2d::SGNode* child = engine2d::SGNode::create();
        child->setUserObject(TimelineActionData::create(tag));
        root->addChild(child);
    }
    action->startWithTarget(root);
    action->gotoFrameAndPlay(0);
    for (const Command& command : commands)
    {
        switch (command.operation % 4)
        {
        case 0:
            action->gotoFrame(command.frameIndex);
            break;
        case 1:
            action->stepToFrame(command.frameIndex);
            break;
        case 2:
            action->step(static_cast<float>(command.frameIndex % 1000) / 60.0f);
            break;
        default:
            action->setCurrentFrame(command.frameIndex);
            break;
        }
    }
    ActionTimelineCache::destroyInstance();
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}
