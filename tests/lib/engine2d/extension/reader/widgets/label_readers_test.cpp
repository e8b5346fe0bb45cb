/*
 * Checks the readers of image views, labels, atlas labels and bitmap font labels against options
 * in the JSON and CSB forms. The tables pair an options text with the state expected on a new
 * widget, and the fixture's apply calls carry the text through the reader. Images and sprite
 * frames are registered first, since the content size is the sign that a resource was found. The
 * tests also fix the order of effects and the fallbacks, such as which size wins on a CSB image
 * view and when a font name becomes a path inside the UI folder.
 */
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/LabelBMFont.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "lib/engine2d/extension/reader/widgets/reader_fixture.h"

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::WidgetReaderTest;

TEST_F(WidgetReaderTest, JsonImageView)
{
    // File and frame have different sizes, so 12 by 9 or 5 by 4 in a row tells which of the two
    // lookups took place.
    imageFile("pic.png", 12, 9);
    addSpriteFrame("pic-frame", 5, 4);
    struct Case
    {
        const char* label;
        std::string options;
        bool scale9;
        // The size and the insets are compared only in Scale9 rows; elsewhere they are fillers.
        SGSize size;
        SGRect capInsets;
        SGSize contentSize;
    };
    // The resource type picks the lookup: 1 means a sprite frame, and type 2 loads nothing even
    // though pic.png exists. Scale9 without further keys gives a size of 80 by 80 and insets of 0,
    // 0, 1, 1, unlike the JSON button, whose insets stay zero.
    const Case cases[] = {
        {"file beside the UI file", R"({"fileNameData": )" + resource("pic.png") + "}", false,
         SGSize(0, 0), SGRect(), SGSize(12, 9)},
        {"sprite frame", R"({"fileNameData": )" + resource("pic-frame", 1) + "}", false,
         SGSize(0, 0), SGRect(), SGSize(5, 4)},
        {"other resource type", R"({"fileNameData": )" + resource("pic.png", 2) + "}", false,
         SGSize(0, 0), SGRect(), SGSize(0, 0)},
        {"Scale9 defaults", R"({"scale9Enable": true})", true, SGSize(80, 80), SGRect(0, 0, 1, 1),
         SGSize(0, 0)},
        {"Scale9 values", R"({"scale9Enable": true, "scale9Width": 20, "scale9Height": 30,
            "capInsetsX": 1, "capInsetsY": 2, "capInsetsWidth": 3, "capInsetsHeight": 4})",
         true, SGSize(20, 30), SGRect(1, 2, 3, 4), SGSize(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::ImageView* image = ui::ImageView::create();
        // Starting with Scale9 on makes the rows without the flag meaningful: they pass only if
        // the reader itself switches it off.
        image->setScale9Enabled(true);
        applyJson(ImageViewReader::instance(), image, c.options);
        EXPECT_EQ(image->isScale9Enabled(), c.scale9) << "the flag is always set";
        if (c.scale9)
        {
            EXPECT_EQ(image->getCustomSize(), c.size);
            EXPECT_EQ(image->getCapInsets(), c.capInsets);
        }
        EXPECT_EQ(image->getContentSize(), c.contentSize);
    }
}

TEST_F(WidgetReaderTest, CsbImageViewSizeComesFromTheCommitLast)
{
    ui::ImageView* image = ui::ImageView::create();
    // Both kinds of size are given with Scale9 on. The plain width and height are applied last, so
    // the result is 50 by 40 and scale9Width 100 is lost, the opposite of the CSB button. Insets
    // that are not given are 0, hence 2, 0, 5, 0.
    applyCsb(ImageViewReader::instance(), image,
             R"({"scale9Enable": 1, "width": 50, "height": 40, "scale9Width": 100,
                 "capInsetsX": 2, "capInsetsWidth": 5})");
    EXPECT_EQ(image->getCustomSize(), SGSize(50, 40));
    EXPECT_EQ(image->getCapInsets(), SGRect(2, 0, 5, 0));
}

TEST_F(WidgetReaderTest, LabelFontNames)
{
    struct Case
    {
        const char* font;
        bool binary;
        std::string expected;
    };
    // Names that become paths are joined straight onto this prefix; the expected strings add no
    // separator of their own.
    const std::string folderPath = folder.getPath();
    // JSON puts the folder in front only when the name ends in the ttf extension, in lower or
    // mixed case as the first two rows show. The ending has to be last, so a.ttf.bak stays a plain
    // name. CSB puts the folder in front of a name without an extension too, so Arial becomes a
    // path there.
    const Case cases[] = {
        {"fonts/a.ttf", false, folderPath + "fonts/a.ttf"},
        {"a.Ttf", false, folderPath + "a.Ttf"},
        {"Arial", false, "Arial"},
        {"a.ttf.bak", false, "a.ttf.bak"},
        {"Arial", true, folderPath + "Arial"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.font) + (c.binary ? ", CSB" : ", JSON"));
        ui::Label* label = ui::Label::create();
        // The font name goes into the text without escaping, so a row must not use quotes or
        // backslashes.
        const std::string options = std::string(R"({"fontName": ")") + c.font + R"("})";
        if (c.binary)
        {
            applyCsb(LabelReader::instance(), label, options);
        }
        else
        {
            applyJson(LabelReader::instance(), label, options);
        }
        EXPECT_EQ(label->getFontName(), c.expected);
    }
}

