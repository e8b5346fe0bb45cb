/*
 * Checks how rich text turns markup into lines of placed elements: text runs, images and child
 * widgets. Each append parses its markup, places what it finds from the cursor on, wraps at the
 * widget's width and sets the widget's height from the lines. The tests read the result from the
 * lines, the cursor and the size, and some also draw it or touch it. Text formats and registered
 * images live outside the widget, so the fixture loads the formats before each test and resets
 * both afterwards. Expected positions are computed from measured character advances, which keeps
 * them independent of the font's exact widths.
 */
#include "gui/font/IFontCache.h"
#include "gui/richtext/RichText.h"
#include "gui/richtext/rich_text_images.h"
#include "gui/richtext/text_formats.h"
#include "gui/text/TextImage.h"
#include "gui/widgets/Label.h"
#include "sources/gui/fake_image.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gui::RichText;

namespace
{

// Rich text over the fixture's UI manager (a Latin font), with two text formats: 1 of size
// 20 in red, 2 of size 30 in green with a black outline.
class RichTextTest : public gui_test::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Colours are alpha, red, green, blue: 0x8000FF00 is green with alpha 128. The sizes 20
        // and 30 become the line heights the tests add up.
        const std::string formats = R"(<TextFont>
            <FontDef><d id="1" height="20"/><d id="2" height="30"/></FontDef>
            <TextFormat>
              <f id="1" font="1" color="0xFFFF0000" color2="0xFFFF0000"/>
              <f id="2" font="2" color="0xFF00FF00" color2="0x8000FF00"
                 effectcolor="0xFF000000" outline="true"/>
            </TextFormat></TextFont>)";
        gui::loadTextFormatFromMemory(formats.data(), formats.size());
    }

    void TearDown() override
    {
        // Formats and images are shared by all rich texts, so they are dropped here to keep one
        // test's entries from reaching the next.
        gui::resetTextFormats();
        gui::resetRichTextImages();
        WidgetTest::TearDown();
    }

    // A rich text of the width in screen units (its height is the content's).
    static RichText* makeText(float width)
    {
        RichText* text = RichText::create();
        text->setSize(engine2d::SGSize(width, 0.0f), false);
        return text;
    }

    // The advance of a character of format 1.
    static int advance(wchar_t character)
    {
        // Measured at size 20, the height of font 1, so the sum of these advances is the width of
        // a run in format 1.
        return gui::UIManager::sharedManager()->getFontCache(20)->getAdvance(
            static_cast<unsigned int>(character), 20);
    }

    static gui::TextImage* runOf(const RichText::Element& element)
    {
        // Gives null for an element whose image is not a text image. lineTexts does not check for
        // that, so it may be used just on lines made of text runs.
        return dynamic_cast<gui::TextImage*>(element.image.get());
    }

    // The text of each line, its runs joined by "+".
    static std::vector<std::string> lineTexts(const RichText& text)
    {
        std::vector<std::string> lines;
        for (const RichText::Line& line : text.getLines())
        {
            std::string joined;
            for (const RichText::Element& element : line.elements)
            {
                joined += (joined.empty() ? "" : "+") + runOf(element)->getText();
            }
            lines.push_back(joined);
        }
        return lines;
    }
};

TEST_F(RichTextTest, FlowsTextIntoLinesBelowTheWidth)
{
    const int w = advance(L'W');
    ASSERT_GT(w, 0);
    // With an advance of 10 this is 99 / 10 = 9: nine characters end at 90, while a tenth would
    // end at 100, which no longer counts as fitting.
    const int perLine = 99 / w; // x must stay below the width of 100
    RichText* text = makeText(100.0f);

    text->append("<text font=\"1\">WW</text>");
    EXPECT_EQ(lineTexts(*text), std::vector<std::string>{"WW"});
    EXPECT_EQ(text->getTextWidth(false), 2 * w);
    // One line of 20 plus the default spacing of 5, which is also added below the last line.
    EXPECT_EQ(text->getSize(false).height, 20 + 5);

    text->clear();
    const std::string all(12, 'W');
    text->append("<text font=\"1\">" + all + "</text>");
    std::string joined;
    int top = 0;
    for (const RichText::Line& line : text->getLines())
    {
        ASSERT_EQ(line.elements.size(), 1u);
        const RichText::Element& element = line.elements[0];
        const std::string run = runOf(element)->getText();
        // Each line but the last is full. With 5 characters per line the 12 split into 5, 5 and 2,
        // their tops are 0, 25 and 50, and the height ends as 75.
        EXPECT_EQ(run.size(), std::min<std::size_t>(perLine, all.size() - joined.size()));
        EXPECT_EQ(element.x, 0);
        EXPECT_EQ(element.y, top);
        EXPECT_EQ(line.height, 20);
        joined += run;
        top += 20 + 5;
    }
    EXPECT_EQ(joined, all);
    EXPECT_EQ(text->getTextWidth(false), 100); // wrapped: the widget's width
    EXPECT_EQ(text->getSize(false).height, static_cast<float>(top));
}

