/*
 * Checks how the current property reader finds the widget reader for a widget, first by class name
 * and otherwise by the widget's type, and how children become list items or pages. RecordingReader
 * and CustomParser append to one shared list of calls, so a single comparison covers who was
 * called, with which name and in what order. The tree test reads the same layout as JSON and as a
 * binary container and expects the same sequence from both. The static naming functions are also
 * tested alone.
 */
#include "extension/reader/gui/WidgetPropertiesReader0300.h"

#include "core/base/SGArray.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/reader/widgets/WidgetReaderProtocol.h"
#include "lib/engine2d/extension/reader/gui/gui_reader_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

// The list is a static inside the function, so it is built on first use and outlives each test.
// Whoever compares it has to clear it first.
std::vector<std::string>& readerCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// A widget reader that only records "<reader> <form> <widget name in the options>".
class RecordingReader : public SGObject, public WidgetReaderProtocol
{
public:
    // Keeps only the pointer, so the name has to outlive the reader; the constant arrays below do.
    explicit RecordingReader(const char* name) : m_name(name)
    {
    }

    void applyJsonOptions(ui::Widget* widget, const rapidjson::Value& options) override
    {
        const auto name = options.IsObject() ? options.FindMember("name") : options.MemberEnd();
        // An options object without a name is recorded with an empty text, so the line then ends
        // right after the form and a space.
        const std::string text = options.IsObject() && name != options.MemberEnd()
                                     ? name->value.GetString()
                                     : std::string();
        record(widget, "json", text);
    }

    void applyBinaryOptions(ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override
    {
        std::string text;
        // Binary options are a row of child nodes, so the name is found by walking them. The loop
        // does not stop at a hit, so the last of several names would count.
        for (const CSBNode& child : CSBChildren(loader, options))
        {
            if (std::string(child.getName(loader)) == "name")
            {
                text = child.getValue(loader);
            }
        }
        record(widget, "csb", text);
    }

private:
    // Writes lines such as "LayoutReader json root". It also names the widget, because this reader
    // applies nothing else and the tests find and compare widgets by name.
    void record(ui::Widget* widget, const char* form, const std::string& name)
    {
        widget->setName(name.c_str());
        readerCalls().push_back(std::string(m_name) + " " + form + " " + name);
    }

    const char* m_name;
};

// Each name makes a function of its own with its own static reader, so a plain function pointer is
// enough to tell them apart. Repeated calls return the same object instead of a new one.
template <const char* Name> SGObject* recordingReader()
{
    static RecordingReader reader(Name);
    return &reader;
}

// These are named arrays because a string literal cannot be a template argument; the array's
// address selects the instance of recordingReader.
constexpr char kButtonReader[] = "ButtonReader";
constexpr char kLabelReader[] = "LabelReader";
constexpr char kLayoutReader[] = "LayoutReader";
constexpr char kListViewReader[] = "ListViewReader";
constexpr char kPageViewReader[] = "PageViewReader";
constexpr char kWidgetReader[] = "WidgetReader";

// A list view class of the program's own, without a reader of its own.
class GameList : public ui::ListView
{
public:
    // Gives the new list to the autorelease pool, so a caller that wants to keep it has to retain
    // it or add it to a parent.
    static SGObject* create()
    {
        auto* list = new GameList();
        list->init();
        list->autorelease();
        return list;
    }
};

// Receives the custom properties of "GameList" widgets.
class CustomParser : public SGObject
{
public:
    // Records for example "custom GameList 3". The properties have to be a JSON object, and a
    // missing speed is written as -1, so a call without the value differs from no call at all.
    void parse(const std::string& className, SGObject*, const rapidjson::Value& properties)
    {
        const auto speed = properties.FindMember("speed");
        readerCalls().push_back("custom " + className + " "
                                + std::to_string(speed != properties.MemberEnd()
                                                     ? speed->value.GetInt()
                                                     : -1));
    }
};

// The current reader over recording readers registered before the real ones, a "GameList"
// class and a parser of its custom properties.
class CurrentReaderTest : public GUIReaderTest
{
protected:
    // The base set-up runs first, since the reader is used below. The calls are cleared because
    // the static list still holds those of the test before.
    void SetUp() override
    {
        GUIReaderTest::SetUp();
        readerCalls().clear();
        const ObjectFactory::TInfo records[] = {
            {"ButtonReader", &recordingReader<kButtonReader>},
            {"LabelReader", &recordingReader<kLabelReader>},
            {"LayoutReader", &recordingReader<kLayoutReader>},
            {"ListViewReader", &recordingReader<kListViewReader>},
            {"PageViewReader", &recordingReader<kPageViewReader>},
            {"WidgetReader", &recordingReader<kWidgetReader>},
            {"GameList", &GameList::create},
        };
        static_cast<void>(records);
        registerClasses();
        // The cast turns a member function of CustomParser into the general callback type. It may
        // then only be called on a CustomParser, which is why the parser object is passed along
        // with it.
        reader().registerTypeAndCallBack(
            "GameList", &parser, static_cast<GUIReader::ParseCallback>(&CustomParser::parse));
    }

