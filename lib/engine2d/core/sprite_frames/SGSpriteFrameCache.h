#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <set>
#include <string>
#include <vector>

namespace engine2d
{

class SGDictionary;
class SGSpriteFrame;
class SGTexture2D;

// The shared registry of sprite frames by name, filled from sprite-sheet property lists
// (formats 0 to 3, format 3 with aliases) or in code. Retains its frames and remembers which
// sheet files it has read, so each is read once. Main (GL) thread only.
class SGSpriteFrameCache : public SGObject
{
public:
    SGSpriteFrameCache();
    ~SGSpriteFrameCache() override;

    // The shared instance, created on first use.
    static SGSpriteFrameCache* sharedSpriteFrameCache();
    // Releases the shared instance; the next sharedSpriteFrameCache builds a new one.
    static void purgeSharedSpriteFrameCache();

    // Reads the sheet once, with the texture its "metadata" / "textureFileName" names
    // (relative to the sheet), else the sheet's name with ".png" for its extension. When the
    // texture cannot be loaded nothing is added and the sheet can be tried again.
    void addSpriteFramesWithFile(const char* plist);
    // The same with the texture of the given image file.
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* plist, SGTexture2D* texture);
    // Editor formats read a sheet with the image of the sheet's own name (".png" for its
    // extension): before the sheet is first read, this says so in one line under `reader` when
    // the sheet names another image than `textureFileName`, the one they load.
    void noteDerivedTexture(const char* reader, const std::string& plist,
                            const std::string& textureFileName) const;
    // Adds the frames of a parsed sheet for the texture (null allowed); names the cache
    // already has keep their frames. Entries that are not dictionaries are skipped.
    void addSpriteFramesWithDictionary(SGDictionary* dictionary, SGTexture2D* texture);

    // Stores the frame under the name, replacing an existing one; nulls are refused.
    void addSpriteFrame(SGSpriteFrame* frame, const char* name);
    // The frame under the name or under the frame name the alias stands for; else null.
    SGSpriteFrame* spriteFrameByName(const char* name);

    void removeSpriteFrames();
    // Removes the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* name);
    // Removes the frames the sheet lists, and forgets that the sheet was read.
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromDictionary(SGDictionary* dictionary);
    void removeSpriteFramesFromTexture(SGTexture2D* texture);

private:
    void removeFramesNamed(const std::vector<std::string>& names);

    Retained<SGDictionary> m_frames;
    // Alias name -> SGString of a frame name.
    Retained<SGDictionary> m_aliases;
    std::set<std::string> m_loadedFiles;
};

} // namespace engine2d
