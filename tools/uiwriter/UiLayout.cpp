/*
 * Describes widget documents as plain layout structs and writes them either as compact JSON text
 * or as CSB bytes. Both writers go through buildDocument, so the two forms start from the same
 * members in the same order. The object builders below it work from the leaves up: each returns a
 * finished value that its caller moves into a parent. They all pass along the allocator of the one
 * document being built, which must outlive every value made with it. The public helpers make
 * fields and widgets, and the layout makers combine them.
 */
#include "uiwriter/UiLayout.h"

#include "extension/editor_format/CSBWriter.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace uiwriter
{

namespace
{

// The dialog's labels use the sample's font, found by name.
const char* const kFont = "DejaVu Sans";

using Allocator = rapidjson::Document::AllocatorType;

// Copies the text into the document's memory, so the value stays valid after the string is gone.
// Passing the length keeps any NUL inside the text.
rapidjson::Value textValue(const std::string& value, Allocator& allocator)
{
    return rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()),
                            allocator);
}

// The value is moved into the object. An existing member of the same name is not looked for, so
// adding a key twice leaves both in the object.
void addMember(rapidjson::Value& object, const std::string& key, rapidjson::Value value,
               Allocator& allocator)
{
    object.AddMember(textValue(key, allocator), value, allocator);
}

// Integers share the field's double with real numbers and are cast back here. The kind therefore
// shows in the JSON: integer 1 is written as 1, number 1 as 1.0.
rapidjson::Value fieldValue(const Field& field, Allocator& allocator)
{
    switch (field.kind)
    {
    case Field::Kind::kInteger:
        return rapidjson::Value(static_cast<int>(field.number));
    case Field::Kind::kNumber:
        return rapidjson::Value(field.number);
    case Field::Kind::kFlag:
        return rapidjson::Value(field.flag);
    case Field::Kind::kText:
        return textValue(field.text, allocator);
    // A resource uses two of the field's values at once, the text for the path and the number for
    // its type, and becomes a nested object.
    case Field::Kind::kResource:
    {
        rapidjson::Value object(rapidjson::kObjectType);
        addMember(object, "path", textValue(field.text, allocator), allocator);
        addMember(object, "plistFile", textValue("", allocator), allocator);
        addMember(object, "resourceType", rapidjson::Value(static_cast<int>(field.number)),
                  allocator);
        return object;
    }
    }
    // Every named kind has returned by now; a null is left for a value outside the enum.
    return rapidjson::Value();
}

// Members keep the order of the list, so helpers that append options put them after the ones
// already there.
rapidjson::Value fieldsObject(const std::vector<Field>& fields, Allocator& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    for (const Field& field : fields)
    {
        addMember(object, field.key, fieldValue(field, allocator), allocator);
    }
    return object;
}

// Builds a widget with its whole subtree, calling itself for each child. A child is complete
// before it is pushed, because the push moves it into the array. A leaf still gets an empty
// "children" array.
rapidjson::Value widgetObject(const WidgetLayout& widget, Allocator& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    addMember(object, "classname", textValue(widget.className, allocator), allocator);
    rapidjson::Value children(rapidjson::kArrayType);
    for (const WidgetLayout& child : widget.children)
    {
        children.PushBack(widgetObject(child, allocator), allocator);
    }
    addMember(object, "children", std::move(children), allocator);
    addMember(object, "options", fieldsObject(widget.options, allocator), allocator);
    return object;
}

// Nests three levels: actions hold nodes, nodes hold frames. Each array is declared inside the
// loop that owns it, because adding it to its object moves it out and leaves null behind; the next
// pass needs a fresh one.
rapidjson::Value animationObject(const std::vector<ActionLayout>& actions, Allocator& allocator)
{
    rapidjson::Value list(rapidjson::kArrayType);
    for (const ActionLayout& action : actions)
    {
        rapidjson::Value nodes(rapidjson::kArrayType);
        for (const ActionNodeLayout& node : action.nodes)
        {
            rapidjson::Value frames(rapidjson::kArrayType);
            for (const ActionFrameLayout& frame : node.frames)
            {
                rapidjson::Value object = fieldsObject(frame.values, allocator);
                // Keys given as literals are referred to, not copied, which is fine since they
                // last as long as the program. Keys and texts from the layout have to go through
                // textValue instead.
                object.AddMember("frameid", frame.frameId, allocator);
                frames.PushBack(object, allocator);
            }
            rapidjson::Value object(rapidjson::kObjectType);
            object.AddMember("ActionTag", node.actionTag, allocator);
            object.AddMember("actionframelist", frames, allocator);
            nodes.PushBack(object, allocator);
        }
        rapidjson::Value object(rapidjson::kObjectType);
        addMember(object, "name", textValue(action.name, allocator), allocator);
        object.AddMember("loop", action.loop, allocator);
        object.AddMember("unittime", action.unitTime, allocator);
        object.AddMember("actionnodelist", nodes, allocator);
        list.PushBack(object, allocator);
    }
    rapidjson::Value animation(rapidjson::kObjectType);
    animation.AddMember("actionlist", list, allocator);
    return animation;
}

