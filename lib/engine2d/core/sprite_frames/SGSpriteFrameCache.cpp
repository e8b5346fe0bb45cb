/*
 * Reads sprite sheets into named frames and answers lookups by frame name or alias. A sheet is
 * read from its property list, paired with a texture that the caller gives or the sheet
 * determines, and each entry is decoded by format into pixel values for a new frame. Three stores
 * work together: frames by name, aliases that map to frame names, and the set of sheets already
 * loaded, which keeps a sheet from being read twice. Removing frames therefore often has to touch
 * that set as well, or a later load would skip the sheet and not bring them back.
 */
#include "core/sprite_frames/SGSpriteFrameCache.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/math/geometry_text.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

#include <cmath>

namespace engine2d
{

namespace
{

SGSpriteFrameCache* sharedCache = nullptr;

// The upper limit of the accepted formats, and also the one format whose entries are searched for
// aliases.
constexpr int kNewestSheetFormat = 3;

// A frame's values in pixels, as a sheet entry gives them.
struct SheetFrame
{
    SGRect rect;
    // Stays false for formats 0 and 1, which do not take a rotation from the entry.
    bool isRotated = false;
    SGPoint offset;
    SGSize originalSize;
};

float floatOf(const SGDictionary* entry, const char* key)
{
    return entry->valueForKey(key)->floatValue();
}

// The pointer leads into a string object, so use or copy the text before the dictionary is
// released.
const char* textOf(const SGDictionary* entry, const char* key)
{
    return entry->valueForKey(key)->getCString();
}

// Missing keys read as empty text: 0, false and zero geometry.
SheetFrame readSheetFrame(const SGDictionary* entry, int format)
{
    SheetFrame frame;
    // Format 0 spreads its numbers over separate keys, while the later formats pack each
    // rectangle, point or size into one text.
    if (format == 0)
    {
        frame.rect = SGRect(floatOf(entry, "x"), floatOf(entry, "y"), floatOf(entry, "width"),
                            floatOf(entry, "height"));
        frame.offset = SGPoint(floatOf(entry, "offsetX"), floatOf(entry, "offsetY"));
        // Some tools write the original size negated. Taken as a float, so that the lowest
        // integer has an absolute value too.
        frame.originalSize =
            SGSize(std::fabs(static_cast<float>(entry->valueForKey("originalWidth")->intValue())),
                   std::fabs(static_cast<float>(entry->valueForKey("originalHeight")->intValue())));
    }
    else if (format == 1 || format == 2)
    {
        frame.rect = SGRectFromString(textOf(entry, "frame"));
        // The key is honoured in format 2 alone; a format 1 sheet that carries it is still read as
        // not rotated.
        frame.isRotated = format == 2 && entry->valueForKey("rotated")->boolValue();
        frame.offset = SGPointFromString(textOf(entry, "offset"));
        frame.originalSize = SGSizeFromString(textOf(entry, "sourceSize"));
    }
    else
    {
        // Only the origin of the texture rectangle counts; the size is the sprite's.
        const SGRect textureRect = SGRectFromString(textOf(entry, "textureRect"));
        const SGSize spriteSize = SGSizeFromString(textOf(entry, "spriteSize"));
        // A texture rectangle at (10, 20) with a sprite size of 64 by 32 gives the area (10, 20,
        // 64, 32), whatever size the texture rectangle states.
        frame.rect =
            SGRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
        frame.isRotated = entry->valueForKey("textureRotated")->boolValue();
        frame.offset = SGPointFromString(textOf(entry, "spriteOffset"));
        frame.originalSize = SGSizeFromString(textOf(entry, "spriteSourceSize"));
    }
    return frame;
}

// The sheet's format, or -1 (logged) for one this reader does not know.
int sheetFormatOf(const SGDictionary* dictionary, const char* origin)
{
    const auto* metadata = dynamic_cast<const SGDictionary*>(dictionary->objectForKey("metadata"));
    // Sheets without metadata, or with metadata that states no format, count as format 0.
    const int format = metadata != nullptr ? metadata->valueForKey("format")->intValue() : 0;
    if (format < 0 || format > kNewestSheetFormat)
    {
        SGLogError("sprite frames: %s has the unknown format %d; no frames added", origin, format);
        return -1;
    }
    return format;
}

// Null when the key is missing or holds something other than a dictionary; callers then have no
// frames to work on.
SGDictionary* framesOf(const SGDictionary* dictionary)
{
    return dynamic_cast<SGDictionary*>(dictionary->objectForKey("frames"));
}

// The sheet's own texture path: the one its metadata names, next to the sheet, else the
// sheet's path with ".png" for its extension (or added when its file name has none).
std::string texturePathOf(const SGDictionary* dictionary, const std::string& plist)
{
    const auto* metadata = dynamic_cast<const SGDictionary*>(dictionary->objectForKey("metadata"));
    if (metadata != nullptr)
    {
        const char* textureFileName = textOf(metadata, "textureFileName");
        if (textureFileName[0] != '\0')
        {
            return SGFileUtils::sharedFileUtils()->fullPathFromRelativeFile(textureFileName, plist);
        }
    }
    // A dot in a folder name is not an extension.
    const size_t dot = plist.find_last_of('.');
    const size_t slash = plist.find_last_of('/');
    // "ui/icons.plist" becomes "ui/icons.png", and "icons.v2.plist" becomes "icons.v2.png" as just
    // the last extension goes. In "ui.v2/icons" the last dot comes before the slash, so the result
    // is "ui.v2/icons.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    {
        return plist + ".png";
    }
    return plist.substr(0, dot) + ".png";
}

// Returns null when the sheet cannot be read. Otherwise the caller owns a reference and has to
// release it.
SGDictionary* newSheetDictionary(const char* plist)
{
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    // A sheet that does not read is logged by the property-list reader with its cause.
    return SGDictionary::createWithContentsOfFileThreadSafe(fullPath);
}

} // namespace

