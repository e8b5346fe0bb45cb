/*
 * Feeds short option texts to the widget readers, as JSON or packed into the binary CSB form, and
 * checks the state the widgets end up with. The two forms are held to different rules: the JSON
 * pass gives absent common members a default, while the CSB pass acts on the keys it meets.
 * Class-specific CSB values are first gathered in the reader and then committed to the widget.
 * Since each reader is one shared instance, several tests run widgets through it one after another
 * to show that nothing is left behind. The rest covers colours, layout parameters, resource
 * records and the registration of readers by name.
 */
#include "extension/editor_format/ObjectFactory.h"
#include "extension/timeline/TimelineActionData.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "extension/reader/widgets/WidgetReader.h"
#include "extension/reader/widgets/widget_readers.h"
#include "lib/engine2d/extension/reader/widgets/reader_fixture.h"

#include <cstring>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::WidgetReaderTest;

namespace
{

// Expected values are written as positional braces, so the field order is part of every case.
// Swapping two fields of one type, such as tag and actionTag, would still compile and compare the
// wrong values.
struct CommonState
{
    std::string name;
    int tag;
    int actionTag;
    bool touchEnabled;
    SGPoint position;
    float scaleX;
    float scaleY;
    float rotation;
    bool visible;
    int zOrder;
    SGSize size;
};

// The getters must stand in the field order of CommonState, because the braces fill it by
// position.
CommonState commonState(ui::Widget* widget)
{
    return {widget->getName(),        widget->getTag(),       widget->getActionTag(),
            widget->isTouchEnabled(), widget->getPosition(),  widget->getScaleX(),
            widget->getScaleY(),      widget->getRotation(),  widget->isVisible(),
            widget->getZOrder(),      widget->getCustomSize()};
}

// Uses EXPECT rather than ASSERT, so one run reports every property that differs. Scales and
// rotation are compared with a float tolerance, the other fields exactly.
void expectCommonState(ui::Widget* widget, const CommonState& expected)
{
    const CommonState actual = commonState(widget);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.tag, expected.tag);
    EXPECT_EQ(actual.actionTag, expected.actionTag);
    EXPECT_EQ(actual.touchEnabled, expected.touchEnabled);
    EXPECT_EQ(actual.position, expected.position);
    EXPECT_FLOAT_EQ(actual.scaleX, expected.scaleX);
    EXPECT_FLOAT_EQ(actual.scaleY, expected.scaleY);
    EXPECT_FLOAT_EQ(actual.rotation, expected.rotation);
    EXPECT_EQ(actual.visible, expected.visible);
    EXPECT_EQ(actual.zOrder, expected.zOrder);
    EXPECT_EQ(actual.size, expected.size);
}

// Returns -1 when no timeline data is attached, which keeps that case apart from attached data
// whose tag is 0. A widget without a user object also gives -1, as dynamic_cast passes null
// through.
int timelineTag(ui::Widget* widget)
{
    auto* data = dynamic_cast<studio::timeline::TimelineActionData*>(widget->getUserObject());
    return data != nullptr ? data->getActionTag() : -1;
}

// Every property that expectCommonState compares has a value here unlike its default, so a member
// that is skipped shows up. The tags 7, 8 and 9 differ so that "actiontag" and "actionTag", which
// are unlike only in case, cannot be mixed up unnoticed.
const char* const kFullOptions = R"({"ignoreSize": false, "sizeType": 0, "positionType": 0,
    "width": 30, "height": 40, "tag": 7, "actiontag": 8, "actionTag": 9, "touchAble": true,
    "name": "hero", "x": 11, "y": 12, "scaleX": 2, "scaleY": 3, "rotation": 45,
    "visible": false, "ZOrder": 4})";

} // namespace

