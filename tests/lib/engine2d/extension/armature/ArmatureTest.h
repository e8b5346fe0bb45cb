#pragma once

#include "armaturewriter/ArmatureLayout.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/editor_format/CSBWriter.h"
#include "extension/editor_format/JsonHelper.h"
#include "support/GLTest.h"
#include "support/RuntimeTest.h"
#include "support/TempFolder.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine2d::test
{

// Armature data tests: the runtime of RuntimeTest (its scheduler stands in for the director's),
// file utilities that search a fresh temporary folder only, and the armature data manager and
// reader purged before and after each test, so that no loader thread or scheduled callback
// outlives it.
class ArmatureTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        SGFileUtils::purgeFileUtils();
        SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        extension::SGArmatureDataManager::purge();
    }

    void TearDown() override
    {
        extension::SGArmatureDataManager::purge();
        extension::JsonHelper::purgeHelper();
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGTextureCache::purgeSharedTextureCache();
        SGFileUtils::purgeFileUtils();
        RuntimeTest::TearDown();
    }

    static extension::SGArmatureDataManager* manager()
    {
        return extension::SGArmatureDataManager::sharedArmatureDataManager();
    }

    void writeText(const std::string& name, const std::string& text)
    {
        folder.write(name, toBytes(text));
    }

    // The layout as a JSON file and as a CSB file of the same document.
    void writeJsonAndCsb(const std::string& stem, const armaturewriter::ArmatureLayout& layout,
                         bool compress = false)
    {
        const std::string json = armaturewriter::writeArmatureJson(layout);
        writeText(stem + ".json", json);
        folder.write(stem + ".csb", csbOfJson(json, compress));
    }

    static std::vector<uint8_t> csbOfJson(const std::string& json, bool compress = false)
    {
        rapidjson::Document document;
        document.Parse(json.c_str());
        EXPECT_FALSE(document.HasParseError());
        return engine2d::extension::writeCsb(document, {compress, false});
    }

    TempFolder folder;
};

// Armature tests that build armatures, which take their shader program from the cache: that
// needs a GL context.
class ArmatureGLTest : public ArmatureTest
{
protected:
    void SetUp() override
    {
        ArmatureTest::SetUp();
        GLSurface* surface = engine2d_test::GLTest::sharedSurface();
        ASSERT_NE(surface, nullptr);
        ASSERT_TRUE(surface->makeCurrent());
    }
};

} // namespace engine2d::test