TEST_F(WidgetReaderTest, LabelKeysFromJsonAndCsb)
{
    // The label ties its text area to its size whenever the size changes, so the area is not
    // checked here.
    ui::Label* defaults = ui::Label::create();
    // An empty object reaches every fallback at once: the text, the font size and the font name
    // below come from the reader's JSON defaults.
    applyJson(LabelReader::instance(), defaults, "{}");
    EXPECT_STREQ(defaults->getStringValue(), "Text Label");
    EXPECT_EQ(defaults->getFontSize(), 20);
    EXPECT_STREQ(defaults->getFontName(), "微软雅黑");

    // The alignments are given as numbers, and the checks below tie them to the enum: horizontal 2
    // is right, vertical 1 is centre. No value equals the JSON default, so a key that was skipped
    // would show.
    const char* const options = R"({"touchScaleEnable": true, "text": "hi", "fontSize": 9,
        "areaWidth": 50, "areaHeight": 60, "hAlignment": 2, "vAlignment": 1})";
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "CSB" : "JSON");
        ui::Label* label = ui::Label::create();
        if (binary)
        {
            applyCsb(LabelReader::instance(), label, options);
        }
        else
        {
            applyJson(LabelReader::instance(), label, options);
        }
        EXPECT_TRUE(label->isTouchScaleChangeEnabled());
        EXPECT_STREQ(label->getStringValue(), "hi");
        EXPECT_EQ(label->getFontSize(), 9);
        EXPECT_EQ(label->getTextHorizontalAlignment(), kSGTextAlignmentRight);
        EXPECT_EQ(label->getTextVerticalAlignment(), kSGVerticalTextAlignmentCenter);
    }
}

TEST_F(WidgetReaderTest, LabelAtlasPropertiesAndDefaults)
{
    // Ten digits across 240 pixels make cells 24 wide and 32 high, and the expected content sizes
    // below rest on that.
    imageFile("digits.png", 240, 32);
    struct Case
    {
        const char* label;
        bool binary;
        std::string options;
        std::string text;
        SGSize contentSize;
    };
    // The content size is the number of characters times the item size. JSON falls back to the ten
    // digits, 240 by 32, while "12" with items of 20 by 30 gives 40 by 30. CSB cuts 24.9 to 24, so
    // two characters are 48 wide and not 49.8. CSB has no such fallback, so a map file alone
    // leaves an empty label. A sprite frame, or a resource with no path, leaves the text unset as
    // well, even though stringValue is given.
    const Case cases[] = {
        {"JSON defaults", false, R"({"charMapFileData": )" + resource("digits.png") + "}",
         "0123456789", SGSize(240, 32)},
        {"JSON values", false,
         R"({"stringValue": "12", "itemWidth": 20, "itemHeight": 30, "startCharMap": "0",
             "charMapFileData": )" +
             resource("digits.png") + "}",
         "12", SGSize(40, 30)},
        {"JSON sprite frame sets nothing", false,
         R"({"stringValue": "12", "charMapFileData": )" + resource("digits.png", 1) + "}", "",
         SGSize(0, 0)},
        {"JSON without a path", false,
         R"({"stringValue": "12", "charMapFileData": {"resourceType": 0}})", "", SGSize(0, 0)},
        {"CSB item sizes cut toward zero", true,
         R"({"stringValue": "12", "itemWidth": 24.9, "itemHeight": 32, "startCharMap": "0",
             "charMapFileData": )" +
             resource("digits.png") + "}",
         "12", SGSize(48, 32)},
        {"CSB defaults", true, R"({"charMapFileData": )" + resource("digits.png") + "}", "",
         SGSize(0, 0)},
        {"CSB sprite frame sets nothing", true,
         R"({"stringValue": "12", "charMapFileData": )" + resource("digits.png", 1) + "}", "",
         SGSize(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::LabelAtlas* label = ui::LabelAtlas::create();
        if (c.binary)
        {
            applyCsb(LabelAtlasReader::instance(), label, c.options);
        }
        else
        {
            applyJson(LabelAtlasReader::instance(), label, c.options);
        }
        // Text and size are checked together because they are set together: where the map cannot
        // be used, both must stay empty.
        EXPECT_EQ(label->getStringValue(), c.text);
        EXPECT_EQ(label->getContentSize(), c.contentSize);
    }
}

TEST_F(WidgetReaderTest, LabelBMFontWithoutAUsableFontKeepsItsCommonProperties)
{
    // Three ways to have no font: a resource without a path, a resource of the sprite frame type,
    // and no resource at all with a null text. The name is in each text, as it is the common
    // property that must survive.
    const char* const cases[] = {
        R"({"name": "score", "fileNameData": {"resourceType": 0}})",
        R"({"name": "score", "fileNameData": {"path": "a.fnt", "resourceType": 1}})",
        R"({"name": "score", "text": null})",
    };
    for (const char* options : cases)
    {
        SCOPED_TRACE(options);
        ui::LabelBMFont* label = ui::LabelBMFont::create();
        applyJson(LabelBMFontReader::instance(), label, options);
        EXPECT_STREQ(label->getName(), "score");
        // A second label is needed for CSB, since the name already set from JSON on the first one
        // would hide a failure.
        ui::LabelBMFont* binary = ui::LabelBMFont::create();
        applyCsb(LabelBMFontReader::instance(), binary, options);
        EXPECT_STREQ(binary->getName(), "score");
    }
}
