#pragma once

namespace engine2d::extension
{

// Loads the sprite sheets of armature files into the shared sprite-frame cache. Holds no
// state. Main thread only.
class SGSpriteFrameLoader
{
public:
    // Created on first use.
    static SGSpriteFrameLoader* sharedSpriteFrameLoader();
    static void purge();

    // Adds the sheet's frames with the given image (the cache loads the texture).
    void addSpriteFramesFromFile(const char* plistPath, const char* imagePath);

private:
    SGSpriteFrameLoader() = default;
};

} // namespace engine2d::extension
