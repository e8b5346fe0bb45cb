/*
 * Keeps animations by name in one dictionary and fills it from property lists. A file is resolved
 * and read into a dictionary, the sprite sheets it lists go into the sprite-frame cache, and then
 * each animation entry has its frame names looked up there. That order matters, because a name the
 * sprite-frame cache cannot find yields no frame. The finished animations enter through the same
 * method that code uses to register its own, so the dictionary holds nothing but animations.
 */
#include "core/sprite_frames/SGAnimationCache.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"

#include <string>

namespace engine2d
{

namespace
{

SGAnimationCache* sharedCache = nullptr;

// Accepts the null of a failed cast, so callers can pass list elements and entries of any class.
SGSpriteFrame* spriteFrameNamed(const SGString* name)
{
    return name != nullptr
               ? SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name->getCString())
               : nullptr;
}

void appendFrame(SGArray* frames, SGSpriteFrame* spriteFrame, float delayUnits,
                 SGDictionary* userInfo)
{
    auto* frame = new SGAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frames->addObject(frame);
    // The list holds the frame from here on; this gives up the reference from its creation.
    frame->release();
}

// The animation frames of a "frames" list: frame names (format 1, one delay unit each) or
// dictionaries (format 2). Frames the sprite-frame cache lacks are left out. A new array
// (reference count 1).
SGArray* newFramesOf(const SGArray* list, int format)
{
    auto* frames = new SGArray();
    for (SGObject* object : *list)
    {
        if (format == 1)
        {
            if (SGSpriteFrame* spriteFrame =
                    spriteFrameNamed(dynamic_cast<const SGString*>(object)))
            {
                appendFrame(frames, spriteFrame, 1.0f, nullptr);
            }
            continue;
        }
        const auto* entry = dynamic_cast<const SGDictionary*>(object);
        SGSpriteFrame* spriteFrame =
            entry != nullptr ? spriteFrameNamed(entry->valueForKey("spriteframe")) : nullptr;
        if (spriteFrame != nullptr)
        {
            // The entry cannot be null here, since a sprite frame was found through it. Missing
            // delay units read as 0, and a notification that is not a dictionary leaves the user
            // information null.
            appendFrame(frames, spriteFrame, entry->valueForKey("delayUnits")->floatValue(),
                        dynamic_cast<SGDictionary*>(entry->objectForKey("notification")));
        }
    }
    return frames;
}

} // namespace

SGAnimationCache::SGAnimationCache()
    : m_animations(Retained<SGDictionary>::adopt(new SGDictionary()))
{
}

SGAnimationCache::~SGAnimationCache() = default;

SGAnimationCache* SGAnimationCache::sharedAnimationCache()
{
    if (sharedCache == nullptr)
    {
        sharedCache = new SGAnimationCache();
    }
    return sharedCache;
}

void SGAnimationCache::purgeSharedAnimationCache()
{
    if (sharedCache != nullptr)
    {
        SGAnimationCache* cache = sharedCache;
        // Cleared before the release, so that code running during destruction and asking for the
        // shared cache gets a new one, not the one going away.
        sharedCache = nullptr;
        cache->release();
    }
}

void SGAnimationCache::addAnimation(SGAnimation* animation, const char* name)
{
    if (animation == nullptr || name == nullptr)
    {
        return;
    }
    m_animations->setObject(animation, name);
}

void SGAnimationCache::removeAnimationByName(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    m_animations->removeObjectForKey(name);
}

SGAnimation* SGAnimationCache::animationByName(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // The cast needs no check because addAnimation is the sole writer of this dictionary. The
    // caller gets no reference of its own and must retain the animation to keep it past a removal.
    return static_cast<SGAnimation*>(m_animations->objectForKey(name));
}

void SGAnimationCache::addAnimationsWithFile(const char* plist)
{
    if (plist == nullptr)
    {
        return;
    }
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    SGDictionary* dictionary = SGDictionary::createWithContentsOfFile(fullPath);
    if (dictionary == nullptr)
    {
        // The property-list reader logged the file and the cause.
        return;
    }
    // Passes the name as the caller gave it, not the full path; the listed sheets are resolved
    // relative to that name.
    addAnimationsWithDictionary(dictionary, plist);
}

