#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d
{

class SGAnimation;
class SGDictionary;

// The shared registry of animations by name, filled in code or from animation property lists
// (formats 1 and 2), whose frames come from the sprite-frame cache. Retains its animations.
// Main (GL) thread only.
class SGAnimationCache : public SGObject
{
public:
    SGAnimationCache();
    ~SGAnimationCache() override;

    // The shared instance, created on first use.
    static SGAnimationCache* sharedAnimationCache();
    // Releases the shared instance; the next sharedAnimationCache builds a new one.
    static void purgeSharedAnimationCache();

    // Stores the animation under the name, replacing an existing one; nulls are refused.
    void addAnimation(SGAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    // Null for an unknown name.
    SGAnimation* animationByName(const char* name);

    // Reads the property list (logged when it cannot be read) and adds its animations.
    void addAnimationsWithFile(const char* plist);
    // Loads the sprite sheets the dictionary lists ("properties" / "spritesheets", relative
    // to plist when given), then adds its animations when its format is 1 or 2. Frames the
    // sprite-frame cache does not have are left out.
    void addAnimationsWithDictionary(SGDictionary* dictionary, const char* plist);

private:
    // Adds the animations of a format 1 or 2 "animations" dictionary.
    void parseAnimations(SGDictionary* animations, int format);

    Retained<SGDictionary> m_animations;
};

} // namespace engine2d
