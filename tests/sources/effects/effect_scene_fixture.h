#pragma once

#include "core/file_utils/SGFileUtils.h"
#include "core/log/DebugLogSink.h"
#include "effects/data/CEffectDataCache.h"
#include "effects/picani/CPicAniCache.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/TempFolder.h"

#include <string>

namespace effects_test
{

// Effects played by a real director into the headless surface (frames of 1/60 s stepped by
// hand), with files read from a fresh folder. Each test starts and ends with empty effect and
// picture-animation caches.
class EffectSceneTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        resetGlobals();
        SpriteSceneTest::SetUp();
        engine2d::SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
    }

    void TearDown() override
    {
        qkfx::CEffectDataCache::purgeForTests();
        qkfx::CPicAniCache::purgeForTests();
        SpriteSceneTest::TearDown();
        resetGlobals();
    }

    static void resetGlobals()
    {
        qkfx::CEffectDataCache::purgeForTests();
        qkfx::CPicAniCache::purgeForTests();
        engine2d::SGFileUtils::purgeFileUtils();
        engine2d::DebugLogSink::getInstance()->reset();
    }

    void writeFile(const std::string& name, const std::string& text)
    {
        folder.write(name, toBytes(text));
    }

    // Writes a picture-animation file of count solid pictures (each a width × height image of
    // one colour) and their images.
    void writePictureAnimation(const std::string& name, int count, int width, int height,
                               engine2d::sgColor4B colour)
    {
        std::string xml = "<anim pic_count=\"" + std::to_string(count) + "\">";
        for (int i = 0; i < count; ++i)
        {
            const std::string image = "pic" + std::to_string(i) + ".png";
            writeImage(image, width, height, colour);
            xml += "<pic file=\"" + image + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                   std::to_string(height) + "\"/>";
        }
        writeFile(name, xml + "</anim>");
    }

    void writeImage(const std::string& name, int width, int height, engine2d::sgColor4B colour);

    void runFramesFor(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i)
        {
            drawFrame();
        }
    }

    TempFolder folder;
};

} // namespace effects_test