void SGAnimationCache::addAnimationsWithDictionary(SGDictionary* dictionary, const char* plist)
{
    auto* animations = dictionary != nullptr
                           ? dynamic_cast<SGDictionary*>(dictionary->objectForKey("animations"))
                           : nullptr;
    if (animations == nullptr)
    {
        return;
    }
    // Holds when there is no "properties" dictionary at all. One that is present but lacks
    // "format" reads as 0, which is refused further down, after its sheets have been loaded.
    int format = 1;
    if (const auto* properties =
            dynamic_cast<SGDictionary*>(dictionary->objectForKey("properties")))
    {
        format = properties->valueForKey("format")->intValue();
        if (const auto* sheets = dynamic_cast<SGArray*>(properties->objectForKey("spritesheets")))
        {
            for (SGObject* object : *sheets)
            {
                const auto* sheet = dynamic_cast<const SGString*>(object);
                if (sheet == nullptr)
                {
                    continue;
                }
                // Without a property-list name there is nothing to resolve against, so the sheet
                // name is used as written.
                const char* path = plist != nullptr
                                       ? SGFileUtils::sharedFileUtils()->fullPathFromRelativeFile(
                                             sheet->getCString(), plist)
                                       : sheet->getCString();
                // Has to come before parseAnimations, which looks the frames up. Sheets loaded
                // earlier are skipped by the sprite-frame cache, so several animation files may
                // list the same one.
                SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(path);
            }
        }
    }
    if (format == 1 || format == 2)
    {
        parseAnimations(animations, format);
    }
    else
    {
        SGLogError("animations: %s has the unknown format %d; no animations added",
                    plist != nullptr ? plist : "a dictionary", format);
    }
}

// Turns each entry that has a "frames" array into an animation stored under the entry's key;
// entries of another shape are passed over and do not stop the rest.
void SGAnimationCache::parseAnimations(SGDictionary* animations, int format)
{
    for (const SGDictElement& element : *animations)
    {
        const auto* animation = dynamic_cast<const SGDictionary*>(element.getObject());
        const auto* list = animation != nullptr
                               ? dynamic_cast<SGArray*>(animation->objectForKey("frames"))
                               : nullptr;
        if (list == nullptr)
        {
            continue;
        }
        SGArray* frames = newFramesOf(list, format);
        if (format == 1)
        {
            // Unlike the newer format, an animation none of whose frames exist is not added.
            if (frames->count() > 0)
            {
                // Every format 1 frame lasts one unit, so "delay" is the time of one frame: four
                // frames with a delay of 0.25 play for one second. Loops take the default of 1.
                addAnimation(
                    SGAnimation::create(frames, animation->valueForKey("delay")->floatValue()),
                    element.getStrKey());
            }
        }
        else
        {
            // An absent value reads as empty text and means one loop, while a written "0" is
            // passed on as 0. A negative number wraps to a huge unsigned count: "-1" becomes
            // 4294967295 with 32-bit integers.
            const SGString* loopsText = animation->valueForKey("loops");
            const unsigned int loops = loopsText->getCString()[0] != '\0'
                                           ? static_cast<unsigned int>(loopsText->intValue())
                                           : 1;
            auto* created = new SGAnimation();
            created->initWithAnimationFrames(
                frames, animation->valueForKey("delayPerUnit")->floatValue(), loops);
            created->setRestoreOriginalFrame(
                animation->valueForKey("restoreOriginalFrame")->boolValue());
            addAnimation(created, element.getStrKey());
            // The cache retained the animation when it was added, so the creation reference can
            // go.
            created->release();
        }
        // Ends the reference newFramesOf returned. Both branches gave the animation copies of
        // these frames, so it does not depend on this list.
        frames->release();
    }
}

} // namespace engine2d
