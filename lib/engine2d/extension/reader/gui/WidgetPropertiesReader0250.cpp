/*
 * Builds the widgets of legacy JSON UI files from a fixed table that pairs a class name with a
 * create function and the operation for that kind's keys. readJsonWidget looks up the class,
 * creates and fills the widget, then recurses into the children. Shared helpers serve the per-kind
 * operations: one turns a resource key into a name and texture type, others apply the common keys
 * and the colour and anchor keys. The entry points for widget readers, custom properties and
 * binary files do nothing, because the format has none of these.
 */
#include "extension/reader/gui/WidgetPropertiesReader0250.h"

#include "core/log/SGLog.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/base/Layout.h"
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
#include "extension/reader/widgets/WidgetReader.h"
#include "extension/reader/widgets/ui_document_in_read.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

using ApplyKind = void (WidgetPropertiesReader0250::*)(ui::Widget*, const rapidjson::Value&);

// One row of the class table. The two functions must belong to the same kind: `apply` receives the
// new widget as a plain base pointer, so a mismatched row would compile and hand an operation the
// wrong widget.
struct LegacyClass
{
    const char* className;
    ui::Widget* (*create)();
    // Points to a virtual member, so a call through it still reaches an override in a derived
    // reader.
    ApplyKind apply;
};

// Gives each row a function of the same type returning the base pointer, whatever pointer type
// T::create itself returns.
template <typename T> ui::Widget* createWidget()
{
    return T::create();
}

using R = WidgetPropertiesReader0250;

// The legacy class names: two old names share a widget with their current one.
const LegacyClass kLegacyClasses[] = {
    {"Button", createWidget<ui::Button>, &R::applyButtonProperties},
    {"TextButton", createWidget<ui::Button>, &R::applyButtonProperties},
    {"CheckBox", createWidget<ui::CheckBox>, &R::applyCheckBoxProperties},
    {"Label", createWidget<ui::Label>, &R::applyLabelProperties},
    {"TextArea", createWidget<ui::Label>, &R::applyLabelProperties},
    {"LabelAtlas", createWidget<ui::LabelAtlas>, &R::applyLabelAtlasProperties},
    {"LabelBMFont", createWidget<ui::LabelBMFont>, &R::applyLabelBMFontProperties},
    {"LoadingBar", createWidget<ui::LoadingBar>, &R::applyLoadingBarProperties},
    {"ScrollView", createWidget<ui::ScrollView>, &R::applyScrollViewProperties},
    {"DragPanel", createWidget<ui::ScrollView>, &R::applyScrollViewProperties},
    {"TextField", createWidget<ui::TextField>, &R::applyTextFieldProperties},
    {"ImageView", createWidget<ui::ImageView>, &R::applyImageViewProperties},
    {"Panel", createWidget<ui::Layout>, &R::applyLayoutProperties},
    {"Slider", createWidget<ui::Slider>, &R::applySliderProperties},
};

// Matches the whole name, case included, so "panel" finds nothing. A null name is treated like an
// unknown one. The result points into the constant table and stays valid.
const LegacyClass* findLegacyClass(const char* className)
{
    if (className == nullptr)
    {
        return nullptr;
    }
    for (const LegacyClass& entry : kLegacyClasses)
    {
        if (std::strcmp(entry.className, className) == 0)
        {
            return &entry;
        }
    }
    return nullptr;
}

// Wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
uint8_t lowByte(int value)
{
    return static_cast<uint8_t>(value & 0xff);
}

// A colour channel: the member's low eight bits, 255 when it is missing.
uint8_t channel(const rapidjson::Value& options, const char* key)
{
    const JsonHelper& json = *JsonHelper::sharedHelper();
    // The member test keeps a stored 0 apart from a missing channel: the first stays 0, the second
    // becomes 255.
    return json.hasMember(options, key) ? lowByte(json.getIntValue(options, key, 0)) : 255;
}

} // namespace

ui::Widget* WidgetPropertiesReader0250::readJsonWidget(const rapidjson::Value& widgetObject)
{
    // Lives until this call returns, so the recursive calls for the children count on top of this
    // level.
    DepthGuard depth(*this);
    if (depth.isTooDeep())
    {
        return nullptr;
    }
    const JsonHelper& json = *JsonHelper::sharedHelper();
    const char* className = json.getStringValue(widgetObject, "classname");
    const LegacyClass* kind = findLegacyClass(className);
    ui::Widget* widget = nullptr;
    if (kind != nullptr)
    {
        // The widget gets its own keys before any child is added to it.
        widget = kind->create();
        (this->*(kind->apply))(widget, json.getSubDict(widgetObject, "options"));
    }
    else
    {
        // The format knows its own class names alone ("Panel" for a layout): say why the
        // widget is missing.
        SGLogError("legacy UI reader %s: \"%s\" is no widget class of files without a "
                   "version (a layout is \"Panel\"): the widget and its children are skipped",
                   UIDocumentInRead::current(), className != nullptr ? className : "");
    }
    // Children are read even when this class is unknown, so unknown classes further down get their
    // own log lines. Their widgets are then dropped, as there is no parent to hold them.
    const int childCount = json.getArrayCount(widgetObject, "children", 0);
    for (int i = 0; i < childCount; ++i)
    {
        ui::Widget* child = readJsonWidget(json.getSubDictAt(widgetObject, "children", i));
        // A child of unknown class or beyond the depth limit comes back null and is left out,
        // while its siblings stay.
        if (child != nullptr && widget != nullptr)
        {
            widget->addChild(child);
        }
    }
    return widget;
}

