/*
 * Builds widget trees from parsed JSON or from binary CSB nodes by recursion: make the widget by
 * class name, apply its options, then read and attach its children. Both formats meet in
 * applyOptions, which picks a reader by class name and falls back to one chosen by the widget's
 * actual type. For a binary file, readBinaryDocument comes first: it sets m_filePath, loads sprite
 * sheets, records the design size, starts the tree and finally binds the animation. A DepthGuard
 * on the reader bounds the recursion in both formats, and a node beyond the limit yields null.
 */
#include "extension/reader/gui/WidgetPropertiesReader0300.h"

#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/editor_format/json_document.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/reader/widgets/WidgetReaderProtocol.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/CheckBox.h"
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/LabelBMFont.h"
#include "extension/ui/widgets/LoadingBar.h"
#include "extension/ui/widgets/Slider.h"
#include "extension/ui/widgets/TextField.h"
#include "extension/uiaction/ActionManager.h"

#include <cstdlib>
#include <cstring>

namespace engine2d::extension
{

namespace
{

// True for subclasses of T as well, and false for a null pointer.
template <typename T> bool isA(const ui::Widget* widget)
{
    return dynamic_cast<const T*>(widget) != nullptr;
}

bool hasKey(const CSBLoader& loader, const CSBNode& node, const char* key)
{
    return std::strcmp(node.getName(loader), key) == 0;
}

} // namespace

// Applied on the binary path through newWidgetForClass; readJsonWidget gives the factory the name
// as stored. Matching is exact and case-sensitive. Reader names have a separate mapping in
// readerNameForClass, so a new legacy name may need an entry in both.
std::string WidgetPropertiesReader0300::mapLegacyClassName(const std::string& className)
{
    if (className == "Panel")
    {
        return "Layout";
    }
    if (className == "TextArea")
    {
        return "Label";
    }
    if (className == "TextButton")
    {
        return "Button";
    }
    return className;
}

ui::Widget* WidgetPropertiesReader0300::newWidgetForClass(const std::string& className)
{
    // The cast turns both a missing object and an object that is no widget into null, which the
    // callers accept.
    return dynamic_cast<ui::Widget*>(
        ObjectFactory::sharedFactory()->createByClassName(mapLegacyClassName(className)));
}

std::string WidgetPropertiesReader0300::readerNameForClass(const std::string& className)
{
    if (className == "Panel")
    {
        return "LayoutReader";
    }
    if (className == "TextButton")
    {
        return "ButtonReader";
    }
    // Both old names of the label: the label widget's reader.
    if (className == "LabelArea" || className == "TextArea")
    {
        return "LabelReader";
    }
    // Nothing checks here that such a reader exists: "Slider" gives "SliderReader", and a custom
    // "MyPanel" gives "MyPanelReader", for which newReaderByName may return null. That null is
    // what sends applyOptions to its fallback.
    return className + "Reader";
}

// Tests the widget's dynamic type, so a custom subclass of Button is given "ButtonReader". The
// first match wins, which makes the order of the tests part of the result.
std::string WidgetPropertiesReader0300::readerNameForWidget(const ui::Widget* widget)
{
    if (widget == nullptr)
    {
        return std::string();
    }
    // Subclasses before their bases: a list view is a scroll view is a layout.
    if (isA<ui::Button>(widget))
    {
        return "ButtonReader";
    }
    if (isA<ui::CheckBox>(widget))
    {
        return "CheckBoxReader";
    }
    if (isA<ui::ImageView>(widget))
    {
        return "ImageViewReader";
    }
    if (isA<ui::LabelAtlas>(widget))
    {
        return "LabelAtlasReader";
    }
    if (isA<ui::LabelBMFont>(widget))
    {
        return "LabelBMFontReader";
    }
    if (isA<ui::Label>(widget))
    {
        return "LabelReader";
    }
    if (isA<ui::LoadingBar>(widget))
    {
        return "LoadingBarReader";
    }
    if (isA<ui::Slider>(widget))
    {
        return "SliderReader";
    }
    if (isA<ui::TextField>(widget))
    {
        return "TextFieldReader";
    }
    // List, page and scroll views must stay above Layout. With Layout first, each of them would be
    // read as a plain layout and its scrolling options would be lost.
    if (isA<ui::ListView>(widget))
    {
        return "ListViewReader";
    }
    if (isA<ui::PageView>(widget))
    {
        return "PageViewReader";
    }
    if (isA<ui::ScrollView>(widget))
    {
        return "ScrollViewReader";
    }
    if (isA<ui::Layout>(widget))
    {
        return "LayoutReader";
    }
    return "WidgetReader";
}

WidgetReaderProtocol* WidgetPropertiesReader0300::newReaderByName(const std::string& readerName)
{
    // Null for an unknown name and also for a registered object that is not a widget reader, so a
    // name clash cannot pass a wrong type on.
    return dynamic_cast<WidgetReaderProtocol*>(
        ObjectFactory::sharedFactory()->createByClassName(readerName));
}

void WidgetPropertiesReader0300::applyReaderToJson(WidgetReaderProtocol* reader,
                                                   ui::Widget* widget,
                                                   const rapidjson::Value& options)
{
    reader->applyJsonOptions(widget, options);
}

void WidgetPropertiesReader0300::applyReaderToBinary(WidgetReaderProtocol* reader,
                                                     ui::Widget* widget, const CSBLoader& loader,
                                                     const CSBNode& options)
{
    reader->applyBinaryOptions(widget, loader, options);
}

// Looks the class up in two registries, one for the target object and one for the member function,
// and calls the function on the object only if both have an entry. The key is the class name as
// the file stores it, not the mapped one.
void WidgetPropertiesReader0300::applyCustomProperties(const std::string& className,
                                                       ui::Widget* widget,
                                                       const rapidjson::Value& customProperties)
{
    const GUIReader::ParseObjectMap objects = GUIReader::shareReader()->getParseObjectMap();
    const GUIReader::ParseCallbackMap callbacks = GUIReader::shareReader()->getParseCallBackMap();
    const auto object = objects.find(className);
    const auto callback = callbacks.find(className);
    if (object != objects.end() && callback != callbacks.end())
    {
        (object->second->*(callback->second))(className, widget, customProperties);
    }
}

// A reader found by class name is taken to cover everything, so custom properties are parsed only
// on the fallback path. Example: for a "MyButton" derived from Button with no "MyButtonReader",
// the options go through "ButtonReader" and then the custom JSON goes to the parser registered
// under "MyButton". The callable hides the file format: each caller passes one that applies its
// own kind of options.
template <typename ApplyOptions>
void WidgetPropertiesReader0300::applyOptions(const std::string& className, ui::Widget* widget,
                                              const char* customProperty,
                                              ApplyOptions applyWith)
{
    if (widget == nullptr)
    {
        return;
    }
    if (WidgetReaderProtocol* reader = newReaderByName(readerNameForClass(className)))
    {
        applyWith(reader);
        return;
    }
    WidgetReaderProtocol* reader = newReaderByName(readerNameForWidget(widget));
    if (reader == nullptr)
    {
        return;
    }
    applyWith(reader);
    // Without custom properties there is nothing for a registered parser to read.
    if (customProperty == nullptr)
    {
        return;
    }
    // The document lives only for this call, so a registered parser must copy what it wants to
    // keep. Text that does not parse is skipped, and the options already applied stay.
    rapidjson::Document properties;
    if (parseJsonDocument(properties, customProperty, std::strlen(customProperty)))
    {
        applyCustomProperties(className, widget, properties);
    }
}

// Page and list views take children through their own calls, so they are tested before the general
// addChild. A child that is not a layout is left out of a page view.
void WidgetPropertiesReader0300::attachChild(ui::Widget* parent, ui::Widget* child) const
{
    if (auto* pages = dynamic_cast<ui::PageView*>(parent))
    {
        // Pages are layouts; any other child is not a page.
        if (auto* page = dynamic_cast<ui::Layout*>(child))
        {
            pages->addPage(page);
        }
        return;
    }
    if (auto* list = dynamic_cast<ui::ListView*>(parent))
    {
        list->pushBackCustomItem(child);
        return;
    }
    parent->addChild(child);
}

ui::Widget* WidgetPropertiesReader0300::readJsonWidget(const rapidjson::Value& widgetObject)
{
    // Counts this level for as long as the call runs. Past the limit the node and everything below
    // it are dropped, while the parent goes on with its other children.
    DepthGuard depth(*this);
    if (depth.isTooDeep())
    {
        return nullptr;
    }
    const JsonHelper& json = *JsonHelper::sharedHelper();
    const char* className = json.getStringValue(widgetObject, "classname", nullptr);
    // A std::string must not be built from null, so a missing class name becomes an empty one.
    const std::string name = className != nullptr ? className : "";
    const rapidjson::Value& options = json.getSubDict(widgetObject, "options");
    ui::Widget* widget = dynamic_cast<ui::Widget*>(
        ObjectFactory::sharedFactory()->createWidgetByClassName(name));
    // The lambda captures locals by reference, which holds because applyOptions calls it before
    // returning and does not store it. A null widget is turned away inside applyOptions.
    applyOptions(name, widget, json.getStringValue(options, "customProperty", nullptr),
                 [&](WidgetReaderProtocol* reader) {
                     applyReaderToJson(reader, widget, options);
                 });
    const int childCount = json.getArrayCount(widgetObject, "children", 0);
    for (int i = 0; i < childCount; ++i)
    {
        ui::Widget* child = readJsonWidget(json.getSubDictAt(widgetObject, "children", i));
        // Either side can be null: the child through the depth limit or an unknown class, the
        // parent through an unknown class.
        if (child != nullptr && widget != nullptr)
        {
            attachChild(widget, child);
        }
    }
    return widget;
}

ui::Widget* WidgetPropertiesReader0300::readBinaryDocument(const CSBLoader& loader,
                                                           const CSBNode& root,
                                                           const char* fileName)
{
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    // Keeps the directory with its slash: "ui/menu/main.csb" gives "ui/menu/". Without a slash
    // rfind returns npos, and npos + 1 wraps to 0, so the prefix is empty. It must be set before
    // the loop, which uses it for sprite sheets.
    m_filePath = fullPath.substr(0, fullPath.rfind('/') + 1);

    // Visited in stored order: design sizes stored after "widgetTree" do not reach it.
    float width = 0.0f;
    float height = 0.0f;
    ui::Widget* rootWidget = nullptr;
    const CSBNode* animation = nullptr;
    for (const CSBNode& child : CSBChildren(loader, root))
    {
        if (hasKey(loader, child, "textures"))
        {
            for (const CSBNode& sheet : CSBChildren(loader, child))
            {
                SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
                    (m_filePath + sheet.getValue(loader)).c_str());
            }
        }
        else if (hasKey(loader, child, "designWidth"))
        {
            // atof gives 0 for text that is not a number, which the test under "widgetTree" treats
            // as no design size.
            width = static_cast<float>(std::atof(child.getValue(loader)));
        }
        else if (hasKey(loader, child, "designHeight"))
        {
            height = static_cast<float>(std::atof(child.getValue(loader)));
        }
        else if (hasKey(loader, child, "widgetTree"))
        {
            // Recorded before the tree is read. Both sizes must be positive; 960 by 0 falls back
            // to the window size as a whole, not just for the height.
            GUIReader::shareReader()->storeFileDesignSize(
                fileName, width > 0.0f && height > 0.0f
                              ? SGSize(width, height)
                              : SGDirector::sharedDirector()->getWinSize());
            if (child.getType(loader) == CSBNode::kObject)
            {
                rootWidget = readBinaryWidget(loader, child);
            }
            // A root layout that still has no size after its options takes the design size; one
            // with a size keeps it. The cast is also null for a missing root, which protects the
            // call after it.
            if (dynamic_cast<ui::Layout*>(rootWidget) != nullptr
                && rootWidget->getContentSize().equals(kSGSizeZero))
            {
                rootWidget->setSize(SGSize(width, height));
            }
        }
        else if (animation == nullptr && hasKey(loader, child, "animation"))
        {
            // Only the first animation node is remembered, and its use waits until after the loop
            // because it may be stored ahead of the tree it animates. The pointer relies on the
            // nodes outliving the iteration.
            animation = &child;
        }
    }
    if (animation != nullptr && rootWidget != nullptr)
    {
        ActionManager::shareManager()->initWithBinary(fileName, rootWidget, loader, *animation);
    }
    return rootWidget;
}

