/*
 * Checks how the legacy property reader turns JSON into widgets: which class names it knows, which
 * defaults it fills in and what it does with incomplete or mistyped options. The tests hand JSON
 * text to the fixture, which parses it and passes it straight to one property reader, so neither
 * files nor version checks take part. The returned widget is then examined through its getters. A
 * null result means that the class was refused; missing or odd options still give a widget.
 */
#include "extension/reader/gui/WidgetPropertiesReader0250.h"

#include "core/base/Retained.h"
#include "extension/editor_format/json_document.h"
#include "extension/reader/widgets/ui_document_in_read.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/Slider.h"
#include "lib/engine2d/extension/reader/gui/gui_reader_fixture.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

// Legacy widgets read from JSON text by one reader whose resource folder is "ui/".
class LegacyReaderTest : public GUIReaderTest
{
protected:
    // Parses the text into a document of its own and reads it from there. The parsed documents
    // stay in the fixture until the test ends. The reference is taken after emplace_back and used
    // only within this call, since a later read may make the vector grow and move its elements. A
    // text that does not parse is recorded as a failure but does not stop the read.
    ui::Widget* read(const std::string& text)
    {
        SCOPED_TRACE(text);
        documents.emplace_back();
        rapidjson::Document& document = documents.back();
        EXPECT_TRUE(parseJsonDocument(document, text.data(), text.size()));
        return propertyReader->readJsonWidget(document);
    }

    // Wraps the options in a minimal widget: "Button" with "{}" becomes {"classname": "Button",
    // "options": {}}. The options go in unquoted, so they must be a valid JSON value, though not
    // necessarily an object.
    ui::Widget* readOptions(const char* className, const std::string& options)
    {
        return read(std::string(R"({"classname": ")") + className + R"(", "options": )"
                    + options + "}");
    }

    // Derives from the reader only to set the inherited folder in the constructor, since these
    // tests never go through a file load.
    struct LegacyReader : WidgetPropertiesReader0250
    {
        LegacyReader()
        {
            m_filePath = "ui/";
        }
    };

    // One reader serves all reads of a test. Googletest builds a new fixture for each test, so
    // nothing the reader keeps is carried over to the next.
    Retained<WidgetPropertiesReader> propertyReader =
        Retained<WidgetPropertiesReader>::adopt(new LegacyReader());
    std::vector<rapidjson::Document> documents;
};

} // namespace

TEST_F(LegacyReaderTest, ClassTableMakesTheLegacyKinds)
{
    struct Case
    {
        const char* className;
        const char* widget;
    };
    // Several names lead to the same kind: "TextArea" makes a Label and "DragPanel" a ScrollView.
    // A null marks names that this reader refuses, among them "Layout", which has to be spelled
    // "Panel" here.
    const Case cases[] = {
        {"Button", "Button"},         {"TextButton", "Button"},     {"CheckBox", "CheckBox"},
        {"Label", "Label"},           {"TextArea", "Label"},        {"LabelAtlas", "LabelAtlas"},
        {"LabelBMFont", "LabelBMFont"}, {"LoadingBar", "LoadingBar"}, {"ScrollView", "ScrollView"},
        {"DragPanel", "ScrollView"},  {"TextField", "TextField"},   {"ImageView", "ImageView"},
        {"Panel", "Layout"},          {"Slider", "Slider"},         {"Layout", nullptr},
        {"ListView", nullptr},        {"PageView", nullptr},        {"Widget", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // Names the document for the messages of this scope, so it has to exist before the read;
        // the expected line below contains this path.
        const UIDocumentInRead inRead("ui/old.json");
        // Created anew in each round, so the text compared below holds the lines of this class
        // only.
        LogLines log;
        ui::Widget* widget = readOptions(c.className, "{}");
        if (c.widget == nullptr)
        {
            EXPECT_EQ(widget, nullptr);
            // One line says why the widget is missing.
            EXPECT_EQ(log.text(), std::string("legacy UI reader ui/old.json: \"") + c.className +
                                      "\" is no widget class of files without a version (a "
                                      "layout is \"Panel\"): the widget and its children "
                                      "are skipped");
            continue;
        }
        EXPECT_EQ(log.text(), "");
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->getDescription(), c.widget);
        // The empty options carry no name, so this is the fallback name.
        EXPECT_STREQ(widget->getName(), "default");
    }
    // No class name at all: nothing, and the children find no parent.
    EXPECT_EQ(read(R"({"children": [{"classname": "Button"}]})"), nullptr);
}

TEST_F(LegacyReaderTest, ColourAndAnchorDefaults)
{
    // Only red is given, so green and blue fall back to 255. An opacity of 300 does not saturate
    // but keeps its low byte: 300 - 256 = 44.
    ui::Widget* image = readOptions("ImageView", R"({"colorR": 10, "opacity": 300})");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getColor(), (sgColor3B{10, 255, 255}));
    EXPECT_EQ(image->getOpacity(), 300 & 0xff);
    EXPECT_FLOAT_EQ(image->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(image->getAnchorPoint().y, 0.5f);

    // The fallback for a missing anchor depends on the kind: 0.5 for the image above but 0 for a
    // panel. Each axis falls back alone, so x keeps its 0.25.
    ui::Widget* panel = readOptions("Panel", R"({"anchorPointX": 0.25})");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getAnchorPoint().x, 0.25f);
    EXPECT_FLOAT_EQ(panel->getAnchorPoint().y, 0.0f);
}