TEST_F(RichTextTest, CharactersThatNeverFitTakeALineOfTheirOwn)
{
    const int i = advance(L'i');
    const int w = advance(L'W');
    // The cases rely on "i" fitting into 15 and "W" not fitting, so the test stops here if the
    // font does not give that.
    ASSERT_LT(i, 15);
    ASSERT_GT(w, 15);
    struct Case
    {
        const char* name;
        float width;
        const char* text;
        std::vector<std::string> lines;
    };
    // A line takes at least one character even if it is too wide, otherwise the flow would never
    // advance. No empty line comes first either: in "iWi" the "W" moves to a second line because
    // the first already holds an "i", and the last "i" finds no room after the "W".
    const Case cases[] = {
        {"a widget of width 0", 0.0f, "abc", {"a", "b", "c"}},
        {"characters wider than the widget", 15.0f, "WWW", {"W", "W", "W"}},
        {"a wide character after a narrow one", 15.0f, "iWi", {"i", "W", "i"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RichText* text = makeText(c.width);
        text->append(std::string("<text font=\"1\">") + c.text + "</text>");
        EXPECT_EQ(lineTexts(*text), c.lines);
        // Appending goes on after the last character, which may stand past the width.
        text->append("<text font=\"1\">W</text>");
        EXPECT_EQ(text->getLines().size(), c.lines.size() + 1);
    }
}

TEST_F(RichTextTest, AlignedRunsStandAloneWithoutWrapping)
{
    const int w = advance(L'W');
    struct Case
    {
        const char* align;
        int count;
        int x;
    };
    // With an advance of 15 two characters are 30 wide, so right gives x = 170 and center 85.
    // Twenty are 300 wide and start at -100, since an aligned run is not broken into lines.
    const Case cases[] = {
        {"left", 2, 0},
        {"right", 2, 200 - 2 * w},
        {"center", 2, (200 - 2 * w) / 2},
        {"", 2, 0}, // flows from the cursor
        {"right", 20, 200 - 20 * w}, // wider than the widget: starts left of it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.align) + " " + std::to_string(c.count));
        RichText* text = makeText(200.0f);
        text->append(std::string("<text font=\"1\" align=\"") + c.align + "\">" +
                     std::string(static_cast<std::size_t>(c.count), 'W') + "</text>");
        ASSERT_EQ(text->getLines().size(), 1u);
        EXPECT_EQ(text->getLines()[0].elements[0].x, c.x);
        // The cursor ends at the right edge of the run wherever the alignment put it, so later
        // content goes on from there.
        EXPECT_EQ(text->getCursor(), c.x + c.count * w);
    }
}

TEST_F(RichTextTest, LineBreaksStartLinesOfTheirFormatsSize)
{
    RichText* text = makeText(200.0f);
    // Both spellings of the break element work, and each break opens a new line. The second break
    // leaves the middle line empty, but still 30 high.
    text->append("<text font=\"1\">a</text><r font=\"2\"/><R font=\"2\"/><text font=\"1\">b</text>");
    ASSERT_EQ(text->getLines().size(), 3u);
    EXPECT_EQ(text->getLines()[1].height, 30);
    // The height comes from the break's format. The "b" of size 20 that follows does not shrink
    // its line.
    EXPECT_EQ(text->getLines()[2].height, 30);
    EXPECT_EQ(text->getLines()[2].elements[0].y, 20 + 5 + 30 + 5);
    EXPECT_EQ(text->getSize(false).height, 60.0f + 30.0f + 5.0f);
    // With more than one line the text width is the widget's width, however short the lines are.
    EXPECT_EQ(text->getTextWidth(false), 200);
}

TEST_F(RichTextTest, RunsTakeTheColoursOfTheirFormat)
{
    RichText* text = makeText(200.0f);
    text->append("<text font=\"2\">x</text>");
    gui::TextImage* run = runOf(text->getLines()[0].elements[0]);
    // Spreads a colour into red, green, blue and alpha as ints, so that a failed comparison prints
    // numbers.
    auto bytes = [](const gui::Color& c) { return std::vector<int>{c.r, c.g, c.b, c.a}; };
    EXPECT_EQ(bytes(run->getColor()), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(bytes(run->getColor2()), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(bytes(run->getEffectColor()), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(run->getOutline());
    EXPECT_EQ(run->getFontSize(), 30);

    // A format that was never loaded is stored all zero: a transparent run of size 0.
    gui::resetTextFormats();
    // Without a font attribute the format id is 0. Using it stores the zero entry that the next
    // check finds, and the new run becomes the second element of the line that holds "x".
    text->append("<text>a</text>");
    EXPECT_TRUE(gui::hasTextFormat(0));
    gui::TextImage* blank = runOf(text->getLines()[0].elements[1]);
    EXPECT_EQ(blank->getFontSize(), 0);
    EXPECT_EQ(bytes(blank->getColor()), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(RichTextTest, DrawsRunsInTheirColourWhereTheyLie)
{
    RichText* text = makeText(200.0f);
    text->setPosition(engine2d::SGPoint(40.0f, 30.0f), false);
    // Full blocks in red on the line a break starts below the empty first line.
    text->append("<r font=\"2\"/><text font=\"1\">\xE2\x96\x88\xE2\x96\x88</text>");
    node->addWidget(text);
    node->tick(0.0f);
    clearSurface();
    node->visit();
    // The 30 is the widget's y, not a font size: the empty first line has no height, so the second
    // line starts just the spacing of 5 below the widget's top.
    const int top = 30 + 5;
    // The samples lie where the two blocks meet, 5 units past their right end, and in the spacing
    // above the line.
    EXPECT_TRUE(uiPixelNear(40 + advance(0x2588), top + 10, {255, 0, 0, 255}, 8));
    EXPECT_TRUE(uiPixelNear(40 + 2 * advance(0x2588) + 5, top + 10, {0, 0, 0, 0}));
    EXPECT_TRUE(uiPixelNear(45, top - 3, {0, 0, 0, 0}));
}

TEST_F(RichTextTest, ImagesWrapAndAreDrawnAtTheirElements)
{
    std::string log;
    gui_test::FakeImage* image = gui_test::FakeImage::create("star", &log);
    image->setBlock({0.0f, 0.0f, 30.0f, 40.0f});
    gui::registerRichTextImage(5, image);
    gui::registerRichTextImage(5, nullptr); // keeps the image
    EXPECT_EQ(gui::findRichTextImage(5), image);

    RichText* text = makeText(80.0f);
    text->setPosition(engine2d::SGPoint(10.0f, 20.0f), false);
    // Two images of 30 end at 60; a third would end at 90, past the width of 80, so it wraps. Id 6
    // is not registered and takes no place. The second line starts at 40 + 5 = 45.
    text->append("<image id=\"5\"/><image id=\"5\"/><image id=\"6\"/><image id=\"5\"/>");
    ASSERT_EQ(text->getLines().size(), 2u);
    EXPECT_EQ(text->getLines()[0].elements.size(), 2u);
    EXPECT_EQ(text->getLines()[0].elements[1].x, 30);
    EXPECT_EQ(text->getLines()[0].height, 40);
    EXPECT_EQ(text->getLines()[1].elements[0].y, 45);
    EXPECT_EQ(text->getCursor(), 30);

    node->addWidget(text);
    node->tick(0.0f);
    node->visit();
    // All three elements share one image object, which is moved to each element's place before it
    // is drawn: 10, 10 + 30, and 10 again on the second line. Its block therefore keeps the place
    // of the last drawing.
    EXPECT_EQ(image->drawnAtX, (std::vector<float>{10.0f, 40.0f, 10.0f}));
    EXPECT_EQ(image->getBlock().y, 20.0f + 45.0f);
}

TEST_F(RichTextTest, LabelsAreChildWidgetsThatTakeTouches)
{
    RichText* text = makeText(300.0f);
    text->append("<text font=\"1\">Go</text><label font=\"1\" name=\"shop\" data=\"7\">Shop</label>");
    ASSERT_EQ(text->getChildren().size(), 1u);
    auto* label = dynamic_cast<gui::TextLabel*>(text->getChildren()[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getName(), "shop");
    EXPECT_EQ(label->getUserData(), 7);
    EXPECT_EQ(label->getTextImage()->getText(), "Shop");
    // The label follows "Go" on the same line, so it starts at the width of those two characters
    // and is as wide as its own text.
    const float goWidth = static_cast<float>(advance(L'G') + advance(L'o'));
    const float shopWidth = static_cast<float>(label->getTextImage()->getLineWidth());
    EXPECT_EQ(label->getPosition(false).x, goWidth);
    EXPECT_EQ(label->getSize(false).width, shopWidth);
    EXPECT_EQ(label->getSize(false).height, 20.0f);

    label->addEventListener(gui::EVENT_TOUCH_BEGAN, 1);
    node->addWidget(text);
    node->tick(0.0f);
    // The point is 2 units inside the label's left edge and halfway down its height of 20. The
    // listener is called at the tick after the touch.
    touch(engine2d::kSGTouchBegan, goWidth + 2.0f, 10.0f);
    node->tick(1.0f / 60.0f);
    EXPECT_EQ(takeCalls(), "1:1 shop>shop");

    // A finished widget placed at the right; one that no longer fits starts a line.
    auto* badge = make<gui::Label>("badge", 0, 0, 50, 25);
    // Alignment 2 is right, so x is 300 - 50 = 250. The badge's height of 25 raises the line from
    // 20 to 25, which sets where the next line starts.
    text->append(badge, 2);
    EXPECT_EQ(badge->getPosition(false).x, 250.0f);
    auto* wide = make<gui::Label>("wide", 0, 0, 100, 10);
    // The cursor stands at 300 after the badge, so the widget wraps to y = 25 + 5 = 30, and the
    // total height becomes 30 + 10 + 5 = 45.
    text->append(wide);
    EXPECT_EQ(wide->getPosition(false).x, 0.0f);
    EXPECT_EQ(wide->getPosition(false).y, 25.0f + 5.0f);
    EXPECT_EQ(text->getSize(false).height, 30.0f + 10.0f + 5.0f);
    // Nothing for null, for a widget of another parent, or for the rich text itself.
    const int cursor = text->getCursor();
    text->append(nullptr);
    auto* elsewhere = make<gui::Label>("elsewhere", 5, 5, 10, 10);
    node->addWidget(elsewhere);
    text->append(elsewhere);
    EXPECT_EQ(elsewhere->getPosition(false).x, 5.0f);
    text->append(text);
    // The three are the markup's label, the badge and the wide label; the refused widgets changed
    // neither the children nor the cursor.
    EXPECT_EQ(text->getChildren().size(), 3u);
    EXPECT_EQ(text->getCursor(), cursor);
}

TEST_F(RichTextTest, BadMarkupAddsNothing)
{
    RichText* text = makeText(200.0f);
    text->append("<text font=\"1\">a</text>");
    const std::vector<std::string> before = lineTexts(*text);
    const int cursor = text->getCursor();
    const float height = text->getSize(false).height;

    struct Case
    {
        const char* markup;
        const char* log;
    };
    // The first case opens with a valid run, which must not appear either: markup is placed only
    // after all of it has parsed. A null log means that no message is checked.
    const Case cases[] = {
        {"<text font=\"1\">b</text><r>", "xml parse error: "},
        {"plain", "xml parse error: "},
        {"", nullptr},
        {"<b>x</b><text font=\"1\"></text><image id=\"9\"/>", nullptr}, // nothing to place
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        // Created before the append so that it catches the messages of this case alone.
        gui_test::LogLines log;
        text->append(c.markup);
        EXPECT_EQ(lineTexts(*text), before);
        EXPECT_EQ(text->getCursor(), cursor);
        EXPECT_EQ(text->getSize(false).height, height);
        EXPECT_TRUE(text->getChildren().empty());
        if (c.log != nullptr)
        {
            EXPECT_TRUE(log.contains(c.log)) << log.text();
        }
    }
}

TEST_F(RichTextTest, ClearKeepsTheSizeAndStartsOver)
{
    RichText* text = makeText(30.0f);
    text->append("<text font=\"1\">WWWW</text><label font=\"1\">x</label>");
    // The content wraps at 30, so this height covers several lines. Clearing leaves one empty line
    // and sets the cursor and text width back, but the height stays as it was.
    const engine2d::SGSize size = text->getSize(false);
    text->clear();
    EXPECT_EQ(text->getLines().size(), 1u);
    EXPECT_TRUE(text->getLines()[0].elements.empty());
    EXPECT_TRUE(text->getChildren().empty());
    EXPECT_EQ(text->getSize(false).height, size.height);
    EXPECT_EQ(text->getTextWidth(false), 0);
    EXPECT_EQ(text->getTop(), 0);
}

TEST_F(RichTextTest, LineSpacingIsKeptInScreenUnits)
{
    struct Case
    {
        float scale;
        int spacing;
        int expectedNew;
        int stored;
    };
    // Spacing is stored multiplied by the scale. The default of 5 at scale 1.5 is 7.5, kept as 7,
    // and reads back as 4. A set spacing of 3 is 4.5, kept as 5, so that 5 / 1.5 = 3.33 reads back
    // as 3; a stored 4 would read back as 2.
    const Case cases[] = {
        {1.0f, 3, 5, 3},
        {2.0f, 3, 10, 6},
        {1.5f, 3, 7, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        gui::setScaleFactor(c.scale);
        RichText* text = makeText(100.0f);
        EXPECT_EQ(text->getLineSpacing(), static_cast<int>(c.expectedNew / c.scale));
        text->setLineSpacing(c.spacing);
        EXPECT_EQ(text->getLineSpacing(), c.spacing);
        text->append("<r font=\"1\"/>"); // spacing + the line of 20 + spacing
        // The line stays 20 high at every scale because the formats were loaded before the scale
        // was changed. The empty first line adds no height, just its spacing.
        EXPECT_EQ(text->getSize(false).height, static_cast<float>(20 + 2 * c.stored));
    }
}

} // namespace