// Adopting takes over the creation reference of each dictionary instead of adding a second one, so
// both go away with the cache.
SGSpriteFrameCache::SGSpriteFrameCache()
    : m_frames(Retained<SGDictionary>::adopt(new SGDictionary())),
      m_aliases(Retained<SGDictionary>::adopt(new SGDictionary()))
{
}

SGSpriteFrameCache::~SGSpriteFrameCache() = default;

SGSpriteFrameCache* SGSpriteFrameCache::sharedSpriteFrameCache()
{
    if (sharedCache == nullptr)
    {
        sharedCache = new SGSpriteFrameCache();
    }
    return sharedCache;
}

void SGSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    if (sharedCache != nullptr)
    {
        SGSpriteFrameCache* cache = sharedCache;
        // The pointer is cleared first, so that a request for the shared cache during destruction
        // does not return the dying object.
        sharedCache = nullptr;
        cache->release();
    }
}

void SGSpriteFrameCache::addSpriteFramesWithFile(const char* plist)
{
    // Sheets are remembered by the name exactly as passed, not by full path, so two spellings of
    // one file count as two sheets.
    if (plist == nullptr || m_loadedFiles.count(plist) != 0)
    {
        return;
    }
    SGDictionary* dictionary = newSheetDictionary(plist);
    if (dictionary == nullptr)
    {
        return;
    }
    const std::string texturePath = texturePathOf(dictionary, plist);
    // Loaded before any frame is made, since the frames need it. If it fails, the sheet is not
    // marked as loaded and a later call tries again.
    SGTexture2D* texture = SGTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (texture != nullptr)
    {
        addSpriteFramesWithDictionary(dictionary, texture);
        m_loadedFiles.insert(plist);
    }
    else
    {
        SGLogError("sprite frames: no texture %s for the sheet %s", texturePath.c_str(), plist);
    }
    dictionary->release();
}

void SGSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    if (textureFileName == nullptr)
    {
        return;
    }
    // Runs before the check for an already loaded sheet, so the image is requested from the
    // texture cache even when no frames are then added.
    SGTexture2D* texture = SGTextureCache::sharedTextureCache()->addImage(textureFileName);
    if (texture == nullptr)
    {
        SGLogError("sprite frames: no texture %s for the sheet %s", textureFileName,
                    plist != nullptr ? plist : "(null)");
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SGSpriteFrameCache::addSpriteFramesWithFile(const char* plist, SGTexture2D* texture)
{
    if (plist == nullptr || m_loadedFiles.count(plist) != 0)
    {
        return;
    }
    SGDictionary* dictionary = newSheetDictionary(plist);
    if (dictionary == nullptr)
    {
        return;
    }
    addSpriteFramesWithDictionary(dictionary, texture);
    // Marks the sheet even if its format was refused or all its names were taken, so it is not
    // read again until a removal clears the mark.
    m_loadedFiles.insert(plist);
    dictionary->release();
}

// Compares the image a sheet names with the one it is going to be read with, and logs a
// difference; the cache itself is not changed. A sheet that is already loaded is passed over, so
// the call has to come before the sheet is added.
void SGSpriteFrameCache::noteDerivedTexture(const char* reader, const std::string& plist,
                                            const std::string& textureFileName) const
{
    if (m_loadedFiles.count(plist) != 0)
    {
        return;
    }
    SGDictionary* dictionary = newSheetDictionary(plist.c_str());
    if (dictionary == nullptr)
    {
        return;
    }
    SGFileUtils* files = SGFileUtils::sharedFileUtils();
    // Both names go through the same path lookup, so that full paths are compared and not two
    // spellings of one file. The result is a string of its own and outlives the dictionary
    // released next.
    const std::string named = files->fullPathForFilename(texturePathOf(dictionary, plist));
    dictionary->release();
    const std::string loaded = files->fullPathForFilename(textureFileName);
    if (named != loaded)
    {
        SGLogError("%s: the sprite sheet \"%s\" names the image \"%s\"; it is read with \"%s\", "
                   "the image of the sheet's own name",
                   reader, plist.c_str(), named.c_str(), loaded.c_str());
    }
}

void SGSpriteFrameCache::addSpriteFramesWithDictionary(SGDictionary* dictionary,
                                                       SGTexture2D* texture)
{
    if (dictionary == nullptr)
    {
        return;
    }
    SGDictionary* frames = framesOf(dictionary);
    // Worked out before the check for missing frames, so an unknown format is logged even when the
    // sheet has none.
    const int format = sheetFormatOf(dictionary, "a sheet");
    if (frames == nullptr || format < 0)
    {
        return;
    }
    for (const SGDictElement& element : *frames)
    {
        const std::string& name = element.getStringKey();
        const auto* entry = dynamic_cast<const SGDictionary*>(element.getObject());
        // The first frame under a name stays: a later sheet does not replace it, and the aliases
        // of the skipped entry are not read either. This also lets a sheet be read again to
        // restore just the frames that are missing.
        if (entry == nullptr || m_frames->objectForKey(name) != nullptr)
        {
            continue;
        }
        const SheetFrame values = readSheetFrame(entry, format);
        auto* frame = new SGSpriteFrame();
        // Uses the long form, because sheet values are in pixels and the short one would scale
        // them again.
        frame->initWithTexture(texture, values.rect, values.isRotated, values.offset,
                               values.originalSize);
        if (format == kNewestSheetFormat)
        {
            if (const auto* aliases = dynamic_cast<const SGArray*>(entry->objectForKey("aliases")))
            {
                for (SGObject* alias : *aliases)
                {
                    if (const auto* aliasName = dynamic_cast<const SGString*>(alias))
                    {
                        // Stores the frame's name under the alias, not the frame itself. If
                        // "hero_0.png" lists the alias "hero", the key "hero" holds the text
                        // "hero_0.png", and replacing that frame later also changes what the alias
                        // finds.
                        auto* target = new SGString(name);
                        m_aliases->setObject(target, aliasName->getCString());
                        target->release();
                    }
                }
            }
        }
        m_frames->setObject(frame, name);
        frame->release();
    }
}

// Unlike loading a sheet, this replaces a frame already stored under the name.
void SGSpriteFrameCache::addSpriteFrame(SGSpriteFrame* frame, const char* name)
{
    if (frame == nullptr || name == nullptr)
    {
        return;
    }
    m_frames->setObject(frame, name);
}

SGSpriteFrame* SGSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // A real frame name is tried before the aliases. The cast needs no check, as both places that
    // fill this dictionary store sprite frames.
    if (auto* frame = static_cast<SGSpriteFrame*>(m_frames->objectForKey(name)))
    {
        return frame;
    }
    if (const auto* target = dynamic_cast<const SGString*>(m_aliases->objectForKey(name)))
    {
        // Follows one step: the alias leads to a frame name, which is not looked up as an alias in
        // turn. Null when that frame has been removed.
        return static_cast<SGSpriteFrame*>(m_frames->objectForKey(target->getCString()));
    }
    return nullptr;
}