// The order of the steps is the order of the members in the output, for JSON and CSB alike.
void buildDocument(const UiDocumentLayout& layout, rapidjson::Document& document)
{
    // Members can only be added to an object, and a new document starts as null.
    document.SetObject();
    Allocator& allocator = document.GetAllocator();
    // An empty version leaves the member out altogether instead of writing an empty text.
    if (!layout.version.empty())
    {
        addMember(document, "version", textValue(layout.version, allocator), allocator);
    }
    // Kept as a lambda because the design size has two possible places: before "textures", or
    // between "widgetTree" and "animation". The two tests of the flag are opposites, so it is
    // added exactly once.
    const auto addDesignSize = [&]() {
        document.AddMember("designWidth", layout.designWidth, allocator);
        document.AddMember("designHeight", layout.designHeight, allocator);
    };
    if (!layout.designSizeLast)
    {
        addDesignSize();
    }
    rapidjson::Value textures(rapidjson::kArrayType);
    for (const std::string& sheet : layout.textures)
    {
        textures.PushBack(textValue(sheet, allocator), allocator);
    }
    document.AddMember("textures", textures, allocator);
    document.AddMember("widgetTree", widgetObject(layout.widgetTree, allocator), allocator);
    if (layout.designSizeLast)
    {
        addDesignSize();
    }
    document.AddMember("animation", animationObject(layout.actions, allocator), allocator);
}

} // namespace

Field integer(const std::string& key, int value)
{
    Field field;
    field.key = key;
    field.kind = Field::Kind::kInteger;
    field.number = value;
    return field;
}

// Sets no kind and so relies on a new Field being a kNumber; with another default these values
// would be written differently.
Field number(const std::string& key, double value)
{
    Field field;
    field.key = key;
    field.number = value;
    return field;
}

Field flag(const std::string& key, bool value)
{
    Field field;
    field.key = key;
    field.kind = Field::Kind::kFlag;
    field.flag = value;
    return field;
}

Field text(const std::string& key, const std::string& value)
{
    Field field;
    field.key = key;
    field.kind = Field::Kind::kText;
    field.text = value;
    return field;
}

// Packs the path into the text and the type into the number, the two places where fieldValue looks
// for them.
Field resource(const std::string& key, const std::string& path, int resourceType)
{
    Field field;
    field.key = key;
    field.kind = Field::Kind::kResource;
    field.text = path;
    field.number = resourceType;
    return field;
}

