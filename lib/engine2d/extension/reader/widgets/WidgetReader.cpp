/*
 * Reads the properties shared by all widgets from JSON or CSB, and holds the parsing helpers the
 * class readers use. JSON goes through two passes: placement, state and layout parameter first,
 * then opacity, colour, anchor and flips. CSB has two routes. The plain one applies each key as it
 * is met. The other copies the widget's state into members, lets keys overwrite them, and commits
 * them together, so capture, key reading and commit must run in that order for one widget before
 * the next one starts.
 */
#include "extension/reader/widgets/WidgetReader.h"

#include "core/director/SGDirector.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/timeline/TimelineActionData.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/base/Widget.h"
#include "extension/reader/widgets/reader_values.h"

#include <cstdlib>
#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Widget;

// Replaces an empty name with "default". The first character is read without a check, so name must
// not be null.
const char* nameOrDefault(const char* name)
{
    return name[0] != '\0' ? name : "default";
}

// The properties every widget shares, in the order a JSON pass applies them; code steps stand
// between the parts (see CommonRows). A CSB pass applies the sizing and state rows as it meets
// them, the flips in a class-specific pass only; it keeps the opacity pending.
const PropertyRow<Widget> kCommonRows[] = {
    // Sizing, before the size and position.
    {"ignoreSize", PropertyKind::kBool, kWhenPresent, kWhenPresent,
     [](Widget& widget, const PropertyValue& value)
     { widget.ignoreContentAdaptWithSize(value.flag); }},
    // The legacy form has no size or position types.
    {"sizeType", PropertyKind::kInt, byDefault(0.0f), kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setSizeType(enumFromFile(value.integer, engine2d::ui::SIZE_PERCENT)); }},
    {"positionType", PropertyKind::kInt, byDefault(0.0f), kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setPositionType(enumFromFile(value.integer, engine2d::ui::POSITION_PERCENT)); }},
    // State.
    {"tag", PropertyKind::kInt, byDefault(0.0f), byDefault(0.0f),
     [](Widget& widget, const PropertyValue& value) { widget.setTag(value.integer); }},
    {"actiontag", PropertyKind::kInt, byDefault(0.0f), byDefault(0.0f),
     [](Widget& widget, const PropertyValue& value) { widget.setActionTag(value.integer); }},
    {"touchAble", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](Widget& widget, const PropertyValue& value) { widget.setTouchEnabled(value.flag); }},
    {"scaleX", PropertyKind::kFloat, byDefault(1.0f), whenPresent(1.0f),
     [](Widget& widget, const PropertyValue& value) { widget.setScaleX(value.real); }},
    {"scaleY", PropertyKind::kFloat, byDefault(1.0f), whenPresent(1.0f),
     [](Widget& widget, const PropertyValue& value) { widget.setScaleY(value.real); }},
    {"rotation", PropertyKind::kFloat, byDefault(0.0f), kWhenPresent,
     [](Widget& widget, const PropertyValue& value) { widget.setRotation(value.real); }},
    {"visible", PropertyKind::kBool, kWhenPresent, whenPresent(true),
     [](Widget& widget, const PropertyValue& value) { widget.setVisible(value.flag); }},
    {"ZOrder", PropertyKind::kInt, byDefault(0.0f), byDefault(0.0f),
     [](Widget& widget, const PropertyValue& value) { widget.setZOrder(value.integer); }},
    // Opacity, before the colour.
    {"opacity", PropertyKind::kInt, byDefault(255), whenPresent(255),
     [](Widget& widget, const PropertyValue& value) { widget.setOpacity(lowByte(value.integer)); }},
    // Flips, after the anchor point.
    {"flipX", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](Widget& widget, const PropertyValue& value) { widget.setFlipX(value.flag); }},
    {"flipY", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](Widget& widget, const PropertyValue& value) { widget.setFlipY(value.flag); }},
};

// Where each part of kCommonRows begins, and the end.
constexpr size_t kCommonPartStarts[] = {0, 3, 11, 12, 14};

// The enumerator's value is the index into kCommonPartStarts, so the order of CommonRows, the
// starts and the rows must agree. Index 1, for example, gives row 3, the tag row. Inserting a row
// shifts every start after it.
const PropertyRow<Widget>* commonPartBegin(WidgetReader::CommonRows part)
{
    return kCommonRows + kCommonPartStarts[static_cast<size_t>(part)];
}

