/*
 * Turns the "action" object of parsed JSON into an ActionTimeline and keeps one for each name. The
 * loads from a file, from text and from a parsed document each look the name up first, and a new
 * name ends in loadAnimationActionWithDocument, which builds and stores the animation. Tracks are
 * built through the table of frame readers that init fills, so without init each timeline in a
 * document would be dropped. createAction gives out a clone, while the load functions return the
 * cached object itself.
 */
#include "extension/timeline/ActionTimelineCache.h"

#include "core/file_utils/SGFileUtils.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/json_file.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/Timeline.h"
#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

namespace
{

// Carries the reference that new gave; destroyInstance gives it up with release.
ActionTimelineCache* sharedCache = nullptr;

const engine2d::extension::JsonHelper& json()
{
    static const engine2d::extension::JsonHelper helper;
    return helper;
}

} // namespace

// A script may delete the shared cache: the next getInstance then makes a new one.
ActionTimelineCache::~ActionTimelineCache()
{
    // The test fails after destroyInstance, which has cleared the pointer by then, and for a cache
    // that is not the shared one.
    if (sharedCache == this)
    {
        sharedCache = nullptr;
    }
}

ActionTimelineCache* ActionTimelineCache::getInstance()
{
    if (sharedCache == nullptr)
    {
        sharedCache = new ActionTimelineCache();
        sharedCache->init();
    }
    return sharedCache;
}

void ActionTimelineCache::destroyInstance()
{
    ActionTimelineCache* cache = sharedCache;
    // Cleared before release, so that a getInstance call made during the destruction cannot return
    // the dying cache.
    sharedCache = nullptr;
    if (cache != nullptr)
    {
        cache->release();
    }
}

bool ActionTimelineCache::isSharedInstance() const
{
    return sharedCache == this;
}

bool ActionTimelineCache::init()
{
    for (const auto& [name, reader] : frameReaders())
    {
        // emplace keeps a reader that is already there, so running init again changes nothing for
        // a known name.
        m_frameReaders.emplace(name, reader);
    }
    return true;
}

void ActionTimelineCache::purge()
{
    m_animationActions.clear();
}

void ActionTimelineCache::removeAction(const std::string& fileName)
{
    m_animationActions.erase(fileName);
}

ActionTimeline* ActionTimelineCache::createAction(const std::string& fileName)
{
    return loadAnimationActionWithFile(fileName)->clone();
}

ActionTimeline* ActionTimelineCache::findCachedAction(const std::string& fileName) const
{
    const auto cached = m_animationActions.find(fileName);
    return cached != m_animationActions.end() ? cached->second.get() : nullptr;
}

ActionTimeline* ActionTimelineCache::loadAnimationActionWithFile(const std::string& fileName)
{
    // Looked up by the name as given, before it is resolved to a path: two spellings of one file
    // are read and cached separately.
    if (ActionTimeline* cached = findCachedAction(fileName))
    {
        return cached;
    }
    const std::string fullPath =
        engine2d::SGFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    // A file that cannot be loaded still gives its empty animation, and the line names it.
    rapidjson::Document document;
    engine2d::extension::readJsonFile(kTimelineReaderName, fullPath, document);
    return loadAnimationActionWithDocument(fileName, document);
}

ActionTimeline* ActionTimelineCache::loadAnimationActionWithContent(const std::string& fileName,
                                                                    const char* text, size_t length)
{
    if (ActionTimeline* cached = findCachedAction(fileName))
    {
        return cached;
    }
    rapidjson::Document document;
    // Null text leaves the document a JSON null, so the name still gets an empty animation in the
    // cache.
    if (text != nullptr)
    {
        engine2d::extension::parseJsonText(kTimelineReaderName, fileName, text, length, document);
    }
    return loadAnimationActionWithDocument(fileName, document);
}

ActionTimeline* ActionTimelineCache::loadAnimationActionWithDocument(
    const std::string& fileName, const rapidjson::Value& document)
{
    // Checked here too because NodeReader calls this function directly; for a cached name the
    // document is ignored.
    if (ActionTimeline* cached = findCachedAction(fileName))
    {
        return cached;
    }
    const rapidjson::Value& action = json().getSubDict(document, "action");
    ActionTimeline* animation = ActionTimeline::create();
    animation->setDuration(json().getIntValue(action, "duration", 0));
    animation->setTimeSpeed(json().getFloatValue(action, "speed", 1.0f));
    const int count = json().getArrayCount(action, "timelines", 0);
    for (int i = 0; i < count; ++i)
    {
        if (Timeline* timeline = loadTimeline(json().getSubDictAt(action, "timelines", i)))
        {
            animation->addTimeline(timeline);
        }
    }
    // Stored only when all its timelines are in. From here on the name gives this object, even if
    // the file changes, until removeAction or purge drops the entry.
    m_animationActions[fileName].reset(animation);
    return animation;
}

ActionTimeline* ActionTimelineCache::loadAnimationActionWithContent(const std::string& fileName,
                                                                    const std::string& text)
{
    return loadAnimationActionWithContent(fileName, text.data(), text.size());
}

Timeline* ActionTimelineCache::loadTimeline(const rapidjson::Value& timelineValue)
{
    const char* kind = json().getStringValue(timelineValue, "frameType");
    if (kind == nullptr)
    {
        return nullptr;
    }
    // The kind is settled before a track is created, so an unknown one costs nothing but the
    // lookup.
    const auto reader = m_frameReaders.find(kind);
    if (reader == m_frameReaders.end())
    {
        return nullptr;
    }
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(json().getIntValue(timelineValue, "actionTag", 0));
    const int count = json().getArrayCount(timelineValue, "frames", 0);
    for (int i = 0; i < count; ++i)
    {
        const rapidjson::Value& frameValue = json().getSubDictAt(timelineValue, "frames", i);
        Frame* frame = reader->second(frameValue);
        // Index and tween are common to the frame kinds and are set here, so a reader need only
        // handle what is special to its kind.
        frame->setFrameIndex(json().getIntValue(frameValue, "frameIndex", 0));
        frame->setTween(json().getBoolValue(frameValue, "tween", false));
        timeline->addFrame(frame);
    }
    // Files may list frames out of order; both searches of the track need them sorted.
    timeline->sortFramesByIndex();
    return timeline;
}

} // namespace studio::timeline