void WidgetPropertiesReader0250::applyReaderToJson(WidgetReaderProtocol*, ui::Widget*,
                                                   const rapidjson::Value&)
{
}

void WidgetPropertiesReader0250::applyCustomProperties(const std::string&, ui::Widget*,
                                                       const rapidjson::Value&)
{
}

// GUIReader does not reach this for old binary files: it refuses them by version and gives the
// others to the current reader.
ui::Widget* WidgetPropertiesReader0250::readBinaryDocument(const CSBLoader&, const CSBNode&,
                                                           const char*)
{
    return nullptr;
}

ui::Widget* WidgetPropertiesReader0250::readBinaryWidget(const CSBLoader&, const CSBNode&)
{
    return nullptr;
}

void WidgetPropertiesReader0250::applyReaderToBinary(WidgetReaderProtocol*, ui::Widget*,
                                                     const CSBLoader&, const CSBNode&)
{
}

// The text from c_str points into the returned object, so a caller must keep that object until the
// setter has taken the name.
WidgetPropertiesReader0250::Resource
WidgetPropertiesReader0250::resource(const rapidjson::Value& options, const char* key) const
{
    const JsonHelper& json = *JsonHelper::sharedHelper();
    const char* name = json.getStringValue(options, key, nullptr);
    Resource result;
    // With merged textures even an empty name counts as present and no folder is added. Otherwise
    // an empty name is treated as missing, since the folder alone names no image; "btn.png" in
    // folder "res/ui/" becomes "res/ui/btn.png".
    if (json.getBoolValue(options, "useMergedTexture", false))
    {
        result.type = ui::UI_TEX_TYPE_PLIST;
        result.isPresent = name != nullptr;
        // A std::string cannot be assigned from null, so a missing name is kept as "" and
        // isPresent alone makes c_str return null.
        result.name = name != nullptr ? name : "";
        return result;
    }
    if (name != nullptr && name[0] != '\0')
    {
        result.isPresent = true;
        result.name = m_filePath + name;
    }
    return result;
}

void WidgetPropertiesReader0250::applyCommonProperties(ui::Widget* widget,
                                                       const rapidjson::Value& options)
{
    const JsonHelper& json = *JsonHelper::sharedHelper();
    WidgetReader::applyJsonCommonRows(*widget, options, WidgetReader::CommonRows::kSizing,
                                      JsonDialect::kLegacy);
    // Width, height, x and y are read here, between the two groups of shared rows, and each one
    // that is missing counts as 0.
    widget->setSize(SGSize(json.getFloatValue(options, "width", 0.0f),
                           json.getFloatValue(options, "height", 0.0f)));
    widget->setPosition(
        SGPoint(json.getFloatValue(options, "x", 0.0f), json.getFloatValue(options, "y", 0.0f)));
    WidgetReader::applyJsonCommonRows(*widget, options, WidgetReader::CommonRows::kState,
                                      JsonDialect::kLegacy);
    const char* name = json.getStringValue(options, "name", nullptr);
    // Unnamed widgets all share the name "default", so a lookup by it is ambiguous. A name stored
    // as empty text is kept empty.
    widget->setName(name != nullptr ? name : "default");
}

void WidgetPropertiesReader0250::applyColorProperties(ui::Widget* widget,
                                                      const rapidjson::Value& options)
{
    const JsonHelper& json = *JsonHelper::sharedHelper();
    WidgetReader::applyJsonCommonRows(*widget, options, WidgetReader::CommonRows::kOpacity,
                                      JsonDialect::kLegacy);
    widget->setColor(sgColor3B{channel(options, "colorR"), channel(options, "colorG"),
                               channel(options, "colorB")});
    // Plain widgets default to their centre, containers to their corner.
    const float defaultAnchor = widget->getWidgetType() == ui::WidgetTypeWidget ? 0.5f : 0.0f;
    // Each axis falls back on its own: a plain widget whose file gives only anchorPointX 1 ends up
    // at (1, 0.5).
    widget->setAnchorPoint(SGPoint(json.getFloatValue(options, "anchorPointX", defaultAnchor),
                                   json.getFloatValue(options, "anchorPointY", defaultAnchor)));
    WidgetReader::applyJsonCommonRows(*widget, options, WidgetReader::CommonRows::kFlips,
                                      JsonDialect::kLegacy);
}

} // namespace engine2d::extension