    uiwriter::WidgetLayout named(const std::string& className, const std::string& name)
    {
        uiwriter::WidgetLayout layout;
        layout.className = className;
        layout.options = {uiwriter::text("name", name)};
        return layout;
    }

    // Sets no version, so the layout's default has to be one that the current reader handles; the
    // legacy one would refuse a "Layout" root and return null.
    uiwriter::UiDocumentLayout document(const uiwriter::WidgetLayout& tree)
    {
        uiwriter::UiDocumentLayout layout;
        layout.designWidth = 100;
        layout.designHeight = 100;
        layout.widgetTree = tree;
        return layout;
    }

    CustomParser parser;
};

} // namespace

// A standard class gets its reader by adding "Reader" to its name, after older names are mapped:
// "Panel" leads to "LayoutReader". "LabelArea" also ends at "LabelReader", although
// mapLegacyClassName leaves it unchanged.
TEST(CurrentReaderNames, ClassAndWidgetTypeNameTheReader)
{
    using R = WidgetPropertiesReader0300;
    EXPECT_EQ(R::readerNameForClass("Button"), "ButtonReader");
    EXPECT_EQ(R::readerNameForClass("Panel"), "LayoutReader");
    EXPECT_EQ(R::readerNameForClass("TextButton"), "ButtonReader");
    EXPECT_EQ(R::readerNameForClass("TextArea"), "LabelReader");
    EXPECT_EQ(R::readerNameForClass("LabelArea"), "LabelReader");
    EXPECT_EQ(R::mapLegacyClassName("TextArea"), "Label");
    EXPECT_EQ(R::mapLegacyClassName("LabelArea"), "LabelArea");
    EXPECT_EQ(R::readerNameForWidget(nullptr), "");
    EXPECT_EQ(R::newReaderByName("NoSuchReader"), nullptr);
}

