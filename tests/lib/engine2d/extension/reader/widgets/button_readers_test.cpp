/*
 * Checks what the button and check box readers leave on a widget once they have applied a UI
 * file's options. The fixture supplies the images, the sprite frames and the two apply calls, one
 * for the JSON form and one for the CSB form. A test creates a widget, passes it with an options
 * text to the shared reader instance, then reads the result back through the widget's getters. The
 * two forms share their keys but not all their rules: a JSON button ignores a Scale9 width given
 * without a height, while a CSB button takes it and keeps zero for the height.
 */
#include "core/sprite_nodes/SGSprite.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/CheckBox.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "extension/reader/widgets/ui_document_in_read.h"
#include "lib/engine2d/extension/reader/widgets/reader_fixture.h"
#include "support/LogLines.h"

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::WidgetReaderTest;

TEST_F(WidgetReaderTest, JsonButton)
{
    // The two images differ in size, so the button's content size alone tells which one was
    // loaded, or that none was.
    imageFile("normal.png", 10, 6);
    addSpriteFrame("frame.png", 4, 3);
    struct Case
    {
        const char* label;
        std::string options;
        bool scale9;
        // The custom size, which the size keys set; contentSize below is what the loaded image
        // gives the button.
        SGSize size;
        SGRect capInsets;
        SGSize contentSize;
    };
    // JSON needs the Scale9 flag before insets or Scale9 sizes count, and needs both sizes
    // together. With the flag on, 50 by 60 becomes the custom size; with the flag on but only
    // scale9Width 50 given, the plain width and height of 7 by 8 stay. Resource type 1 looks the
    // name up as a sprite frame, hence 4 by 3 for frame.png.
    const Case cases[] = {
        {"no members", "{}", false, SGSize(0, 0), SGRect(), SGSize(0, 0)},
        {"Scale9 off skips insets and Scale9 size",
         R"({"capInsetsX": 1, "scale9Width": 50, "scale9Height": 60, "normalData": )" +
             resource("normal.png") + "}",
         false, SGSize(0, 0), SGRect(), SGSize(10, 6)},
        {"Scale9 on with insets and both sizes",
         R"({"scale9Enable": true, "capInsetsX": 1, "capInsetsY": 2, "capInsetsWidth": 3,
             "capInsetsHeight": 4, "scale9Width": 50, "scale9Height": 60})",
         true, SGSize(50, 60), SGRect(1, 2, 3, 4), SGSize(0, 0)},
        {"Scale9 width alone changes no size",
         R"({"scale9Enable": true, "width": 7, "height": 8, "scale9Width": 50})", true,
         SGSize(7, 8), SGRect(), SGSize(0, 0)},
        {"sprite frame", R"({"normalData": )" + resource("frame.png", 1) + "}", false, SGSize(0, 0),
         SGRect(), SGSize(4, 3)},
        {"empty path loads nothing", R"({"normalData": )" + resource("") + "}", false, SGSize(0, 0),
         SGRect(), SGSize(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new button for each row keeps the flag, insets or image of one row from passing the
        // next by accident.
        ui::Button* button = ui::Button::create();
        applyJson(ButtonReader::instance(), button, c.options);
        EXPECT_EQ(button->isScale9Enabled(), c.scale9);
        EXPECT_EQ(button->getCustomSize(), c.size);
        EXPECT_EQ(button->getCapInsetNormalRenderer(), c.capInsets);
        EXPECT_EQ(button->getContentSize(), c.contentSize);
    }
}

TEST_F(WidgetReaderTest, ButtonTitleDefaultsAndValues)
{
    ui::Button* plain = ui::Button::create();
    // Setting a title first makes the null case visible: had the reader written an empty title,
    // "kept" would be gone.
    plain->setTitleText("kept");
    applyJson(ButtonReader::instance(), plain, R"({"text": null})");
    EXPECT_STREQ(plain->getTitleText(), "kept") << "a null title is not set";
    // The text key is the only one given, so colour, font size and font name here are the values
    // the JSON reader falls back to.
    EXPECT_EQ(plain->getTitleColor(), (sgColor3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(plain->getTitleFontSize(), 14.0f);
    EXPECT_STREQ(plain->getTitleFontName(), "微软雅黑");

    // The red value is one past the range of a byte: 256 wraps to 0 and is not held at 255, so the
    // expected colour is 0, 2, 3 in both forms.
    const char* const titled = R"({"text": "Go", "textColorR": 256, "textColorG": 2,
        "textColorB": 3, "fontSize": 18, "fontName": "Arial"})";
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "CSB" : "JSON");
        ui::Button* button = ui::Button::create();
        if (binary)
        {
            applyCsb(ButtonReader::instance(), button, titled);
        }
        else
        {
            applyJson(ButtonReader::instance(), button, titled);
        }
        EXPECT_STREQ(button->getTitleText(), "Go");
        EXPECT_EQ(button->getTitleColor(), (sgColor3B{0, 2, 3}));
        EXPECT_FLOAT_EQ(button->getTitleFontSize(), 18.0f);
        EXPECT_STREQ(button->getTitleFontName(), "Arial");
    }

    ui::Button* binaryPlain = ui::Button::create();
    // A colour other than white must be set beforehand, as it shows that the CSB reader writes
    // white even when the file has no colour key at all.
    binaryPlain->setTitleColor({1, 2, 3});
    applyCsb(ButtonReader::instance(), binaryPlain, "{}");
    EXPECT_EQ(binaryPlain->getTitleColor(), (sgColor3B{255, 255, 255}));
}