std::string writeUiJson(const UiDocumentLayout& layout)
{
    rapidjson::Document document;
    buildDocument(layout, document);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    // The buffer's size is passed along, so the text is not measured again by searching for its
    // end.
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::vector<uint8_t> writeUiCsb(const UiDocumentLayout& layout, bool compress)
{
    rapidjson::Document document;
    buildDocument(layout, document);
    engine2d::extension::CsbOptions options;
    options.compress = compress;
    return engine2d::extension::writeCsb(document, options);
}

// Gives every widget the same seven leading options. The one tag is written under both "tag" and
// "actiontag", as integers, while place and size are numbers and keep a fraction in the JSON.
WidgetLayout widget(const std::string& className, const std::string& name, int actionTag,
                    double x, double y, double width, double height)
{
    WidgetLayout layout;
    layout.className = className;
    layout.options = {text("name", name),  integer("tag", actionTag),
                      integer("actiontag", actionTag), number("x", x),
                      number("y", y),      number("width", width),
                      number("height", height)};
    return layout;
}

// A plain "Layout" widget with a background: the colour options follow the common ones, and the
// opacity is fixed at 255.
WidgetLayout colourPanel(const std::string& name, int actionTag, double x, double y,
                         double width, double height, int red, int green, int blue)
{
    WidgetLayout panel = widget("Layout", name, actionTag, x, y, width, height);
    panel.options.insert(panel.options.end(),
                         {integer("colorType", 1), integer("bgColorOpacity", 255),
                          integer("bgColorR", red), integer("bgColorG", green),
                          integer("bgColorB", blue)});
    return panel;
}

UiDocumentLayout makeCardDialogLayout()
{
    UiDocumentLayout layout;
    layout.designWidth = 360;
    layout.designHeight = 160;
    // Tag 1 is what the "open" action below refers to; changing it here alone would leave that
    // action without its panel. The other widgets take 2 to 6.
    layout.widgetTree = colourPanel("card dialog", 1, 0, 0, 360, 160, 30, 34, 70);

    // Labels are placed by their centre.
    const auto label = [](const std::string& name, int tag, double x, double y, double width,
                          double height, const std::string& words, int fontSize) {
        WidgetLayout made = widget("Label", name, tag, x, y, width, height);
        made.options.insert(made.options.end(), {text("text", words), text("fontName", kFont),
                                                 integer("fontSize", fontSize)});
        return made;
    };
    // The button spans 250 to 350 across, which leaves 10 of the dialog's 360 free at the right.
    // Its text sits at (50, 18), the middle of the button's own 100 × 36.
    WidgetLayout close = colourPanel("close", 5, 250, 8, 100, 36, 90, 40, 40);
    close.options.push_back(flag("touchAble", true));
    close.children.push_back(label("close text", 6, 50, 18, 100, 36, "Close", 24));
    // The children are copied here, so the button's touch flag and text had to be added before.
    // The three labels share x 180, half the dialog's width.
    layout.widgetTree.children = {label("title", 2, 180, 130, 360, 40, "Card", 30),
                                  label("text", 3, 180, 90, 360, 30, "", 18),
                                  label("numbers", 4, 180, 60, 360, 24, "", 18), close};

    // The panel rises 20 units into place in a tenth of a second.
    ActionLayout open;
    open.name = "open";
    open.unitTime = 0.05;
    ActionNodeLayout panel;
    panel.actionTag = 1;
    // Two units of 0.05 make up the 0.1 seconds. Both frames also give x as 0, so only y changes.
    panel.frames = {
        {0, {number("positionx", 0), number("positiony", -20)}},
        {2, {number("positionx", 0), number("positiony", 0)}},
    };
    open.nodes.push_back(panel);
    layout.actions.push_back(open);
    return layout;
}

// Fills a root with rows of up to 200 items until the tree holds widgetCount widgets, root and
// rows included. For 1000, the root and four full rows make 1 + 4 * 201 = 805, then a fifth row
// takes the count to 806 and gets the last 194 items. A count below 1 still gives the root.
UiDocumentLayout makeWideTreeLayout(int widgetCount)
{
    constexpr int kRowLength = 200;
    UiDocumentLayout layout;
    layout.designWidth = 960;
    layout.designHeight = 640;
    layout.widgetTree = colourPanel("root", 1, 0, 0, 960, 640, 0, 0, 0);
    const char* const classes[] = {"ImageView", "Label", "Button"};
    // Starts at 1 for the root. Every tag is this count plus one, taken just before the count goes
    // up, so no tag repeats: the first row gets 2 and its first item 3.
    int made = 1;
    while (made < widgetCount)
    {
        WidgetLayout row = widget("Layout", "row", made + 1, 0, 0, 960, 16);
        // The row must be counted before the items are worked out, or the total would end up one
        // too high. If the row itself was the last widget, it stays empty.
        ++made;
        const int inRow = std::min(kRowLength, widgetCount - made);
        for (int i = 0; i < inRow; ++i, ++made)
        {
            // The class changes with each item in turn. Sixty items of 16 fill the width of 960:
            // item 59 stands at 944, and item 60 starts again at 0 on the same y.
            WidgetLayout item =
                widget(classes[made % 3], "item", made + 1, (i % 60) * 16, 0, 16, 16);
            if (item.className == "Label")
            {
                item.options.push_back(text("text", "7"));
            }
            row.children.push_back(item);
        }
        layout.widgetTree.children.push_back(row);
    }
    return layout;
}

// Fills the options by hand because widget() would add members that these entries leave out. The
// root has no name or tag, the label has a tag but no "actiontag", and the button has neither; the
// label and the button also give no size. Switching to widget() would lose those gaps.
UiDocumentLayout makeLegacyLayout()
{
    UiDocumentLayout layout;
    layout.version = "";
    layout.designWidth = 480;
    layout.designHeight = 320;
    layout.widgetTree.className = "Panel";
    layout.widgetTree.options = {number("width", 480), number("height", 320),
                                 integer("colorType", 1), integer("bgColorOpacity", 255),
                                 integer("bgColorR", 0), integer("bgColorG", 0),
                                 integer("bgColorB", 255)};
    WidgetLayout label;
    label.className = "TextArea";
    // The label's place, (240, 160), is the middle of the 480 × 320 design size.
    label.options = {text("name", "caption"), text("text", "legacy"), number("x", 240),
                     number("y", 160), integer("tag", 7)};
    WidgetLayout button;
    button.className = "TextButton";
    button.options = {text("name", "ok"), text("text", "OK"), number("x", 240), number("y", 60)};
    layout.widgetTree.children = {label, button};
    return layout;
}

} // namespace uiwriter
