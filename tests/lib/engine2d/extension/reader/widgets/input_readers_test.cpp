/*
 * Checks how the slider, loading bar and text field readers turn options into widget state, with
 * JSON and CSB rows side by side in one table per widget. A row names its form, its options and
 * the values expected afterwards; the loop creates a widget, picks the apply call by the binary
 * flag and compares the getters. The rows matter most where the forms part ways: a missing key can
 * give a default in JSON and zero in CSB, and a value that JSON ties to a flag or to a second key
 * can apply alone in CSB.
 */
#include "extension/ui/widgets/LoadingBar.h"
#include "extension/ui/widgets/Slider.h"
#include "extension/ui/widgets/TextField.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "lib/engine2d/extension/reader/widgets/reader_fixture.h"

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::WidgetReaderTest;

TEST_F(WidgetReaderTest, SliderKeys)
{
    imageFile("bar.png", 30, 8);
    struct Case
    {
        const char* label;
        bool binary;
        std::string options;
        bool scale9;
        // Compared only in rows that expect Scale9, so the 0 in the row without it is a filler and
        // not an expected width.
        float width;
        int percent;
    };
    const std::string bar = R"("barFileNameData": )" + resource("bar.png");
    // A Scale9 bar without a length is 290 wide in JSON but 0 in CSB. Without Scale9, JSON drops
    // length 50 yet still applies percent 30. In the last row length and width disagree and the
    // length wins: 70, not 5, although Scale9 is switched on after both in the text.
    const Case cases[] = {
        {"JSON Scale9 without length", false, R"({"scale9Enable": true, )" + bar + "}", true, 290,
         0},
        {"JSON length needs Scale9", false, R"({"length": 50, "percent": 30, )" + bar + "}", false,
         0, 30},
        {"CSB Scale9 without length", true, R"({"scale9Enable": 1, )" + bar + "}", true, 0, 0},
        {"CSB percent and length after the commit", true,
         R"({"percent": 40, "length": 70, "width": 5, "scale9Enable": 1, )" + bar + "}", true, 70,
         40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::Slider* slider = ui::Slider::create();
        if (c.binary)
        {
            applyCsb(SliderReader::instance(), slider, c.options);
        }
        else
        {
            applyJson(SliderReader::instance(), slider, c.options);
        }
        EXPECT_EQ(slider->isScale9Enabled(), c.scale9);
        // A bar without Scale9 has no length to check; the flag itself was compared just above, so
        // a wrong flag cannot slip past this condition.
        if (c.scale9)
        {
            EXPECT_EQ(slider->getCustomSize().width, c.width);
        }
        EXPECT_EQ(slider->getPercent(), c.percent);
    }
}

TEST_F(WidgetReaderTest, LoadingBarKeys)
{
    imageFile("fill.png", 20, 5);
    struct Case
    {
        const char* label;
        bool binary;
        std::string options;
        int percent;
        int direction;
        // Looked at only when the bar is not Scale9; the Scale9 rows carry 0 by 0 as a filler.
        SGSize contentSize;
        SGRect capInsets;
    };
    const std::string texture = R"("textureData": )" + resource("fill.png");
    // A bar with no percent key is full in JSON, 100, and empty in CSB, 0. An empty path loads no
    // image but leaves the other defaults in place. Insets count in JSON only with Scale9 on,
    // where missing ones become 0, 0, 1, 1; in CSB a missing inset is 0, so capInsetsX 3 alone
    // gives 3, 0, 0, 0.
    const Case cases[] = {
        {"JSON defaults: full", false, "{" + texture + "}", 100, 0, SGSize(20, 5), SGRect()},
        {"CSB defaults: empty", true, "{" + texture + "}", 0, 0, SGSize(20, 5), SGRect()},
        {"JSON empty path", false, R"({"textureData": )" + resource("") + "}", 100, 0, SGSize(0, 0),
         SGRect()},
        {"JSON insets need Scale9", false, R"({"capInsetsX": 3, "direction": 1})", 100, 1,
         SGSize(0, 0), SGRect()},
        {"JSON Scale9 inset defaults", false,
         R"({"scale9Enable": true, "width": 50, "height": 5, "percent": 20, )" + texture + "}", 20,
         0, SGSize(0, 0), SGRect(0, 0, 1, 1)},
        {"CSB Scale9 insets after the commit", true,
         R"({"capInsetsX": 3, "scale9Enable": 1, "width": 50, "percent": 60, "direction": 1, )" +
             texture + "}",
         60, 1, SGSize(0, 0), SGRect(3, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::LoadingBar* bar = ui::LoadingBar::create();
        if (c.binary)
        {
            applyCsb(LoadingBarReader::instance(), bar, c.options);
        }
        else
        {
            applyJson(LoadingBarReader::instance(), bar, c.options);
        }
        EXPECT_EQ(bar->getPercent(), c.percent);
        EXPECT_EQ(bar->getDirection(), c.direction);
        if (!bar->isScale9Enabled())
        {
            EXPECT_EQ(bar->getContentSize(), c.contentSize);
        }
        // Unlike the content size, the insets are compared in both modes, which is what proves
        // that JSON leaves them alone without Scale9.
        EXPECT_EQ(bar->getCapInsets(), c.capInsets);
    }
}

TEST_F(WidgetReaderTest, TextFieldKeys)
{
    // Has one member for each getter compared at the end of the loop, in the same order, so that a
    // row can be filled positionally.
    struct Expected
    {
        std::string placeHolder;
        std::string text;
        int fontSize;
        std::string fontName;
        bool maxLengthEnabled;
        int maxLength;
        bool passwordEnabled;
        std::string passwordStyle;
        SGSize touchSize;
    };
    struct Case
    {
        const char* label;
        bool binary;
        const char* options;
        Expected expected;
    };
    // Maximum length 10, password style "*" and touch size 1 by 2 are the values set before the
    // read, so a row that expects them says the reader left them alone. JSON takes the touch size
    // only as a pair: width 100 alone changes nothing, while CSB gives 100 by 2. CSB also stores
    // length 5 and style "#" with the limit switched off and no password flag given.
    const Case cases[] = {
        {"JSON defaults",
         false,
         "{}",
         {"inputs words here", "Text Field", 20, "微软雅黑", false, 10, false, "*", SGSize(1, 2)}},
        {"JSON limits on without values",
         false,
         R"({"maxLengthEnable": true, "passwordEnable": true, "touchSizeWidth": 100})",
         {"inputs words here", "Text Field", 20, "微软雅黑", true, 10, true, "*", SGSize(1, 2)}},
        {"JSON values",
         false,
         R"({"placeHolder": "name", "text": "bob", "fontSize": 12, "fontName": "Arial",
             "maxLengthEnable": true, "maxLength": 4, "passwordEnable": true,
             "passwordStyleText": "#", "touchSizeWidth": 30, "touchSizeHeight": 40})",
         {"name", "bob", 12, "Arial", true, 4, true, "#", SGSize(30, 40)}},
        {"CSB values apply whatever the flags",
         true,
         R"({"placeHolder": "name", "text": "bob", "fontSize": 12, "fontName": "Arial",
             "maxLengthEnable": 0, "maxLength": 5, "passwordStyleText": "#",
             "touchSizeWidth": 100})",
         {"name", "bob", 12, "Arial", false, 5, false, "#", SGSize(100, 2)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::TextField* field = ui::TextField::create();
        // These three must be set before the apply call and differ from the values in the options;
        // otherwise a skipped key and an applied one would look alike.
        field->setMaxLength(10);
        field->setPasswordStyleText("*");
        field->setTouchSize(SGSize(1, 2));
        if (c.binary)
        {
            applyCsb(TextFieldReader::instance(), field, c.options);
        }
        else
        {
            applyJson(TextFieldReader::instance(), field, c.options);
        }
        EXPECT_EQ(field->getPlaceHolder(), c.expected.placeHolder);
        EXPECT_EQ(field->getStringValue(), c.expected.text);
        EXPECT_EQ(field->getFontSize(), c.expected.fontSize);
        EXPECT_EQ(field->getFontName(), c.expected.fontName);
        EXPECT_EQ(field->isMaxLengthEnabled(), c.expected.maxLengthEnabled);
        EXPECT_EQ(field->getMaxLength(), c.expected.maxLength);
        EXPECT_EQ(field->isPasswordEnabled(), c.expected.passwordEnabled);
        EXPECT_EQ(field->getPasswordStyleText(), c.expected.passwordStyle);
        EXPECT_EQ(field->getTouchSize(), c.expected.touchSize);
    }
}
