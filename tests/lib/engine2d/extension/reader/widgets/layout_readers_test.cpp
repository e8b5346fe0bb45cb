/*
 * Checks the readers of the container widgets: layout, list view, page view and scroll view. They
 * share background, clipping and layout keys, so one helper compares the background of any of them
 * through the base layout type, and the tables pick the class and its reader. Both forms are
 * covered, mainly where they differ: JSON fills missing background keys with defaults that depend
 * on the class, while CSB leaves them at zero. The last test adds children after the options, in
 * the order a real read uses, to check that the container's size and margin reach them.
 */
#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "lib/engine2d/extension/reader/widgets/reader_fixture.h"

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::WidgetReaderTest;

namespace
{

// The background state as the getters report it, grouped so that a row can give a whole expected
// background in one braced list. The member order matters for that: type, flat colour, gradient
// start and end, opacity, vector.
struct Background
{
    ui::LayoutBackGroundColorType type;
    sgColor3B color;
    sgColor3B start;
    sgColor3B end;
    uint8_t opacity;
    SGPoint vector;
};

// Takes the base layout type, so the same checks serve the derived containers. The expectations do
// not stop the test, so one call reports all the members that differ.
void expectBackground(ui::Layout* layout, const Background& expected)
{
    EXPECT_EQ(layout->getBackGroundColorType(), expected.type);
    EXPECT_EQ(layout->getBackGroundColor(), expected.color);
    EXPECT_EQ(layout->getBackGroundStartColor(), expected.start);
    EXPECT_EQ(layout->getBackGroundEndColor(), expected.end);
    EXPECT_EQ(layout->getBackGroundColorOpacity(), expected.opacity);
    EXPECT_EQ(layout->getBackGroundColorVector(), expected.vector);
}

} // namespace

TEST_F(WidgetReaderTest, LayoutBackgroundDefaultsByClass)
{
    struct Case
    {
        const char* label;
        // A plain function pointer is enough because the lambdas below capture nothing. Their
        // return type has to be exactly this pointer type, which is why the derived widgets are
        // cast inside them.
        ui::Layout* (*create)();
        WidgetReaderProtocol* reader;
        sgColor3B color;
        sgColor3B end;
    };
    // Flat colour and gradient end are listed per class because they are all that varies in JSON.
    // They are equal except in the page view, where the flat colour is 150, 150, 100 and the end
    // colour is 255, 150, 100.
    const Case cases[] = {
        {"layout",
         [] { return ui::Layout::create(); },
         LayoutReader::instance(),
         {150, 200, 255},
         {150, 200, 255}},
        {"list view",
         [] { return static_cast<ui::Layout*>(ui::ListView::create()); },
         ListViewReader::instance(),
         {150, 150, 255},
         {150, 150, 255}},
        {"page view",
         [] { return static_cast<ui::Layout*>(ui::PageView::create()); },
         PageViewReader::instance(),
         {150, 150, 100},
         {255, 150, 100}},
        {"scroll view",
         [] { return static_cast<ui::Layout*>(ui::ScrollView::create()); },
         ScrollViewReader::instance(),
         {255, 150, 100},
         {255, 150, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::Layout* json = c.create();
        // An empty object leaves everything to the reader: a solid background with a white start
        // colour, opacity 100 and a vector of 0, -0.5.
        applyJson(c.reader, json, "{}");
        expectBackground(
            json,
            {ui::LAYOUT_COLOR_SOLID, c.color, {255, 255, 255}, c.end, 100, SGPoint(0, -0.5f)});

        // Needs its own widget, as the JSON defaults are already on the first one. In CSB the
        // class makes no difference: no background, with colours, opacity and vector all zero.
        ui::Layout* binary = c.create();
        applyCsb(c.reader, binary, "{}");
        expectBackground(
            binary, {ui::LAYOUT_COLOR_NONE, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, SGPoint(0, 0)});
    }
}

TEST_F(WidgetReaderTest, LayoutBackgroundValuesAndLayoutKeys)
{
    // Two values lie past the range of a byte and wrap in both forms: the end blue 265 becomes 9
    // and the opacity 300 becomes 44. The nine colour parts differ from one another, so a swapped
    // key shows up in the comparison.
    const char* const options = R"({"width": 40, "height": 30, "clipAble": true,
        "colorType": 2, "bgColorR": 1, "bgColorG": 2, "bgColorB": 3, "bgStartColorR": 4,
        "bgStartColorG": 5, "bgStartColorB": 6, "bgEndColorR": 7, "bgEndColorG": 8,
        "bgEndColorB": 265, "bgColorOpacity": 300, "vectorX": 0.5, "vectorY": 1,
        "layoutType": 3})";
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "CSB" : "JSON");
        ui::Layout* layout = ui::Layout::create();
        if (binary)
        {
            applyCsb(LayoutReader::instance(), layout, options);
        }
        else
        {
            applyJson(LayoutReader::instance(), layout, options);
        }
        expectBackground(
            layout,
            {ui::LAYOUT_COLOR_GRADIENT, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 44, SGPoint(0.5f, 1)});
        EXPECT_EQ(layout->getCustomSize(), SGSize(40, 30));
        EXPECT_TRUE(layout->isClippingEnabled());
        // The file's number 3 stands for the relative layout, just as colorType 2 above stands for
        // a gradient.
        EXPECT_EQ(layout->getLayoutType(), ui::LAYOUT_RELATIVE);
    }
}