TEST_F(CurrentReaderTest, WidgetTypesChooseReadersForClassesWithoutTheirOwn)
{
    using R = WidgetPropertiesReader0300;
    struct Case
    {
        const char* className;
        const char* reader;
    };
    // Subclasses before their bases.
    const Case cases[] = {
        {"Button", "ButtonReader"},       {"CheckBox", "CheckBoxReader"},
        {"ImageView", "ImageViewReader"}, {"LabelAtlas", "LabelAtlasReader"},
        {"LabelBMFont", "LabelBMFontReader"}, {"Label", "LabelReader"},
        {"LoadingBar", "LoadingBarReader"}, {"Slider", "SliderReader"},
        {"TextField", "TextFieldReader"}, {"ListView", "ListViewReader"},
        {"GameList", "ListViewReader"},   {"PageView", "PageViewReader"},
        {"ScrollView", "ScrollViewReader"}, {"Layout", "LayoutReader"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // A class that cannot be created would pass null on and get an empty reader name, so this
        // comparison also fails for a missing widget class. "GameList" gets the reader of the list
        // view it derives from.
        EXPECT_EQ(R::readerNameForWidget(R::newWidgetForClass(c.className)), c.reader);
    }
    EXPECT_EQ(R::readerNameForWidget(ui::Widget::create()), "WidgetReader");
    // The name of a reader is not a widget class, so asking for a widget by it has to give null.
    EXPECT_EQ(R::newWidgetForClass("ButtonReader"), nullptr);
}

// Standard classes are read by their reader by name; a class of the program's own by its
// type's reader, and then its custom properties reach the registered parser.
TEST_F(CurrentReaderTest, ReadsByNameElseByTypeWithCustomProperties)
{
    // The button carries custom properties too, but as a standard class it must not reach the
    // parser, so no "custom" line is expected for it. "bare" shows the other side: a class of the
    // program's own without such properties adds no line either.
    uiwriter::WidgetLayout root = named("Layout", "root");
    uiwriter::WidgetLayout button = named("Button", "ok");
    button.options.push_back(uiwriter::text("customProperty", R"({"speed": 9})"));
    uiwriter::WidgetLayout list = named("GameList", "list");
    list.options.push_back(uiwriter::text("customProperty", R"({"speed": 3})"));
    list.children = {named("Label", "first"), named("TextArea", "second")};
    uiwriter::WidgetLayout bare = named("GameList", "bare");
    root.children = {button, list, bare, named("Unknown", "lost")};

    // The order is depth first: the list's own reader, its custom properties, then its children,
    // and only then the next sibling. The "@" stands for the form, so "ButtonReader @ ok" becomes
    // "ButtonReader json ok" in the first round; the custom line has none and is the same in both.
    const std::vector<std::string> expected = {
        "LayoutReader @ root",     "ButtonReader @ ok",      "ListViewReader @ list",
        "custom GameList 3",       "LabelReader @ first",    "LabelReader @ second",
        "ListViewReader @ bare",
    };
    writeJson("tree.json", document(root));
    writeCsb("tree.csb", document(root));
    for (const char* form : {"json", "csb"})
    {
        SCOPED_TRACE(form);
        // Without this, the second form would be compared against the calls of both rounds.
        readerCalls().clear();
        ui::Widget* widget = std::string(form) == "json"
                                 ? reader().widgetFromJsonFile("tree.json")
                                 : reader().widgetFromBinaryFile("tree.csb");
        ASSERT_NE(widget, nullptr);
        std::vector<std::string> calls = expected;
        for (std::string& call : calls)
        {
            const size_t at = call.find('@');
            if (at != std::string::npos)
            {
                call.replace(at, 1, form);
            }
        }
        EXPECT_EQ(readerCalls(), calls);
        // The list's children are its items, in file order.
        auto* items = dynamic_cast<ui::ListView*>(widget->getChildByName("list"));
        ASSERT_NE(items, nullptr);
        ASSERT_EQ(items->getItems()->count(), 2u);
        EXPECT_STREQ(items->getItem(0)->getName(), "first");
        EXPECT_STREQ(items->getItem(1)->getName(), "second");
        // The button, the list and the bare list are left; the unknown class added nothing, and
        // the two labels belong to the list.
        EXPECT_EQ(widget->getWidgetChildren().size(), 3u);
    }
}

// Only layouts become pages. The button between them is dropped without leaving a gap, so the
// "Panel", which is read as a layout, is page 1 and not page 2.
TEST_F(CurrentReaderTest, PageViewsTakeLayoutsAsPages)
{
    uiwriter::WidgetLayout pages = named("PageView", "pages");
    pages.children = {named("Layout", "one"), named("Button", "not a page"),
                      named("Panel", "two")};
    writeJson("pages.json", document(pages));
    auto* view = dynamic_cast<ui::PageView*>(reader().widgetFromJsonFile("pages.json"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getPages()->count(), 2u);
    EXPECT_STREQ(view->getPage(0)->getName(), "one");
    EXPECT_STREQ(view->getPage(1)->getName(), "two");
}