// A part ends where the next one starts, which is why the array holds five entries for four parts.
// Index 1 ends at 11, so it covers rows 3 to 10, tag to ZOrder.
const PropertyRow<Widget>* commonPartEnd(WidgetReader::CommonRows part)
{
    return kCommonRows + kCommonPartStarts[static_cast<size_t>(part) + 1];
}

// The size and position keys of a plain widget's CSB pass, each applied as it is met. The JSON
// forms set each pair in one call, in code: a widget that adapts to its content reports its
// content size, so a width set alone would pair with the wrong height.
const PropertyRow<Widget> kPlacementRows[] = {
    {"sizePercentX", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setSizePercent(SGPoint(value.real, widget.getSizePercent().y)); }},
    {"sizePercentY", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setSizePercent(SGPoint(widget.getSizePercent().x, value.real)); }},
    {"positionPercentX", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setPositionPercent(SGPoint(value.real, widget.getPositionPercent().y)); }},
    {"positionPercentY", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setPositionPercent(SGPoint(widget.getPositionPercent().x, value.real)); }},
    {"width", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setSize(SGSize(value.real, widget.getSize().height)); }},
    {"height", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setSize(SGSize(widget.getSize().width, value.real)); }},
    {"x", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setPosition(SGPoint(value.real, widget.getPosition().y)); }},
    {"y", PropertyKind::kFloat, kByCode, kByCode,
     [](Widget& widget, const PropertyValue& value)
     { widget.setPosition(SGPoint(widget.getPosition().x, value.real)); }},
};

// Builds the one parameter object that the type member asks for, since JSON members can be looked
// up in the order needed. The margin is common to both kinds and is set after the switch.
void applyJsonLayoutParameter(Widget* widget, const rapidjson::Value& parameter)
{
    const JsonHelper json;
    engine2d::ui::LayoutParameter* chosen = nullptr;
    switch (json.getIntValue(parameter, "type"))
    {
    case engine2d::ui::LAYOUT_PARAMETER_RELATIVE:
    {
        auto* relative = engine2d::ui::RelativeLayoutParameter::create();
        relative->setRelativeName(json.getStringValue(parameter, "relativeName", ""));
        relative->setRelativeToWidgetName(json.getStringValue(parameter, "relativeToName", ""));
        relative->setAlign(enumFromFile(json.getIntValue(parameter, "align"),
                                        engine2d::ui::RELATIVE_LOCATION_BELOW_RIGHTALIGN));
        chosen = relative;
        break;
    }
    case engine2d::ui::LAYOUT_PARAMETER_LINEAR:
    {
        auto* linear = engine2d::ui::LinearLayoutParameter::create();
        linear->setGravity(enumFromFile(json.getIntValue(parameter, "gravity"),
                                        engine2d::ui::LINEAR_GRAVITY_CENTER_HORIZONTAL));
        chosen = linear;
        break;
    }
    // Another type leaves the widget's present layout parameter in place, and the margins are not
    // read.
    default:
        return;
    }
    const float left = json.getFloatValue(parameter, "marginLeft");
    const float top = json.getFloatValue(parameter, "marginTop");
    const float right = json.getFloatValue(parameter, "marginRight");
    const float bottom = json.getFloatValue(parameter, "marginDown");
    chosen->setMargin(engine2d::ui::Margin(left, top, right, bottom));
    widget->setLayoutParameter(chosen);
}