TEST_F(WidgetReaderTest, JsonLayoutAdaptsToTheScreen)
{
    ui::Layout* layout = ui::Layout::create();
    applyJson(LayoutReader::instance(), layout,
              R"({"adaptScreen": true, "width": 10, "height": 20})");
    // The window size replaces the width and height in the file; 10 by 20 is given only to show
    // that it loses.
    EXPECT_EQ(layout->getCustomSize(), director->getWinSize());
}

TEST_F(WidgetReaderTest, LayoutBackgroundImage)
{
    imageFile("bg.png", 8, 6);
    addSpriteFrame("bg-frame", 3, 2);
    struct Case
    {
        const char* label;
        bool binary;
        std::string options;
        SGSize textureSize;
        SGRect capInsets;
    };
    // Texture size and insets are separate results. In JSON, capInsetsX 2 without Scale9 is
    // dropped while the image still loads at 8 by 6, and Scale9 alone gives insets of 0, 0, 1, 1.
    // CSB takes the given insets and leaves the others at 0, so X 2 and height 3 become 2, 0, 0,
    // 3. An empty path gives no texture in JSON, and a two-character path gives none in CSB.
    const Case cases[] = {
        {"JSON file", false, R"({"backGroundImageData": )" + resource("bg.png") + "}", SGSize(8, 6),
         SGRect()},
        {"JSON sprite frame", false, R"({"backGroundImageData": )" + resource("bg-frame", 1) + "}",
         SGSize(3, 2), SGRect()},
        {"JSON empty path", false, R"({"backGroundImageData": )" + resource("") + "}", SGSize(0, 0),
         SGRect()},
        {"JSON Scale9 inset defaults", false, R"({"backGroundScale9Enable": true})", SGSize(0, 0),
         SGRect(0, 0, 1, 1)},
        {"JSON insets need Scale9", false,
         R"({"capInsetsX": 2, "backGroundImageData": )" + resource("bg.png") + "}", SGSize(8, 6),
         SGRect()},
        {"CSB file", true, R"({"backGroundImageData": )" + resource("bg.png") + "}", SGSize(8, 6),
         SGRect()},
        {"CSB insets", true,
         R"({"capInsetsX": 2, "backGroundScale9Enable": 1, "capInsetsHeight": 3})", SGSize(0, 0),
         SGRect(2, 0, 0, 3)},
        {"CSB two-character path", true, R"({"backGroundImageData": )" + resource("bg") + "}",
         SGSize(0, 0), SGRect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::Layout* layout = ui::Layout::create();
        if (c.binary)
        {
            applyCsb(LayoutReader::instance(), layout, c.options);
        }
        else
        {
            applyJson(LayoutReader::instance(), layout, c.options);
        }
        EXPECT_EQ(layout->getBackGroundImageTextureSize(), c.textureSize);
        EXPECT_EQ(layout->getBackGroundImageCapInsets(), c.capInsets);
    }
}

// The widget's colour and opacity keys colour its background image as well.
TEST_F(WidgetReaderTest, LayoutColourKeysColourTheBackgroundImage)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "CSB" : "JSON");
        ui::Layout* coloured = ui::Layout::create();
        const char* const options = R"({"colorR": 10, "colorG": 20, "colorB": 30, "opacity": 40})";
        if (binary)
        {
            applyCsb(LayoutReader::instance(), coloured, options);
        }
        else
        {
            applyJson(LayoutReader::instance(), coloured, options);
        }
        // The image and the widget must show the same colour, which is why both getters are read
        // after one set of keys.
        EXPECT_EQ(coloured->getBackGroundImageColor(), (sgColor3B{10, 20, 30}));
        EXPECT_EQ(coloured->getBackGroundImageOpacity(), 40);
        EXPECT_EQ(coloured->getColor(), (sgColor3B{10, 20, 30}));
    }

    ui::Layout* plain = ui::Layout::create();
    // Opacity and image colour are set beforehand to show two different rules for missing keys in
    // CSB: the image colour goes back to white, while the image opacity ends at the widget's own
    // 90.
    plain->setOpacity(90);
    plain->setBackGroundImageColor({1, 2, 3});
    applyCsb(LayoutReader::instance(), plain, "{}");
    EXPECT_EQ(plain->getBackGroundImageColor(), (sgColor3B{255, 255, 255}));
    EXPECT_EQ(plain->getBackGroundImageOpacity(), 90);
}