// After the commit a Scale9 button takes its kept Scale9 size, whatever "width" says.
TEST_F(WidgetReaderTest, CsbScale9ButtonEndsWithItsScale9Size)
{
    struct Case
    {
        const char* options;
        SGSize size;
    };
    // With the flag on, the plain width and height lose even when no Scale9 size is given, so the
    // first row ends at 0 by 0 and not 30 by 40. In the second row scale9Width comes before the
    // flag and still counts, giving 120 by 0. With the flag off, scale9Width 5 has no effect and
    // 30 by 40 stands.
    const Case cases[] = {
        {R"({"scale9Enable": 1, "width": 30, "height": 40})", SGSize(0, 0)},
        {R"({"scale9Width": 120, "scale9Enable": 1, "width": 30})", SGSize(120, 0)},
        {R"({"scale9Enable": 1, "capInsetsX": 2, "scale9Width": 5, "scale9Height": 6})",
         SGSize(5, 6)},
        {R"({"scale9Enable": 0, "width": 30, "height": 40, "scale9Width": 5})", SGSize(30, 40)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        ui::Button* button = ui::Button::create();
        applyCsb(ButtonReader::instance(), button, c.options);
        EXPECT_EQ(button->getCustomSize(), c.size);
    }
}

TEST_F(WidgetReaderTest, CheckBoxImagesFromJsonAndCsb)
{
    // Keys and parts are parallel arrays: the key at an index must fill the part at the same
    // index. The loops below count to a literal 5, so a new pair needs that bound raised in both.
    const char* const keys[] = {"backGroundBoxData", "backGroundBoxSelectedData", "frontCrossData",
                                "backGroundBoxDisabledData", "frontCrossDisabledData"};
    const ui::CheckBox::Part parts[] = {
        ui::CheckBox::Part::kBox, ui::CheckBox::Part::kBoxSelected, ui::CheckBox::Part::kCross,
        ui::CheckBox::Part::kBoxDisabled, ui::CheckBox::Part::kCrossDisabled};
    std::string options = "{";
    for (int i = 0; i < 5; ++i)
    {
        const std::string file = "box" + std::to_string(i) + ".png";
        // Widths run from 2 to 6, one for each key, so an image that lands on the wrong part shows
        // up as a wrong width.
        imageFile(file, i + 2, 3);
        options += std::string(i > 0 ? ", " : "") + "\"" + keys[i] + "\": " + resource(file);
    }
    options += "}";
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "CSB" : "JSON");
        ui::CheckBox* box = ui::CheckBox::create();
        if (binary)
        {
            applyCsb(CheckBoxReader::instance(), box, options);
        }
        else
        {
            applyJson(CheckBoxReader::instance(), box, options);
        }
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(keys[i]);
            EXPECT_EQ(box->getRenderer(parts[i])->getTextureRect().size,
                      SGSize(static_cast<float>(i + 2), 3));
        }
    }

    // A selected state in the file is not applied, whatever its form; one line says so.
    for (const char* state : {"true", "1", R"("true")"})
    {
        for (bool binary : {false, true})
        {
            SCOPED_TRACE(std::string(state) + (binary ? " CSB" : " JSON"));
            const std::string stateOptions =
                std::string(R"({"name": "agree", "selectedState": )") + state + "}";
            ui::CheckBox* box = ui::CheckBox::create();
            // Names the document being read while it is in scope; the expected log line takes its
            // "ui/terms.json" from here, so it has to exist before the reader runs.
            const UIDocumentInRead inRead("ui/terms.json");
            // Created afresh on each pass and ahead of the apply call, so the text compared below
            // holds the output of this one read.
            LogLines log;
            if (binary)
            {
                applyCsb(CheckBoxReader::instance(), box, stateOptions);
            }
            else
            {
                applyJson(CheckBoxReader::instance(), box, stateOptions);
            }
            EXPECT_FALSE(box->getSelectedState());
            EXPECT_EQ(log.text(), "CheckBox \"agree\" of ui/terms.json: selectedState in a UI "
                                  "file is not applied; the box starts unselected (a script "
                                  "sets it with setSelectedState)");
        }
    }

    // The image does exist under this two-character name, so the empty cross shows that the CSB
    // reader passes over such a short path, not that the file was absent.
    imageFile("ab", 5, 5);
    ui::CheckBox* shortPath = ui::CheckBox::create();
    applyCsb(CheckBoxReader::instance(), shortPath,
             R"({"frontCrossData": )" + resource("ab") + "}");
    EXPECT_EQ(shortPath->getRenderer(ui::CheckBox::Part::kCross)->getTextureRect().size,
              SGSize(0, 0));
}