// CSB keys come in file order, and the type may follow the keys that belong to it. Both kinds are
// therefore filled side by side, and the choice is made after the walk.
void applyBinaryLayoutParameter(Widget* widget, const CSBLoader& loader, const CSBNode& node)
{
    auto* linear = engine2d::ui::LinearLayoutParameter::create();
    auto* relative = engine2d::ui::RelativeLayoutParameter::create();
    engine2d::ui::Margin margin;
    // Stays -1 when the node has no type key.
    int type = -1;
    for (const CSBNode& child : CSBChildren(loader, node))
    {
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        if (std::strcmp(key, "type") == 0)
        {
            type = WidgetReader::textToInt(value);
        }
        else if (std::strcmp(key, "gravity") == 0)
        {
            linear->setGravity(enumFromFile(WidgetReader::textToInt(value),
                                            engine2d::ui::LINEAR_GRAVITY_CENTER_HORIZONTAL));
        }
        else if (std::strcmp(key, "relativeName") == 0)
        {
            relative->setRelativeName(value);
        }
        else if (std::strcmp(key, "relativeToName") == 0)
        {
            relative->setRelativeToWidgetName(value);
        }
        else if (std::strcmp(key, "align") == 0)
        {
            relative->setAlign(enumFromFile(WidgetReader::textToInt(value),
                                            engine2d::ui::RELATIVE_LOCATION_BELOW_RIGHTALIGN));
        }
        else if (std::strcmp(key, "marginLeft") == 0)
        {
            margin.left = WidgetReader::textToFloat(value);
        }
        else if (std::strcmp(key, "marginTop") == 0)
        {
            margin.top = WidgetReader::textToFloat(value);
        }
        else if (std::strcmp(key, "marginRight") == 0)
        {
            margin.right = WidgetReader::textToFloat(value);
        }
        else if (std::strcmp(key, "marginDown") == 0)
        {
            margin.bottom = WidgetReader::textToFloat(value);
        }
    }
    // The margin is copied only now, when all four sides have been read; until then each side sits
    // in the local.
    linear->setMargin(margin);
    relative->setMargin(margin);
    if (type == engine2d::ui::LAYOUT_PARAMETER_RELATIVE)
    {
        widget->setLayoutParameter(relative);
    }
    else if (type == engine2d::ui::LAYOUT_PARAMETER_LINEAR)
    {
        widget->setLayoutParameter(linear);
    }
}

} // namespace

// Applies one part of the shared table, so that callers can place their own steps between the
// parts.
void WidgetReader::applyJsonCommonRows(Widget& widget, const rapidjson::Value& options,
                                       CommonRows part, JsonDialect dialect)
{
    applyJsonRows(widget, options, commonPartBegin(part), commonPartEnd(part), dialect);
}

// First JSON pass, for placement and state. It leaves out opacity, colour, anchor point and flips,
// which applyJsonColorOptions sets and which a class reader calls for after its own options, as
// the scroll view's does.
void WidgetReader::applyJsonOptions(Widget* widget, const rapidjson::Value& options)
{
    if (widget == nullptr)
    {
        return;
    }
    const JsonHelper json;
    // Comes before the values below because it decides whether the widget adapts to its content
    // and whether its size and position count as percentages.
    applyJsonCommonRows(*widget, options, CommonRows::kSizing, JsonDialect::kCurrent);
    widget->setSizePercent(SGPoint(json.getFloatValue(options, "sizePercentX"),
                                   json.getFloatValue(options, "sizePercentY")));
    widget->setPositionPercent(SGPoint(json.getFloatValue(options, "positionPercentX"),
                                       json.getFloatValue(options, "positionPercentY")));
    widget->setSize(
        SGSize(json.getFloatValue(options, "width"), json.getFloatValue(options, "height")));
    widget->setPosition(
        SGPoint(json.getFloatValue(options, "x"), json.getFloatValue(options, "y")));
    applyJsonCommonRows(*widget, options, CommonRows::kState, JsonDialect::kCurrent);
    // Timelines find their nodes by this user object, so every widget gets one (tag 0 when
    // the member is missing); "actiontag" is the UI actions' own tag.
    widget->setUserObject(
        studio::timeline::TimelineActionData::create(json.getIntValue(options, "actionTag")));
    widget->setName(json.getStringValue(options, "name", "default"));
    // Without this member the widget keeps the layout parameter it has.
    if (json.hasMember(options, "layoutParameter"))
    {
        applyJsonLayoutParameter(widget, json.getSubDict(options, "layoutParameter"));
    }
}

