#pragma once

#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/CSBWriter.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/reader/widgets/WidgetReaderProtocol.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"
#include "support/geometry_printing.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine2d_test
{

// Widgets on the GL test scene, read by widget readers from JSON options given as text, or
// from the CSB file the CSB writer makes of the same text. The UI file's folder is a
// temporary folder, where imageFile writes the pictures that resource objects name.
class WidgetReaderTest : public WidgetSceneTest
{
protected:
    void SetUp() override
    {
        WidgetSceneTest::SetUp();
        engine2d::extension::setReaderFilePath(folder.getPath());
    }

    void TearDown() override
    {
        engine2d::extension::setReaderFilePath("");
        WidgetSceneTest::TearDown();
    }

    void applyJson(engine2d::extension::WidgetReaderProtocol* reader, engine2d::ui::Widget* widget,
                   const std::string& options)
    {
        rapidjson::Document document;
        document.Parse(options.c_str());
        ASSERT_FALSE(document.HasParseError()) << options;
        reader->applyJsonOptions(widget, document);
    }

    // The parsed text, kept until the next call.
    const rapidjson::Value& parse(const std::string& text)
    {
        m_document.Parse(text.c_str());
        EXPECT_FALSE(m_document.HasParseError()) << text;
        return m_document;
    }

    // The options become the root object of the file.
    void applyCsb(engine2d::extension::WidgetReaderProtocol* reader, engine2d::ui::Widget* widget,
                  const std::string& options)
    {
        rapidjson::Document document;
        document.Parse(options.c_str());
        ASSERT_FALSE(document.HasParseError()) << options;
        std::vector<uint8_t> bytes = engine2d::extension::writeCsb(document);
        engine2d::extension::CSBLoader loader;
        ASSERT_TRUE(loader.parse(bytes.data(), bytes.size())) << options;
        reader->applyBinaryOptions(widget, loader, *loader.getRootNode());
    }

    // A sprite frame of the shared cache, width × height, under the name.
    void addSpriteFrame(const std::string& name, int width, int height)
    {
        engine2d::SGTexture2D* texture = engine2d::SGTextureCache::sharedTextureCache()->addImage(
            imageFile(name + ".frame.png", width, height).c_str());
        engine2d::SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            engine2d::SGSpriteFrame::createWithTexture(
                texture,
                engine2d::SGRect(0, 0, static_cast<float>(width), static_cast<float>(height))),
            name.c_str());
    }

    rapidjson::Document m_document;

    // A JSON resource object.
    static std::string resource(const std::string& path, int type = 0)
    {
        return R"({"path": ")" + path + R"(", "plistFile": "", "resourceType": )" +
               std::to_string(type) + "}";
    }
};

} // namespace engine2d_test
