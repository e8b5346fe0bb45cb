/*
 * A lazily created shared object that forwards sprite sheet loading to the sprite-frame cache.
 */
#include "extension/armature/SGSpriteFrameLoader.h"

#include "core/sprite_frames/SGSpriteFrameCache.h"

namespace engine2d::extension
{

namespace
{

SGSpriteFrameLoader* sharedInstance = nullptr;

} // namespace

SGSpriteFrameLoader* SGSpriteFrameLoader::sharedSpriteFrameLoader()
{
    if (sharedInstance == nullptr)
    {
        sharedInstance = new SGSpriteFrameLoader();
    }
    return sharedInstance;
}

void SGSpriteFrameLoader::purge()
{
    delete sharedInstance;
    // Cleared so that the next sharedSpriteFrameLoader call creates a new loader instead of
    // returning the deleted one.
    sharedInstance = nullptr;
}

void SGSpriteFrameLoader::addSpriteFramesFromFile(const char* plistPath, const char* imagePath)
{
    SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistPath, imagePath);
}

} // namespace engine2d::extension