void SGSpriteFrameCache::removeSpriteFrames()
{
    m_frames->removeAllObjects();
    m_aliases->removeAllObjects();
    // Goes together with the frames; with the marks left, loading the same sheets again would do
    // nothing.
    m_loadedFiles.clear();
}

void SGSpriteFrameCache::removeUnusedSpriteFrames()
{
    // Names are collected first and removed after the loop, because removing entries would change
    // the dictionary while it is being walked.
    std::vector<std::string> unused;
    for (const SGDictElement& element : *m_frames)
    {
        // A count of 1 means that the dictionary's own reference is the last one, so no sprite or
        // other owner holds the frame.
        if (element.getObject()->retainCount() == 1)
        {
            unused.push_back(element.getStringKey());
        }
    }
    if (!unused.empty())
    {
        removeFramesNamed(unused);
        // Removed frames may belong to any sheet: let every sheet be read again.
        m_loadedFiles.clear();
    }
}

void SGSpriteFrameCache::removeSpriteFrameByName(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    if (const auto* target = dynamic_cast<const SGString*>(m_aliases->objectForKey(name)))
    {
        // Copied: removing the alias entry below may release the string.
        const std::string frameName = target->getCString();
        // The alias stands for its frame, so removing by alias takes the frame away for its real
        // name and its other aliases too.
        m_frames->removeObjectForKey(frameName);
        // The entry keyed by the frame's name goes, not the alias itself: a lookup through
        // the alias then finds nothing, as the frame is gone.
        m_aliases->removeObjectForKey(frameName);
    }
    else
    {
        m_frames->removeObjectForKey(name);
    }
    // The sheet the frame came from is not recorded, so the marks of all sheets go. Reading one
    // again adds back what is missing and leaves present frames alone.
    m_loadedFiles.clear();
}

void SGSpriteFrameCache::removeSpriteFramesFromFile(const char* plist)
{
    if (plist == nullptr)
    {
        return;
    }
    // The sheet is read once more to learn its frame names. If it can no longer be read, its
    // frames and its mark stay.
    SGDictionary* dictionary = newSheetDictionary(plist);
    if (dictionary == nullptr)
    {
        return;
    }
    removeSpriteFramesFromDictionary(dictionary);
    m_loadedFiles.erase(plist);
    dictionary->release();
}

// Matches by name alone, so a frame of the same name that came from another sheet or was added in
// code is removed as well.
void SGSpriteFrameCache::removeSpriteFramesFromDictionary(SGDictionary* dictionary)
{
    SGDictionary* frames = dictionary != nullptr ? framesOf(dictionary) : nullptr;
    if (frames == nullptr)
    {
        return;
    }
    std::vector<std::string> listed;
    for (const SGDictElement& element : *frames)
    {
        if (m_frames->objectForKey(element.getStringKey()) != nullptr)
        {
            listed.push_back(element.getStringKey());
        }
    }
    removeFramesNamed(listed);
}

// Asks each frame for its texture, which for a frame made from a file name may load that image
// just to compare it. A null texture matches the frames that have none.
void SGSpriteFrameCache::removeSpriteFramesFromTexture(SGTexture2D* texture)
{
    std::vector<std::string> onTexture;
    for (const SGDictElement& element : *m_frames)
    {
        if (static_cast<SGSpriteFrame*>(element.getObject())->getTexture() == texture)
        {
            onTexture.push_back(element.getStringKey());
        }
    }
    removeFramesNamed(onTexture);
}

// Touches neither the aliases nor the marks of loaded sheets; callers see to the marks where
// needed. An alias of a removed frame finds nothing until a frame of that name is added again.
void SGSpriteFrameCache::removeFramesNamed(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        m_frames->removeObjectForKey(name);
    }
}

} // namespace engine2d
