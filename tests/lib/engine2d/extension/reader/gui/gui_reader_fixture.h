#pragma once

#include "core/file_utils/SGFileUtils.h"
#include "extension/editor_format/CSBWriter.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/reader/gui/gui_reader_registration.h"
#include "extension/timeline/NodeReader.h"
#include "extension/uiaction/ActionManager.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/TempFolder.h"
#include "uiwriter/UiLayout.h"

#include <string>

namespace engine2d_test
{

// A headless director drawing into the GL test surface, a temporary folder as the only search
// path, and a fresh object factory, GUI reader and action manager for each test. Tests that
// replace a class register it before calling registerClasses (the first registration wins).
class GUIReaderTest : public SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        engine2d::SGFileUtils::purgeFileUtils();
        engine2d::SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        engine2d::extension::ObjectFactory::purgeFactory();
    }

    void TearDown() override
    {
        engine2d::extension::ActionManager::purge();
        engine2d::extension::GUIReader::purge();
        studio::timeline::NodeReader::destroyInstance();
        engine2d::extension::ObjectFactory::purgeFactory();
        engine2d::extension::setReaderFilePath("");
        engine2d::SGFileUtils::purgeFileUtils();
        SpriteSceneTest::TearDown();
    }

    static void registerClasses()
    {
        engine2d::extension::registerGUIReaderClasses();
    }

    static engine2d::extension::GUIReader& reader()
    {
        return *engine2d::extension::GUIReader::shareReader();
    }

    void writeText(const std::string& name, const std::string& text)
    {
        folder.write(name, toBytes(text));
    }

    void writeJson(const std::string& name, const uiwriter::UiDocumentLayout& layout)
    {
        writeText(name, uiwriter::writeUiJson(layout));
    }

    void writeCsb(const std::string& name, const uiwriter::UiDocumentLayout& layout,
                  bool compress = false)
    {
        folder.write(name, uiwriter::writeUiCsb(layout, compress));
    }

    // A JSON text written as it stands in the binary form.
    void writeBinary(const std::string& name, const std::string& json)
    {
        rapidjson::Document document;
        document.Parse(json.c_str());
        folder.write(name, engine2d::extension::writeCsb(document));
    }

    TempFolder folder;
};

} // namespace engine2d_test