// Second JSON pass. Opacity goes before the colour and the flips after the anchor point, the order
// in which the shared table is laid out.
void WidgetReader::applyJsonColorOptions(Widget* widget, const rapidjson::Value& options)
{
    if (widget == nullptr)
    {
        return;
    }
    const JsonHelper json;
    applyJsonCommonRows(*widget, options, CommonRows::kOpacity, JsonDialect::kCurrent);
    // The colour is set only when all three channels are present; with just colorR and colorG the
    // widget keeps its colour.
    const bool hasColor = json.hasMember(options, "colorR") && json.hasMember(options, "colorG") &&
                          json.hasMember(options, "colorB");
    if (hasColor)
    {
        widget->setColor(colorFromFile(json.getIntValue(options, "colorR"),
                                       json.getIntValue(options, "colorG"),
                                       json.getIntValue(options, "colorB")));
    }
    // Plain widgets are anchored at their centre, containers at their corner.
    const float anchorDefault =
        widget->getWidgetType() == engine2d::ui::WidgetTypeWidget ? 0.5f : 0.0f;
    // Each axis falls back separately: a plain widget with only anchorPointX 0 is anchored at (0,
    // 0.5), a container with only anchorPointX 1 at (1, 0).
    widget->setAnchorPoint(SGPoint(json.getFloatValue(options, "anchorPointX", anchorDefault),
                                   json.getFloatValue(options, "anchorPointY", anchorDefault)));
    applyJsonCommonRows(*widget, options, CommonRows::kFlips, JsonDialect::kCurrent);
}

// Handles the keys that both CSB routes set on the widget at once, and returns true when the key
// was one of them. A false result lets the caller try its own keys. The widget must not be null.
bool WidgetReader::applyImmediateBinaryKey(Widget* widget, const CSBLoader& loader, const char* key,
                                           const CSBNode& child)
{
    // The range runs from the start of the sizing part to the end of the state part, rows 0 to 10,
    // so it relies on the two parts being neighbours in the table.
    if (applyBinaryRow(*widget, loader, child, commonPartBegin(CommonRows::kSizing),
                       commonPartEnd(CommonRows::kState)))
    {
        return true;
    }
    if (std::strcmp(key, "name") == 0)
    {
        widget->setName(nameOrDefault(child.getValue(loader)));
        return true;
    }
    if (std::strcmp(key, "layoutParameter") == 0)
    {
        applyBinaryLayoutParameter(widget, loader, child);
        return true;
    }
    return false;
}

// Plain CSB route, which leaves the pending members alone. It sets sizing, state, name, layout
// parameter and placement, but does not read opacity, colour, anchor point, flips or adaptScreen.
void WidgetReader::applyBinaryOptions(Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options)
{
    if (widget == nullptr)
    {
        return;
    }
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (!applyImmediateBinaryKey(widget, loader, child.getName(loader), child))
        {
            // The result is dropped on purpose of the walk: a key that no row matches is passed
            // over.
            applyBinaryRow(*widget, loader, child, kPlacementRows);
        }
    }
}

// Starts the pending route by loading the members from the widget, so a property without a key is
// committed with the value it had. The reader is a shared object, and its members hold the
// previous widget's values until this runs. Colour is the exception: it starts as white, on the
// widget as well.
void WidgetReader::captureWidgetState(Widget* widget)
{
    m_sizePercent = widget->getSizePercent();
    m_positionPercent = widget->getPositionPercent();
    // The custom size is used because a widget that adapts to its content reports the content's
    // size from getSize, and commit would then write that back as the set size.
    m_width = widget->getCustomSize().width;
    m_height = widget->getCustomSize().height;
    m_adaptScreen = false;
    m_position = widget->getPosition();
    m_color = sgColor3B{255, 255, 255};
    widget->setColor(m_color);
    m_opacity = widget->getOpacity();
    m_anchorPoint = widget->getAnchorPoint();
}

