#pragma once

#include "core/file_utils/SGFileUtils.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/NodeReader.h"
#include "extension/timeline/Timeline.h"
#include "extension/timeline/TimelineActionData.h"
#include "extension/timeline/frames/EventFrame.h"
#include "support/RuntimeTest.h"
#include "support/TempFolder.h"
#include "timelinewriter/TimelineLayout.h"

#include <string>
#include <vector>

namespace engine2d::test
{

// Timeline tests on the headless runtime: file utilities that search a fresh temporary folder
// only, and the timeline cache, node reader, sprite-frame cache and reader file path reset
// around each test.
class TimelineTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        SGFileUtils::purgeFileUtils();
        SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
    }

    void TearDown() override
    {
        studio::timeline::NodeReader::destroyInstance();
        studio::timeline::ActionTimelineCache::destroyInstance();
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        extension::setReaderFilePath("");
        SGFileUtils::purgeFileUtils();
        RuntimeTest::TearDown();
    }

    void writeText(const std::string& name, const std::string& text)
    {
        folder.write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    static studio::timeline::ActionTimelineCache* cache()
    {
        return studio::timeline::ActionTimelineCache::getInstance();
    }

    // A node carrying the action tag, as the node reader makes them.
    static SGNode* taggedNode(int actionTag)
    {
        SGNode* node = SGNode::create();
        node->setUserObject(studio::timeline::TimelineActionData::create(actionTag));
        return node;
    }

    // A track of event frames named after their indices: which frames a search enters.
    static studio::timeline::Timeline* eventTrack(const std::vector<int>& indices, int tag = 0)
    {
        studio::timeline::Timeline* track = studio::timeline::Timeline::create();
        track->setActionTag(tag);
        for (int index : indices)
        {
            studio::timeline::EventFrame* frame = studio::timeline::EventFrame::create();
            frame->setFrameIndex(index);
            frame->setEvent(std::to_string(index));
            track->addFrame(frame);
        }
        return track;
    }

    // Records the events an action's event frames emit.
    void recordEvents(studio::timeline::ActionTimeline* action)
    {
        action->setFrameEventCallFunc([this](studio::timeline::Frame* frame) {
            events.push_back(static_cast<studio::timeline::EventFrame*>(frame)->getEvent());
        });
    }

    // The recorded events joined with ", ", then cleared.
    std::string takeFrameEvents()
    {
        return takeLines(events);
    }

    TempFolder folder;
    std::vector<std::string> events;
};

} // namespace engine2d::test
