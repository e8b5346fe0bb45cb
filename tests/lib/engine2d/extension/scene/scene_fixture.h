#pragma once

#include "artmaker/sample_art.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/file_utils/SGFileUtils.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/scene/components/scene_components.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/scene/reader/TriggerMng.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "scenewriter/SceneLayout.h"
#include "support/TempFolder.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine2d::test
{

// Scenes read on a director drawing into the GL test surface, from a fresh temporary folder
// that is the only search path and holds the sprite sheet "cards" (cards.plist, cards.png).
// The director's scene runs; the scene components are registered; no script engine is set; the
// scene and GUI readers, trigger manager, armature data and caches are purged after each test.
class SceneTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        SGFileUtils::purgeFileUtils();
        SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        extension::registerSceneComponents();
        std::string error;
        ASSERT_TRUE(artmaker::writeCardSheet(folder.getPath(), error)) << error;
        // The scene runs from the first frame on.
        drawFrame();
    }

    void TearDown() override
    {
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        extension::SceneReader::purge();
        extension::GUIReader::purge();
        extension::SGArmatureDataManager::purge();
        SGFileUtils::purgeFileUtils();
        SpriteSceneTest::TearDown();
    }

    void writeText(const std::string& name, const std::string& text)
    {
        folder.write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    static rapidjson::Document parse(const std::string& json)
    {
        rapidjson::Document document;
        document.Parse(json.c_str());
        EXPECT_FALSE(document.HasParseError()) << json;
        return document;
    }

    // The scene as stem.json and, laid out by the scene writer, stem.csb.
    void writeScene(const std::string& stem, const std::string& json)
    {
        const rapidjson::Document scene = parse(json);
        writeText(stem + ".json", scenewriter::writeSceneJson(scene));
        folder.write(stem + ".csb", scenewriter::writeSceneCsb(scene));
    }

    // Any JSON tree as a CSB file, for layouts the scene writer would not make.
    void writeRawCsb(const std::string& name, const std::string& json)
    {
        folder.write(name, scenewriter::writeCsbDocument(parse(json)));
    }

    TempFolder folder;
};

} // namespace engine2d::test