// Handles one key of the pending route, to be called between capture and commit. Sizing, state and
// flips reach the widget at once; placement, anchor, opacity and colour only change members. False
// means the key is none of these.
bool WidgetReader::applyPendingBinaryKey(Widget* widget, const CSBLoader& loader,
                                         const CSBNode& child)
{
    const char* key = child.getName(loader);
    if (applyImmediateBinaryKey(widget, loader, key, child))
    {
        return true;
    }
    const char* value = child.getValue(loader);
    // Each entry pairs a key with the member it fills. Width and x are stored separately from
    // height and y, so the order of the keys does not matter.
    const KeptKey<float> floatKeys[] = {
        {"sizePercentX", &m_sizePercent.x},
        {"sizePercentY", &m_sizePercent.y},
        {"positionPercentX", &m_positionPercent.x},
        {"positionPercentY", &m_positionPercent.y},
        {"width", &m_width},
        {"height", &m_height},
        {"x", &m_position.x},
        {"y", &m_position.y},
        {"anchorPointX", &m_anchorPoint.x},
        {"anchorPointY", &m_anchorPoint.y},
    };
    const KeptKey<uint8_t> byteKeys[] = {
        {"opacity", &m_opacity},
        {"colorR", &m_color.r},
        {"colorG", &m_color.g},
        {"colorB", &m_color.b},
    };
    // The key is looked up among the floats first, and among the bytes only if it was not found
    // there.
    if (keepBinaryValue(key, value, floatKeys) || keepBinaryValue(key, value, byteKeys))
    {
        return true;
    }
    // Only noted here, because width and height keys may still follow; commit replaces them.
    if (std::strcmp(key, "adaptScreen") == 0)
    {
        m_adaptScreen = textToBool(value);
        return true;
    }
    return applyBinaryRow(*widget, loader, child, commonPartBegin(CommonRows::kFlips),
                          commonPartEnd(CommonRows::kFlips));
}

// Writes the collected members to the widget in one go, after the last key. Called without a
// capture for this widget, it would write another widget's values.
void WidgetReader::commitWidgetState(Widget* widget)
{
    widget->setPositionPercent(m_positionPercent);
    widget->setSizePercent(m_sizePercent);
    // The window size wins over the file: with a window of 960 by 640, a width of 100 and height
    // of 50 become 960 and 640.
    if (m_adaptScreen)
    {
        const SGSize window = SGDirector::sharedDirector()->getWinSize();
        m_width = window.width;
        m_height = window.height;
    }
    widget->setOpacity(m_opacity);
    widget->setColor(m_color);
    widget->setSize(SGSize(m_width, m_height));
    widget->setAnchorPoint(m_anchorPoint);
    widget->setPosition(m_position);
}

// Gives the colour collected so far, which the widget may not have before commit. The reference is
// to the member, so later keys or the next capture change what it shows.
const sgColor3B& WidgetReader::pendingColor() const
{
    return m_color;
}

// Returns a copy of the opacity collected so far, which commit has yet to put on the widget.
uint8_t WidgetReader::pendingOpacity() const
{
    return m_opacity;
}

// Null gives 0, and so does text that does not start with a number; "12px" gives 12, as atoi stops
// at the first other character.
int WidgetReader::textToInt(const char* text)
{
    return text != nullptr ? std::atoi(text) : 0;
}

// Only the number 1 counts as true: "1" does, while "0", "2", "true" and null are false.
bool WidgetReader::textToBool(const char* text)
{
    return textToInt(text) == 1;
}

// Null and text without a leading number give 0; "1.5" gives 1.5.
float WidgetReader::textToFloat(const char* text)
{
    return text != nullptr ? static_cast<float>(std::atof(text)) : 0.0f;
}

// Turns a resource node into a usable name, with the path taken from its first member. A local
// file gets the reader's file path in front, a plist name is returned as it stands, and an empty
// result means there is no resource. The member's text must not be null, since a string is built
// from it.
std::string WidgetReader::resolveBinaryFilePath(const CSBLoader& loader, const CSBNode& resource,
                                                int resourceType)
{
    const CSBChildren members(loader, resource);
    if (members.size() < 1)
    {
        return std::string();
    }
    const std::string path = members[0].getValue(loader);
    // Texts of two characters or fewer name no file.
    if (path.size() <= 2)
    {
        return std::string();
    }
    switch (resourceType)
    {
    case engine2d::ui::UI_TEX_TYPE_LOCAL:
        return getReaderFilePath() + path;
    case engine2d::ui::UI_TEX_TYPE_PLIST:
        return path;
    default:
        return std::string();
    }
}

// The type is the third member, found by position and not by key. A node with fewer than three
// members gives -1.
int WidgetReader::binaryResourceType(const CSBLoader& loader, const CSBNode& resource)
{
    const CSBChildren members(loader, resource);
    return members.size() >= 3 ? textToInt(members[2].getValue(loader)) : -1;
}