TEST_F(LegacyReaderTest, CommonKeysAndChildrenInZOrder)
{
    ui::Widget* panel = read(R"({"classname": "Panel", "options": {"name": "root", "tag": 4,
        "actiontag": 9, "x": 10, "y": 20, "width": 50, "height": 30, "visible": false,
        "scaleX": 2, "rotation": 45},
        "children": [
            {"classname": "ImageView", "options": {"name": "back", "ZOrder": 2}},
            {"classname": "Nothing", "children": [{"classname": "Label"}]},
            {"classname": "Label", "options": {"name": "front", "ZOrder": 1, "text": "hi"}}]})");
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->getName(), "root");
    EXPECT_EQ(panel->getTag(), 4);
    EXPECT_EQ(panel->getActionTag(), 9);
    EXPECT_FLOAT_EQ(panel->getPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(panel->getSize().height, 30.0f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScaleX(), 2.0f);
    // Only "scaleX" is in the options, and the other axis must not follow it.
    EXPECT_FLOAT_EQ(panel->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(panel->getRotation(), 45.0f);
    // The unknown class and its subtree are skipped; each child keeps its own z-order.
    const std::vector<ui::Widget*> children = panel->getWidgetChildren();
    // The list follows the file and not the z-order: "back" with 2 stays ahead of "front" with 1.
    // The Label below the unknown class must not move up to the panel, which would make three.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_STREQ(children[0]->getName(), "back");
    EXPECT_EQ(children[0]->getZOrder(), 2);
    EXPECT_STREQ(children[1]->getName(), "front");
    EXPECT_EQ(children[1]->getZOrder(), 1);
}

TEST_F(LegacyReaderTest, ScaleNineSizesFollowTheirKind)
{
    // A button takes the scale-9 size only with both members.
    auto* button = static_cast<ui::Button*>(readOptions(
        "Button", R"({"width": 40, "height": 20, "scale9Enable": true, "scale9Width": 90})"));
    ASSERT_NE(button, nullptr);
    // "scale9Height" is missing, so the 90 is ignored and the plain width of 40 applies.
    EXPECT_FLOAT_EQ(button->getSize().width, 40.0f);
    button = static_cast<ui::Button*>(readOptions(
        "Button", R"({"scale9Enable": true, "scale9Width": 90, "scale9Height": 30,
                      "capInsetsX": 2, "capInsetsWidth": 4})"));
    ASSERT_NE(button, nullptr);
    // Both scale-9 members are present here, so they set the size without any plain width or
    // height.
    EXPECT_FLOAT_EQ(button->getSize().width, 90.0f);
    EXPECT_FLOAT_EQ(button->getSize().height, 30.0f);
    EXPECT_FLOAT_EQ(button->getCapInsetNormalRenderer().origin.x, 2.0f);

    // A scale-9 slider bar takes the length and keeps its own height.
    auto* slider = static_cast<ui::Slider*>(readOptions(
        "Slider", R"({"barTextureScale9Enable": true, "barFileName": "", "length": 300,
                      "height": 12})"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->getSize().width, 300.0f);
}

TEST_F(LegacyReaderTest, LayoutAndScrollKeys)
{
    auto* scroll = static_cast<ui::ScrollView*>(readOptions(
        "DragPanel", R"({"direction": 1.9, "clipAble": true, "innerWidth": 300,
                         "innerHeight": 100, "bounceEnable": true})"));
    ASSERT_NE(scroll, nullptr);
    // A fractional direction is cut to its whole part, so 1.9 reads as 1 and is not rounded up to
    // 2.
    EXPECT_EQ(scroll->getDirection(), 1);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, 300.0f);
    // The red value of 300 lies beyond a colour byte; the test asks only that it does not disturb
    // the clipping and the colour type.
    auto* panel = static_cast<ui::Layout*>(
        readOptions("Panel", R"({"clipAble": true, "colorType": 1, "bgColorR": 300})"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundColorType(), ui::LAYOUT_COLOR_SOLID);
}

// Members a kind needs but the file lacks leave its setter uncalled; the widget stays usable.
TEST_F(LegacyReaderTest, IncompleteKindsAreLeftAsCreated)
{
    // A null text counts like a missing one: each of these kinds must still be created, without
    // the text being set.
    for (const char* className : {"Label", "TextArea", "LabelBMFont", "TextField"})
    {
        SCOPED_TRACE(className);
        EXPECT_NE(readOptions(className, R"({"passwordEnable": true, "text": null})"), nullptr);
    }
    struct Case
    {
        const char* options;
        const char* text;
    };
    // One missing piece is enough to leave the atlas without text: the second row lacks
    // "itemHeight", and the third has all the measures but a null string. The "12" of the second
    // row must not show up.
    const Case atlases[] = {
        {R"({"stringValue": "12", "charMapFile": "", "itemWidth": 8, "itemHeight": 8,
             "startCharMap": "0"})", ""},
        {R"({"stringValue": "12", "charMapFile": "digits.png", "itemWidth": 8,
             "startCharMap": "0"})", ""},
        {R"({"stringValue": null, "charMapFile": "digits.png", "itemWidth": 8,
             "itemHeight": 8, "startCharMap": "0"})", ""},
    };
    for (const Case& c : atlases)
    {
        SCOPED_TRACE(c.options);
        auto* atlas = static_cast<ui::LabelAtlas*>(readOptions("LabelAtlas", c.options));
        ASSERT_NE(atlas, nullptr);
        EXPECT_STREQ(atlas->getStringValue(), c.text);
    }
    // Options of the wrong JSON types read as their defaults.
    EXPECT_NE(readOptions("Button", R"({"normal": 5, "scale9Enable": "yes", "width": "x"})"),
              nullptr);
    // Options that are an array instead of an object must not cost the panel either.
    EXPECT_NE(readOptions("Panel", "[1, 2]"), nullptr);
}