TEST_F(WidgetReaderTest, ScrollAndListViewKeys)
{
    struct Case
    {
        const char* label;
        bool list;
        bool binary;
        const char* options;
        SGSize inner;
        int direction;
        bool bounce;
    };
    // Without inner sizes the inner container is 200 by 200 in JSON, but in CSB it is as large as
    // the view, 50 by 60. The default direction depends on the class: 1 for a scroll view, 2 for a
    // list. JSON directions with a fraction are cut and not rounded, so 2.7 gives 2 and 1.9 gives
    // 1.
    const Case cases[] = {
        {"JSON scroll defaults", false, false, "{}", SGSize(200, 200), 1, false},
        {"CSB scroll defaults: the inner size is the view's", false, true,
         R"({"width": 50, "height": 60})", SGSize(50, 60), 1, false},
        {"JSON scroll values", false, false,
         R"({"innerWidth": 300, "innerHeight": 400, "direction": 2.7, "bounceEnable": true})",
         SGSize(300, 400), 2, true},
        {"CSB scroll values", false, true,
         R"({"innerWidth": 300, "innerHeight": 400, "direction": 2, "bounceEnable": 1})",
         SGSize(300, 400), 2, true},
        {"JSON list default direction", true, false, "{}", SGSize(200, 200), 2, false},
        {"JSON list direction cut toward zero", true, false, R"({"direction": 1.9})",
         SGSize(200, 200), 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A list view is used through the scroll view type, since the getters checked below are
        // shared by both.
        ui::ScrollView* scroll = c.list ? ui::ListView::create() : ui::ScrollView::create();
        // Both arms are cast to the reader base so that the conditional has a single type.
        WidgetReaderProtocol* reader =
            c.list ? static_cast<WidgetReaderProtocol*>(ListViewReader::instance())
                   : static_cast<WidgetReaderProtocol*>(ScrollViewReader::instance());
        if (c.binary)
        {
            applyCsb(reader, scroll, c.options);
        }
        else
        {
            applyJson(reader, scroll, c.options);
        }
        EXPECT_EQ(scroll->getInnerContainerSize(), c.inner);
        EXPECT_EQ(scroll->getDirection(), c.direction);
        EXPECT_EQ(scroll->isBounceEnabled(), c.bounce);
    }
}

// The property reader applies a container's options before it adds the children: pages take
// the page view's size, list items are spaced by its margin.
TEST_F(WidgetReaderTest, PagesAndListItemsFollowTheContainerOptions)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "CSB" : "JSON");
        ui::PageView* pages = ui::PageView::create();
        const char* const pageOptions = R"({"width": 100, "height": 50})";
        ui::ListView* list = ui::ListView::create();
        // Direction 1 must turn into a vertical layout below; the margin of 10 only shows once
        // there are at least two items.
        const char* const listOptions =
            R"({"width": 40, "height": 10, "direction": 1, "itemMargin": 10})";
        if (binary)
        {
            applyCsb(PageViewReader::instance(), pages, pageOptions);
            applyCsb(ListViewReader::instance(), list, listOptions);
        }
        else
        {
            applyJson(PageViewReader::instance(), pages, pageOptions);
            applyJson(ListViewReader::instance(), list, listOptions);
        }
        ui::Layout* first = ui::Layout::create();
        ui::Layout* second = ui::Layout::create();
        // Pages are added after the options, so they take the 100 by 50 already set on the page
        // view. They stand side by side: the second starts one page width to the right, at x 100.
        pages->addPage(first);
        pages->addPage(second);
        EXPECT_EQ(first->getCustomSize(), SGSize(100, 50));
        EXPECT_EQ(second->getPosition(), SGPoint(100, 0));

        for (int i = 0; i < 2; ++i)
        {
            ui::Layout* item = ui::Layout::create();
            // Items carry their own size, unlike pages; 20 is the height that enters the sum
            // checked below.
            item->setSize(SGSize(40, 20));
            list->pushBackCustomItem(item);
        }
        // Has to come after the items are added and before the inner size is read, as that size is
        // expected to follow from the items and not from what the reader left.
        list->refreshView();
        EXPECT_EQ(list->getItemsMargin(), 10.0f);
        EXPECT_EQ(list->getLayoutType(), ui::LAYOUT_LINEAR_VERTICAL);
        // Two items of height 20 with one margin of 10 between them give 50; a margin after the
        // last item as well would give 60. The width is the list's own 40.
        EXPECT_EQ(list->getInnerContainerSize(), SGSize(40, 50));
    }
}