// Needs both members; if either is missing it returns false and leaves size untouched, so the
// caller can keep its present value.
bool WidgetReader::readJsonSize(const rapidjson::Value& options, const char* widthKey,
                                const char* heightKey, SGSize& size)
{
    const JsonHelper json;
    if (!json.hasMember(options, widthKey) || !json.hasMember(options, heightKey))
    {
        return false;
    }
    size = SGSize(json.getFloatValue(options, widthKey), json.getFloatValue(options, heightKey));
    return true;
}

// The caller chooses the fallback for the width and height of the insets, and a missing side uses
// it on its own.
SGRect WidgetReader::readJsonCapInsets(const rapidjson::Value& options, float sizeDefault)
{
    const JsonHelper json;
    return SGRect(json.getFloatValue(options, "capInsetsX"),
                  json.getFloatValue(options, "capInsetsY"),
                  json.getFloatValue(options, "capInsetsWidth", sizeDefault),
                  json.getFloatValue(options, "capInsetsHeight", sizeDefault));
}

// Updates one side of the caller's rectangle per call, so insets build up over a walk of the keys.
// It returns false, with the rectangle unchanged, for another key.
bool WidgetReader::readBinaryCapInset(const char* key, const char* value, SGRect& insets)
{
    const KeptKey<float> insetKeys[] = {
        {"capInsetsX", &insets.origin.x},
        {"capInsetsY", &insets.origin.y},
        {"capInsetsWidth", &insets.size.width},
        {"capInsetsHeight", &insets.size.height},
    };
    return keepBinaryValue(key, value, insetKeys);
}

// The overloads choose the conversion by the type of the target. Null text writes 0 here; it does
// not keep the old value.
void WidgetReader::readBinaryValue(const char* text, float& value)
{
    value = textToFloat(text);
}

void WidgetReader::readBinaryValue(const char* text, int& value)
{
    value = textToInt(text);
}

// Used for opacity and colour channels: the text is read as an int first and then brought to a
// byte by lowByte.
void WidgetReader::readBinaryValue(const char* text, uint8_t& value)
{
    value = lowByte(textToInt(text));
}

// Reads a nested resource with path and type. Both outputs are written only on success, so after
// false the caller's name and type are as before.
bool WidgetReader::readJsonResource(const rapidjson::Value& options, const char* key,
                                    std::string& name, engine2d::ui::TextureResType& type)
{
    const JsonHelper json;
    const rapidjson::Value& resource = json.getSubDict(options, key);
    const int resourceType = json.getIntValue(resource, "resourceType");
    const char* path = json.getStringValue(resource, "path", "");
    if (path[0] == '\0')
    {
        return false;
    }
    // Only local files get the path prefix; a plist name must stay as written. Any other type
    // counts as no resource.
    switch (resourceType)
    {
    case engine2d::ui::UI_TEX_TYPE_LOCAL:
        name = getReaderFilePath() + path;
        break;
    case engine2d::ui::UI_TEX_TYPE_PLIST:
        name = path;
        break;
    default:
        return false;
    }
    type = static_cast<engine2d::ui::TextureResType>(resourceType);
    return true;
}

// Accepts a local file only; for another type it returns false and file keeps its content.
bool WidgetReader::readJsonLocalFile(const rapidjson::Value& options, const char* key,
                                     std::string& file)
{
    const JsonHelper json;
    const rapidjson::Value& resource = json.getSubDict(options, key);
    if (json.getIntValue(resource, "resourceType") != engine2d::ui::UI_TEX_TYPE_LOCAL)
    {
        return false;
    }
    file = getReaderFilePath() + json.getStringValue(resource, "path", "");
    return true;
}

// CSB counterpart of readJsonResource, with the same promise: name and type change only when it
// returns true.
bool WidgetReader::readBinaryResource(const CSBLoader& loader, const CSBNode& resource,
                                      std::string& name, engine2d::ui::TextureResType& type)
{
    const int resourceType = binaryResourceType(loader, resource);
    std::string resolved = resolveBinaryFilePath(loader, resource, resourceType);
    if (resolved.empty())
    {
        return false;
    }
    name = std::move(resolved);
    // The cast holds only a local or plist type, because resolveBinaryFilePath gives an empty name
    // for any other and the function has then returned.
    type = static_cast<engine2d::ui::TextureResType>(resourceType);
    return true;
}

} // namespace engine2d::extension