// The JSON pass writes defaults for absent members: the tag becomes 0 here, whereas a widget taken
// through the CSB pass without a tag keeps -1.
TEST_F(WidgetReaderTest, CommonPropertiesFromJsonAndTheirDefaults)
{
    struct Case
    {
        const char* label;
        const char* options;
        CommonState expected;
    };
    // A missing, null or wrongly typed name gives "default", but an empty string is a valid name.
    // Types are not converted: the text "7" leaves the tag at 0, and the number 1 does not switch
    // touch on.
    const Case cases[] = {
        {"empty options",
         "{}",
         {"default", 0, 0, false, SGPoint(0, 0), 1, 1, 0, true, 0, SGSize(0, 0)}},
        {"every member",
         kFullOptions,
         {"hero", 7, 8, true, SGPoint(11, 12), 2, 3, 45, false, 4, SGSize(30, 40)}},
        {"null name",
         R"({"name": null})",
         {"default", 0, 0, false, SGPoint(0, 0), 1, 1, 0, true, 0, SGSize(0, 0)}},
        {"empty name stays empty",
         R"({"name": ""})",
         {"", 0, 0, false, SGPoint(0, 0), 1, 1, 0, true, 0, SGSize(0, 0)}},
        {"members of other types read as defaults",
         R"({"name": 5, "tag": "7", "width": "30", "touchAble": 1, "scaleX": [2], "x": {}})",
         {"default", 0, 0, false, SGPoint(0, 0), 1, 1, 0, true, 0, SGSize(0, 0)}},
        {"options that are no object",
         "[1, 2]",
         {"default", 0, 0, false, SGPoint(0, 0), 1, 1, 0, true, 0, SGSize(0, 0)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new widget for each case, so that values from the case before cannot pass for
        // defaults.
        ui::Widget* widget = ui::Widget::create();
        applyJson(WidgetReader::instance(), widget, c.options);
        expectCommonState(widget, c.expected);
    }
}

// Timeline data is attached in either case; without the member its tag is 0, not the -1 that
// timelineTag gives for no data.
TEST_F(WidgetReaderTest, JsonTimelineTagIsAttachedEvenWithoutTheMember)
{
    ui::Widget* tagged = ui::Widget::create();
    applyJson(WidgetReader::instance(), tagged, R"({"actionTag": 42, "actiontag": 5})");
    EXPECT_EQ(timelineTag(tagged), 42);
    EXPECT_EQ(tagged->getActionTag(), 5) << "the UI actions' tag is another member";

    ui::Widget* untagged = ui::Widget::create();
    applyJson(WidgetReader::instance(), untagged, "{}");
    EXPECT_EQ(timelineTag(untagged), 0);
}

// The full options must give the same common state as in JSON. The defaults differ, since absent
// keys are left alone.
TEST_F(WidgetReaderTest, CommonPropertiesFromCsbAndTheirDefaults)
{
    ui::Widget* widget = ui::Widget::create();
    applyCsb(WidgetReader::instance(), widget, kFullOptions);
    expectCommonState(widget,
                      {"hero", 7, 8, true, SGPoint(11, 12), 2, 3, 45, false, 4, SGSize(30, 40)});
    EXPECT_EQ(widget->getUserObject(), nullptr) << "the binary form has no timeline tag";

    // An empty name counts as no name in the binary form, so "default" stays, unlike in JSON where
    // it replaces the name. The unknown key is passed over without disturbing the rest.
    ui::Widget* untouched = ui::Widget::create();
    applyCsb(WidgetReader::instance(), untouched, R"({"name": "", "unknown": 3})");
    expectCommonState(untouched,
                      {"default", -1, 0, false, SGPoint(0, 0), 1, 1, 0, true, 0, SGSize(0, 0)});
}

TEST_F(WidgetReaderTest, CsbFlagsAreTrueOnlyForOne)
{
    struct Case
    {
        const char* text;
        bool visible;
    };
    // The text counts by its numeric value: "01" equals one and is true, while the word "true" and
    // the empty text are not one and so are false.
    const Case cases[] = {{"1", true}, {"0", false}, {"true", false}, {"", false}, {"01", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ui::Widget* widget = ui::Widget::create();
        // The value is put in quotes so that texts which are no JSON numbers, such as 01 or
        // nothing at all, still reach the binary form as they stand.
        applyCsb(WidgetReader::instance(), widget,
                 std::string(R"({"visible": ")") + c.text + R"("})");
        EXPECT_EQ(widget->isVisible(), c.visible);
    }
}

// Covers what happens when only part of a group is given: a colour needs all three channels, while
// each anchor coordinate falls back on its own to the default of the widget's class.
TEST_F(WidgetReaderTest, JsonColourGroup)
{
    struct Case
    {
        const char* label;
        bool container;
        const char* options;
        sgColor3B color;
        uint8_t opacity;
        SGPoint anchor;
        bool flipX;
    };
    // Channels and opacity keep their low eight bits: 300 - 256 = 44, 256 becomes 0 and 257
    // becomes 1. With x alone at 0.25, the anchor's y is 0.5 for a plain widget and 0 for a
    // layout.
    const Case cases[] = {
        {"plain widget, no members", false, "{}", {9, 9, 9}, 255, SGPoint(0.5f, 0.5f), false},
        {"container, no members", true, "{}", {9, 9, 9}, 255, SGPoint(0, 0), false},
        {"two of three channels keep the colour",
         false,
         R"({"colorR": 1, "colorG": 2, "opacity": 300})",
         {9, 9, 9},
         44,
         SGPoint(0.5f, 0.5f),
         false},
        {"three channels, low eight bits",
         false,
         R"({"colorR": 256, "colorG": 257, "colorB": 3, "flipX": true})",
         {0, 1, 3},
         255,
         SGPoint(0.5f, 0.5f),
         true},
        {"anchor x alone, plain",
         false,
         R"({"anchorPointX": 0.25})",
         {9, 9, 9},
         255,
         SGPoint(0.25f, 0.5f),
         false},
        {"anchor x alone, container",
         true,
         R"({"anchorPointX": 0.25})",
         {9, 9, 9},
         255,
         SGPoint(0.25f, 0),
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ui::Widget* widget = c.container ? ui::Layout::create() : ui::Widget::create();
        // A colour that is neither white nor black, so a colour left alone can be told from one
        // reset to a default.
        widget->setColor({9, 9, 9});
        // Calls the colour step directly, so the result does not depend on the common properties
        // being read first.
        WidgetReader::instance()->applyJsonColorOptions(widget, parse(c.options));
        EXPECT_EQ(widget->getColor(), c.color);
        EXPECT_EQ(widget->getOpacity(), c.opacity);
        EXPECT_EQ(widget->getAnchorPoint(), c.anchor);
        EXPECT_EQ(widget->isFlipX(), c.flipX);
    }
}

// Types 1 and 2 create a linear or a relative parameter; a missing type or another number creates
// none, even when a gravity is given. Both forms must agree on each case.
TEST_F(WidgetReaderTest, LayoutParameterByType)
{
    struct Case
    {
        const char* label;
        const char* parameter;
        ui::LayoutParameterType expected;
    };
    // Four different values, so that two swapped sides are noticed.
    const char* const margins =
        R"("marginLeft": 1, "marginTop": 2, "marginRight": 3, "marginDown": 4)";
    const Case cases[] = {
        {"no type", R"({"gravity": 2})", ui::LAYOUT_PARAMETER_NONE},
        {"type 0", R"({"type": 0})", ui::LAYOUT_PARAMETER_NONE},
        {"type 3", R"({"type": 3})", ui::LAYOUT_PARAMETER_NONE},
        {"linear", R"({"type": 1, "gravity": 2, )", ui::LAYOUT_PARAMETER_LINEAR},
        {"relative", R"({"type": 2, "align": 5, "relativeName": "me", "relativeToName": "it", )",
         ui::LAYOUT_PARAMETER_RELATIVE},
    };
    for (const Case& c : cases)
    {
        std::string parameter = c.parameter;
        // A trailing space marks a case left open for the margins. For example, {"type": 1,
        // "gravity": 2, gains the four margins and a closing brace, while cases ending in a brace
        // are already whole. A new open case must keep the comma and the space at its end.
        if (parameter.back() == ' ')
        {
            parameter += std::string(margins) + "}";
        }
        const std::string options = R"({"layoutParameter": )" + parameter + "}";
        for (bool binary : {false, true})
        {
            SCOPED_TRACE(std::string(c.label) + (binary ? ", CSB" : ", JSON"));
            ui::Widget* widget = ui::Widget::create();
            if (binary)
            {
                applyCsb(WidgetReader::instance(), widget, options);
            }
            else
            {
                applyJson(WidgetReader::instance(), widget, options);
            }
            // Both kinds are looked up whatever the case expects, so a parameter filed under the
            // wrong type fails as well. For the cases without a parameter both must be null.
            const ui::LayoutParameter* linear =
                widget->getLayoutParameter(ui::LAYOUT_PARAMETER_LINEAR);
            const ui::LayoutParameter* relative =
                widget->getLayoutParameter(ui::LAYOUT_PARAMETER_RELATIVE);
            EXPECT_EQ(linear != nullptr, c.expected == ui::LAYOUT_PARAMETER_LINEAR);
            EXPECT_EQ(relative != nullptr, c.expected == ui::LAYOUT_PARAMETER_RELATIVE);
            // Picks whichever parameter is set, as margins are common to both kinds; the cases
            // with none skip the check.
            if (const ui::LayoutParameter* set = linear != nullptr ? linear : relative)
            {
                const ui::Margin& margin = set->getMargin();
                // "marginDown" ends up as the bottom margin. Comparing whole vectors shows all
                // four sides in a single failure.
                EXPECT_EQ(
                    std::vector<float>({margin.left, margin.top, margin.right, margin.bottom}),
                    std::vector<float>({1, 2, 3, 4}));
            }
            if (auto* linearParameter = dynamic_cast<const ui::LinearLayoutParameter*>(linear))
            {
                EXPECT_EQ(linearParameter->getGravity(), ui::LINEAR_GRAVITY_TOP);
            }
            if (auto* relativeParameter =
                    dynamic_cast<const ui::RelativeLayoutParameter*>(relative))
            {
                EXPECT_EQ(relativeParameter->getAlign(), ui::RELATIVE_CENTER_IN_PARENT);
                EXPECT_STREQ(relativeParameter->getRelativeName(), "me");
                EXPECT_STREQ(relativeParameter->getRelativeToWidgetName(), "it");
            }
        }
    }
}

// Numbers outside an enumeration, above it or below zero, must not be cast into it as they are: 7,
// -1 and 99 each give the first enumerator.
TEST_F(WidgetReaderTest, NumbersNoEnumeratorNamesReadAsTheFirst)
{
    ui::Widget* widget = ui::Widget::create();
    applyJson(WidgetReader::instance(), widget,
              R"({"sizeType": 7, "positionType": -1,
                  "layoutParameter": {"type": 1, "gravity": 99}})");
    EXPECT_EQ(widget->getSizeType(), ui::SIZE_ABSOLUTE);
    EXPECT_EQ(widget->getPositionType(), ui::POSITION_ABSOLUTE);
    auto* linear = dynamic_cast<ui::LinearLayoutParameter*>(
        widget->getLayoutParameter(ui::LAYOUT_PARAMETER_LINEAR));
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->getGravity(), ui::LINEAR_GRAVITY_NONE);
}

// The class-specific CSB pass: size, position, colour, opacity and anchor point wait for the
// commit, which applies them in a fixed order whatever the order of the keys.
TEST_F(WidgetReaderTest, CsbPendingKeysCommitInAFixedOrder)
{
    // The same six values in two orders, with the x and y, and the width and height, split up by
    // other keys. A reader that applied each key on arrival could set a position or size from half
    // a pair.
    const char* const orders[] = {
        R"({"x": 5, "width": 20, "anchorPointX": 0, "height": 10, "y": 6, "anchorPointY": 1})",
        R"({"anchorPointY": 1, "height": 10, "y": 6, "width": 20, "anchorPointX": 0, "x": 5})",
    };
    for (const char* options : orders)
    {
        SCOPED_TRACE(options);
        ui::Label* label = ui::Label::create();
        // Lets the label take the size that is set, instead of one that follows its content.
        label->ignoreContentAdaptWithSize(false);
        applyCsb(LabelReader::instance(), label, options);
        EXPECT_EQ(label->getPosition(), SGPoint(5, 6));
        EXPECT_EQ(label->getCustomSize(), SGSize(20, 10));
        EXPECT_EQ(label->getAnchorPoint(), SGPoint(0, 1));
    }
}

// Unlike the JSON colour step, which keeps the colour when channels are missing, the class pass
// sets white when no colour key is given. Opacity has no such reset and stays at 77.
TEST_F(WidgetReaderTest, CsbClassPassWhitensWithoutColourKeysAndKeepsOpacity)
{
    ui::Label* plain = ui::Label::create();
    plain->setColor({1, 2, 3});
    plain->setOpacity(77);
    applyCsb(LabelReader::instance(), plain, R"({"text": "a"})");
    EXPECT_EQ(plain->getColor(), (sgColor3B{255, 255, 255}));
    EXPECT_EQ(plain->getOpacity(), 77);

    ui::Label* coloured = ui::Label::create();
    // Large values wrap to eight bits here too: 266 - 256 = 10 and 300 - 256 = 44.
    applyCsb(LabelReader::instance(), coloured,
             R"({"colorR": 10, "colorG": 266, "colorB": 30, "opacity": 300})");
    EXPECT_EQ(coloured->getColor(), (sgColor3B{10, 10, 30}));
    EXPECT_EQ(coloured->getOpacity(), 44);
}

// Nothing read into one widget's pending state reaches the next widget of the same class.
TEST_F(WidgetReaderTest, CsbPendingSizeDoesNotCarryOverToTheNextWidget)
{
    // Fills the shared reader's pending size and percentages. The order of the widgets matters
    // from here on, as each later one would reveal what an earlier one left.
    ui::Label* first = ui::Label::create();
    first->ignoreContentAdaptWithSize(false);
    applyCsb(LabelReader::instance(), first,
             R"({"width": 30, "height": 40, "sizePercentX": 0.5, "positionPercentX": 0.25})");
    EXPECT_EQ(first->getCustomSize(), SGSize(30, 40));

    ui::Label* second = ui::Label::create();
    second->ignoreContentAdaptWithSize(false);
    // Neither zero nor the 30 x 40 read before, so both a leaked size and a reset to zero would
    // show.
    second->setSize(SGSize(7, 8));
    applyCsb(LabelReader::instance(), second, R"({"text": "b"})");
    EXPECT_EQ(second->getCustomSize(), SGSize(7, 8));
    EXPECT_EQ(second->getSizePercent().x, 0.0f);
    EXPECT_EQ(second->getPositionPercent().x, 0.0f);

    // "adaptScreen" sets the size by another route, from the window and without width or height
    // keys, so it needs its own check for carry-over.
    ui::Label* screenSized = ui::Label::create();
    screenSized->ignoreContentAdaptWithSize(false);
    applyCsb(LabelReader::instance(), screenSized, R"({"adaptScreen": 1})");
    EXPECT_EQ(screenSized->getCustomSize(), director->getWinSize());

    ui::Label* after = ui::Label::create();
    after->ignoreContentAdaptWithSize(false);
    after->setSize(SGSize(7, 8));
    applyCsb(LabelReader::instance(), after, "{}");
    EXPECT_EQ(after->getCustomSize(), SGSize(7, 8)) << "the screen size is not carried over";
}

// Type 0 gives a path in the UI file's folder, type 1 the bare frame name, and any other type an
// empty path. A record without a type member reads as -1, which also resolves to nothing.
TEST_F(WidgetReaderTest, CsbResourcePaths)
{
    struct Case
    {
        const char* label;
        const char* resource;
        int type;
        std::string expected;
    };
    // A two-character path resolves to nothing, just like an empty one, even though its type is
    // valid.
    const Case cases[] = {
        {"file beside the UI file", R"({"path": "a.png", "plist": "", "resourceType": 0})", 0,
         folder.getPath() + "a.png"},
        {"sprite frame", R"({"path": "a.png", "plist": "", "resourceType": 1})", 1, "a.png"},
        {"other type", R"({"path": "a.png", "plist": "", "resourceType": 2})", 2, ""},
        {"two characters", R"({"path": "ab", "plist": "", "resourceType": 0})", 0, ""},
        {"empty path", R"({"path": "", "plist": "", "resourceType": 0})", 0, ""},
        {"no type member", R"({"path": "a.png", "plist": ""})", -1, ""},
        {"no members", R"({})", -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The record is made the root of its own CSB document, so it can be handed straight to the
        // two static helpers without a widget or an enclosing key.
        rapidjson::Document document;
        document.Parse(c.resource);
        std::vector<uint8_t> bytes = engine2d::extension::writeCsb(document);
        CSBLoader loader;
        ASSERT_TRUE(loader.parse(bytes.data(), bytes.size()));
        const CSBNode& node = *loader.getRootNode();
        const int type = WidgetReader::binaryResourceType(loader, node);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(WidgetReader::resolveBinaryFilePath(loader, node, type), c.expected);
    }
}

// A record lacking its later members, or a plain string in place of the record, is skipped. The
// whole record at the end shows that the picture can be loaded, so the earlier zero size comes
// from the short records.
TEST_F(WidgetReaderTest, ShortCsbResourceRecordsLoadNothing)
{
    imageFile("pic.png", 6, 4);
    ui::ImageView* image = ui::ImageView::create();
    applyCsb(ImageViewReader::instance(), image, R"({"fileNameData": {"path": "pic.png"}})");
    applyCsb(ImageViewReader::instance(), image, R"({"fileNameData": "pic.png"})");
    EXPECT_EQ(image->getContentSize(), SGSize(0, 0));

    applyCsb(ImageViewReader::instance(), image,
             R"({"fileNameData": {"path": "pic.png", "plist": "", "resourceType": 0}})");
    EXPECT_EQ(image->getContentSize(), SGSize(6, 4)) << "a whole record loads";
}

TEST_F(WidgetReaderTest, ReadersIgnoreNullWidgetsAndTreatOtherClassesAsPlainWidgets)
{
    // There is nothing to compare for a null widget; these two calls pass by returning.
    applyJson(ButtonReader::instance(), nullptr, R"({"name": "x"})");
    applyCsb(ButtonReader::instance(), nullptr, R"({"name": "x"})");

    ui::Label* label = ui::Label::create();
    // A label is not a button, so only the common part applies: the name is set and "text" is left
    // unread.
    applyJson(ButtonReader::instance(), label, R"({"name": "x", "text": "title"})");
    EXPECT_STREQ(label->getName(), "x");
    EXPECT_STREQ(label->getStringValue(), "") << "the button's own keys are not applied";
}

// The factory hands out the readers' shared instances, so asking for a name twice yields the same
// object in spite of the word "create". Registering twice must change nothing.
TEST(WidgetReaders, RegistrationGivesEachReaderItsSingleInstance)
{
    registerWidgetReaders();
    registerWidgetReaders();
    ObjectFactory* factory = ObjectFactory::sharedFactory();
    EXPECT_EQ(factory->createByClassName("WidgetReader"), WidgetReader::instance());
    EXPECT_EQ(factory->createByClassName("ButtonReader"), ButtonReader::instance());
    EXPECT_EQ(factory->createByClassName("ButtonReader"),
              factory->createByClassName("ButtonReader"));
    // For the other readers it is enough that the name is known and the object implements the
    // reader protocol; an unsuitable object would make the cast give null.
    for (const char* name :
         {"CheckBoxReader", "ImageViewReader", "LabelReader", "LabelAtlasReader",
          "LabelBMFontReader", "LayoutReader", "PageViewReader", "ScrollViewReader",
          "ListViewReader", "SliderReader", "LoadingBarReader", "TextFieldReader"})
    {
        SCOPED_TRACE(name);
        EXPECT_NE(dynamic_cast<WidgetReaderProtocol*>(factory->createByClassName(name)), nullptr);
    }
    // The factory is shared by the whole process and this test has no fixture to tidy up, so the
    // registrations are dropped here before other tests run.
    ObjectFactory::purgeFactory();
}
