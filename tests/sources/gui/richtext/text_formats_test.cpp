/*
 * Checks the loading of text formats from XML and the attribute readers used on such markup. A
 * load resolves each format's font id to a height from the font definitions, multiplies it by the
 * scale factor and stores the result by format id. It replaces whatever was stored before, even
 * when the document cannot be used. Nesting depth is checked ahead of the parser, and malformed
 * attribute values fall back to 0 or a clamped number instead of failing.
 */
#include "gui/manager/ui_settings.h"
#include "gui/richtext/rich_xml.h"
#include "gui/richtext/text_formats.h"
#include "sources/gui/gui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class TextFormatTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The formats and the scale factor outlast a test, so both are reset to keep a scale of
        // 1.5 from changing the sizes in the next one.
        gui::resetTextFormats();
        gui::resetUISettings();
    }

    static void load(const std::string& document)
    {
        gui::loadTextFormatFromMemory(document.data(), document.size());
    }
};

// The elements inside FontDef count whatever their name. Format 2 spells "True" with a capital and
// format 3 names a font that is not defined, both on purpose.
const char* const kFormatFile = R"(<?xml version="1.0"?>
<TextFont>
  <FontDef>
    <def id="1" height="20"/>
    <anything id="2" height="31"/>
  </FontDef>
  <TextFormat>
    <f id="1" font="1" color="0xFFFF0000" color2="0x8000FF00" effectcolor="0x0A0B0C0D"
       outline="true" shadow="true"/>
    <f id="2" font="2" color="0xff0000ff" outline="True"/>
    <f id="3" font="9"/>
  </TextFormat>
</TextFont>)";

TEST_F(TextFormatTest, LoadsFormatsWithTheSizesOfTheirFontDefinitions)
{
    // Set before the load, because a format keeps the size computed while loading.
    gui::setScaleFactor(1.5f);
    load(kFormatFile);

    const gui::TextFormat& first = gui::getTextFormat(1);
    EXPECT_EQ(first.color, 0xFFFF0000u);
    EXPECT_EQ(first.color2, 0x8000FF00u);
    EXPECT_EQ(first.effectColor, 0x0A0B0C0Du);
    EXPECT_TRUE(first.hasOutline);
    EXPECT_TRUE(first.hasShadow);
    EXPECT_EQ(first.size, 30); // height 20 × scale 1.5
    const gui::TextFormat& second = gui::getTextFormat(2);
    EXPECT_EQ(second.size, 46); // 31 × 1.5 = 46.5, truncated
    EXPECT_FALSE(second.hasOutline); // only exactly "true"
    EXPECT_EQ(gui::getTextFormat(3).size, 0); // an undefined font
    EXPECT_FALSE(gui::hasTextFormat(4));

    // The top byte is alpha: 0x80 gives 128, and the following 00, FF and 00 give red, green and
    // blue.
    const gui::Color color = gui::toColor(first.color2);
    EXPECT_EQ((std::vector<int>{color.r, color.g, color.b, color.a}),
              (std::vector<int>{0, 255, 0, 128}));
}

TEST_F(TextFormatTest, EachLoadReplacesEveryFormat)
{
    load(kFormatFile);
    load(R"(<TextFont><FontDef/><TextFormat><f id="7" color="0x1"/></TextFormat></TextFont>)");
    EXPECT_FALSE(gui::hasTextFormat(1));
    EXPECT_EQ(gui::getTextFormat(7).color, 1u);

    struct Case
    {
        const char* name;
        const char* document;
        const char* log;
    };
    const Case cases[] = {
        {"syntax error", "<TextFont><FontDef></TextFont>", "loadTextFormat: "},
        {"no TextFont", "<Fonts><TextFormat><f id=\"1\"/></TextFormat></Fonts>", nullptr},
        {"no TextFormat", "<TextFont><FontDef><d id=\"1\" height=\"9\"/></FontDef></TextFont>",
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Loaded again for every case, so that a missing format 1 afterwards shows that the bad
        // document removed it.
        load(kFormatFile);
        gui_test::LogLines log;
        load(c.document);
        EXPECT_FALSE(gui::hasTextFormat(1));
        if (c.log != nullptr)
        {
            EXPECT_TRUE(log.contains(c.log)) << log.text();
        }
    }
}

// The parser recurses per level: 100,000 levels would overflow the stack.
TEST_F(TextFormatTest, DeeplyNestedElementsAreRefusedBeforeParsing)
{
    struct Case
    {
        const char* name;
        const char* level;
        int levels;
    };
    // Each case goes past the limit of 256. If the closing tags inside instructions, comments or
    // quoted values were counted, the depth would seem to fall back at each step and the document
    // would pass the check.
    const Case cases[] = {
        {"plain elements", "<a>", 100000},
        // Closing tags inside what the parser skips close nothing.
        {"closings in instructions", "<a><?pi > </a> ?>", 300},
        {"closings in comments", "<a x='</a>'><!-- </a> -->", 300},
        {"closings in a document type", "<!DOCTYPE d [ <!ENTITY e '> </a>'> ]><a>", 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A valid format comes before the nesting, so its absence shows that the document was
        // refused as a whole.
        std::string document = "<TextFont><TextFormat><f id=\"1\"/></TextFormat>";
        for (int i = 0; i < c.levels; ++i)
        {
            document += c.level;
        }
        gui_test::LogLines log;
        load(document);
        EXPECT_FALSE(gui::hasTextFormat(1));
        EXPECT_TRUE(log.contains("loadTextFormat: elements nest deeper than 256 levels"))
            << log.text();
    }
}

TEST_F(TextFormatTest, ReadsAttributesLeniently)
{
    struct Case
    {
        const char* value;
        int integer;
        uint32_t color;
        int align;
    };
    // All three readers get every value. An integer takes the leading digits and is clamped, so
    // "0x80ff00Aa" reads as 0. A colour must be valid to its end: "0xAARRGGBB" gives 0, not 0xAA.
    // Alignment names are case-sensitive.
    const Case cases[] = {
        {"12px", 12, 0, 0},
        {"-3", -3, 0, 0},
        {"", 0, 0, 0},
        {"99999999999", 2147483647, 0, 0},
        {"0xAARRGGBB", 0, 0, 0},
        {"0x80ff00Aa", 0, 0x80FF00AAu, 0},
        {"0x123456789", 0, 0, 0}, // more than 32 bits
        {"0x", 0, 0, 0},
        {"left", 0, 0, 1},
        {"right", 0, 0, 2},
        {"center", 0, 0, 3},
        {"Center", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        std::string text = std::string("<e v=\"") + c.value + "\"/>";
        // Parsing in place works on this buffer, so it is a writable copy, declared before the
        // document so that it is destroyed after it.
        std::vector<char> buffer(text.begin(), text.end());
        gui::XmlDocument document;
        std::string error;
        ASSERT_TRUE(gui::parseXmlInPlace(buffer, document, error)) << error;
        const gui::XmlNode& node = *document.first_node();
        EXPECT_EQ(gui::readIntAttribute(node, "v"), c.integer);
        EXPECT_EQ(gui::readColorAttribute(node, "v"), c.color);
        EXPECT_EQ(gui::readAlignAttribute(node, "v"), c.align);
        EXPECT_EQ(gui::readIntAttribute(node, "missing"), 0);
        EXPECT_EQ(gui::readStringAttribute(node, "missing"), "");
    }
}

} // namespace