ui::Widget* WidgetPropertiesReader0300::readBinaryWidget(const CSBLoader& loader,
                                                         const CSBNode& widgetNode)
{
    DepthGuard depth(*this);
    if (depth.isTooDeep())
    {
        return nullptr;
    }
    std::string className;
    ui::Widget* widget = nullptr;
    const CSBNode* children = nullptr;
    const CSBNode* options = nullptr;
    // The keys may be stored in any order, so this pass creates the widget and only notes where
    // options and children are. Options are then applied before children are attached, whatever
    // the file's order.
    for (const CSBNode& child : CSBChildren(loader, widgetNode))
    {
        if (hasKey(loader, child, "classname"))
        {
            const char* value = child.getValue(loader);
            if (value[0] != '\0')
            {
                // Keeps the unmapped name for the reader and custom-property lookups: "TextArea"
                // creates a Label and is later read by "LabelReader". An empty value leaves the
                // widget null.
                className = value;
                widget = newWidgetForClass(className);
            }
        }
        else if (hasKey(loader, child, "children"))
        {
            children = &child;
        }
        else if (hasKey(loader, child, "options"))
        {
            options = &child;
        }
    }
    if (options != nullptr)
    {
        // Found ahead of the readers because applyOptions needs the text on its fallback path;
        // null means the options hold none.
        const char* customProperty = nullptr;
        for (const CSBNode& option : CSBChildren(loader, *options))
        {
            if (hasKey(loader, option, "customProperty"))
            {
                customProperty = option.getValue(loader);
                break;
            }
        }
        applyOptions(className, widget, customProperty, [&](WidgetReaderProtocol* reader) {
            applyReaderToBinary(reader, widget, loader, *options);
        });
    }
    if (children != nullptr && children->getType(loader) == CSBNode::kArray)
    {
        for (const CSBNode& childNode : CSBChildren(loader, *children))
        {
            // Entries that are not objects are skipped without ending the loop, so later siblings
            // are still read.
            if (childNode.getType(loader) != CSBNode::kObject)
            {
                continue;
            }
            ui::Widget* child = readBinaryWidget(loader, childNode);
            if (child != nullptr && widget != nullptr)
            {
                attachChild(widget, child);
            }
        }
    }
    return widget;
}

} // namespace engine2d::extension
