#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "extension/timeline/frame_readers.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <map>
#include <string>

namespace studio::timeline
{

class ActionTimeline;
class Timeline;

// The reader name timeline action and node files that cannot be loaded are logged under.
inline constexpr char kTimelineReaderName[] = "timeline";

// Reads the "action" member of timeline files into ActionTimelines, keeps each under the file
// name exactly as the caller gave it, and hands out clones. A file that cannot be read or
// parsed gives an empty animation (duration 0, speed 1), cached like any other, and logs the
// file and the cause; timelines of
// an unknown frame kind are skipped, and each timeline's frames are sorted by frame index.
// Main thread only.
class ActionTimelineCache : public engine2d::SGObject
{
public:
    // Created on first use; destroyInstance releases it.
    static ActionTimelineCache* getInstance();
    static void destroyInstance();
    // Whether this is the cache getInstance returns; a script may delete it, after which
    // getInstance makes a new one.
    bool isSharedInstance() const;
    ~ActionTimelineCache() override;

    // Registers the frame kinds; true.
    bool init();
    void purge();
    void removeAction(const std::string& fileName);

    // A new autoreleased clone of the cached animation, reading the file first when needed.
    ActionTimeline* createAction(const std::string& fileName);
    // The cached animation (not a clone): read from the file when the name is new.
    ActionTimeline* loadAnimationActionWithFile(const std::string& fileName);
    // The cached animation of that name; when there is none, one read from text[0, length)
    // and cached under the name. The text is not looked at for a cached name.
    ActionTimeline* loadAnimationActionWithContent(const std::string& fileName, const char* text,
                                                   size_t length);
    ActionTimeline* loadAnimationActionWithContent(const std::string& fileName,
                                                   const std::string& text);
    // The same from a parsed document (null for a file that could not be loaded), so a reader
    // that has parsed the file already does not parse it again.
    ActionTimeline* loadAnimationActionWithDocument(const std::string& fileName,
                                                    const rapidjson::Value& document);
    // A new autoreleased track, or null when the frame kind is missing or unknown.
    Timeline* loadTimeline(const rapidjson::Value& timeline);

private:
    ActionTimelineCache() = default;

    // The cached animation of that name, or null.
    ActionTimeline* findCachedAction(const std::string& fileName) const;

    std::map<std::string, FrameReader> m_frameReaders;
    std::map<std::string, engine2d::Retained<ActionTimeline>> m_animationActions;
};

} // namespace studio::timeline
