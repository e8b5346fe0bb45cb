/*
 * Turns the widget options of a UI file, in JSON or CSB form, into setter calls on a widget. JSON
 * keys are looked up by name, so the code fixes the order of the setters; CSB members are visited
 * in file order. The plain CSB pass applies each key as it is met. A derived reader's pass must
 * instead run captureWidgetState, then applyPendingBinaryKey for each child, then
 * commitWidgetState, because split values gather in the members of the shared reader in between.
 * The helpers at the end decode value texts, sizes, cap insets and resource objects.
 */
#include "extension/ui_reader/WidgetReader.h"

#include "core/director/SGDirector.h"
#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/editor_support/reader_file_path.h"
#include "extension/timeline/TimelineActionData.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/base/Widget.h"
#include "extension/ui_reader/reader_values.h"

#include <cstdlib>
#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Widget;

// An empty CSB name becomes the same text that the JSON pass gives as its default. The pointer
// must not be null, since its first character is read at once.
const char* nameOrDefault(const char* name)
{
    return name[0] != '\0' ? name : "default";
}

// Builds only the parameter kind that "type" names, then gives it the four margins and hands it to
// the widget. Any other type leaves the widget's present layout parameter alone.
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
    default:
        // Leaving here skips the margins too, as chosen is still null and must not be dereferenced
        // below.
        return;
    }
    const float left = json.getFloatValue(parameter, "marginLeft");
    const float top = json.getFloatValue(parameter, "marginTop");
    const float right = json.getFloatValue(parameter, "marginRight");
    // The file's word for the bottom margin is "marginDown".
    const float bottom = json.getFloatValue(parameter, "marginDown");
    chosen->setMargin(engine2d::ui::Margin(left, top, right, bottom));
    widget->setLayoutParameter(chosen);
}

// Members come in file order, so gravity or align may be met before the type is known. Both kinds
// are therefore filled side by side, and the choice between them waits until the loop has ended.
void applyBinaryLayoutParameter(Widget* widget, const CSBLoader& loader, const CSBNode& node)
{
    auto* linear = engine2d::ui::LinearLayoutParameter::create();
    auto* relative = engine2d::ui::RelativeLayoutParameter::create();
    engine2d::ui::Margin margin;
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
    // The margins were gathered apart from the two parameters because they belong to either kind;
    // the parameter that is not chosen goes unused.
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

// Most keys reach their setter even when absent, with a default in place of the value: a widget
// scaled to 2 goes back to 1 if scaleX is missing. The keys ignoreSize, visible and
// layoutParameter are tested first and change nothing when absent. A null widget is ignored.
void WidgetReader::applyJsonOptions(Widget* widget, const rapidjson::Value& options)
{
    if (widget == nullptr)
    {
        return;
    }
    const JsonHelper json;
    if (json.hasMember(options, "ignoreSize"))
    {
        widget->ignoreContentAdaptWithSize(json.getBoolValue(options, "ignoreSize"));
    }
    widget->setSizeType(
        enumFromFile(json.getIntValue(options, "sizeType"), engine2d::ui::SIZE_PERCENT));
    widget->setPositionType(
        enumFromFile(json.getIntValue(options, "positionType"), engine2d::ui::POSITION_PERCENT));
    widget->setSizePercent(SGPoint(json.getFloatValue(options, "sizePercentX"),
                                   json.getFloatValue(options, "sizePercentY")));
    widget->setPositionPercent(SGPoint(json.getFloatValue(options, "positionPercentX"),
                                       json.getFloatValue(options, "positionPercentY")));
    widget->setSize(
        SGSize(json.getFloatValue(options, "width"), json.getFloatValue(options, "height")));
    widget->setTag(json.getIntValue(options, "tag"));
    widget->setActionTag(json.getIntValue(options, "actiontag"));
    // Timelines find their nodes by this user object, so every widget gets one (tag 0 when
    // the member is missing); "actiontag" above is the UI actions' own tag.
    widget->setUserObject(
        studio::timeline::TimelineActionData::create(json.getIntValue(options, "actionTag")));
    widget->setTouchEnabled(json.getBoolValue(options, "touchAble"));
    widget->setName(json.getStringValue(options, "name", "default"));
    widget->setPosition(
        SGPoint(json.getFloatValue(options, "x"), json.getFloatValue(options, "y")));
    widget->setScaleX(json.getFloatValue(options, "scaleX", 1.0f));
    widget->setScaleY(json.getFloatValue(options, "scaleY", 1.0f));
    widget->setRotation(json.getFloatValue(options, "rotation"));
    if (json.hasMember(options, "visible"))
    {
        widget->setVisible(json.getBoolValue(options, "visible"));
    }
    widget->setZOrder(json.getIntValue(options, "ZOrder"));
    if (json.hasMember(options, "layoutParameter"))
    {
        applyJsonLayoutParameter(widget, json.getSubDict(options, "layoutParameter"));
    }
}

// Kept apart from the common pass so that a derived reader can apply its own keys between the two.
// Opacity falls back to 255, and the anchor point is set even when its keys are missing.
void WidgetReader::applyJsonColorOptions(Widget* widget, const rapidjson::Value& options)
{
    if (widget == nullptr)
    {
        return;
    }
    const JsonHelper json;
    widget->setOpacity(lowByte(json.getIntValue(options, "opacity", 255)));
    // The colour needs all three channels: with colorR and colorG but no colorB, the widget keeps
    // the colour it has.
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
    widget->setAnchorPoint(SGPoint(json.getFloatValue(options, "anchorPointX", anchorDefault),
                                   json.getFloatValue(options, "anchorPointY", anchorDefault)));
    const bool flipX = json.getBoolValue(options, "flipX");
    const bool flipY = json.getBoolValue(options, "flipY");
    widget->setFlipX(flipX);
    widget->setFlipY(flipY);
}

// Handles the keys whose value is complete in itself, so they can go to the widget wherever they
// stand in the file. Any other key returns false with the widget untouched, and both CSB passes
// then try it against their own keys.
bool WidgetReader::applyImmediateBinaryKey(Widget* widget, const CSBLoader& loader, const char* key,
                                           const CSBNode& child)
{
    const char* value = child.getValue(loader);
    if (std::strcmp(key, "ignoreSize") == 0)
    {
        widget->ignoreContentAdaptWithSize(textToBool(value));
    }
    else if (std::strcmp(key, "sizeType") == 0)
    {
        widget->setSizeType(enumFromFile(textToInt(value), engine2d::ui::SIZE_PERCENT));
    }
    else if (std::strcmp(key, "positionType") == 0)
    {
        widget->setPositionType(enumFromFile(textToInt(value), engine2d::ui::POSITION_PERCENT));
    }
    else if (std::strcmp(key, "tag") == 0)
    {
        widget->setTag(textToInt(value));
    }
    else if (std::strcmp(key, "actiontag") == 0)
    {
        widget->setActionTag(textToInt(value));
    }
    else if (std::strcmp(key, "touchAble") == 0)
    {
        widget->setTouchEnabled(textToBool(value));
    }
    else if (std::strcmp(key, "name") == 0)
    {
        widget->setName(nameOrDefault(value));
    }
    else if (std::strcmp(key, "scaleX") == 0)
    {
        widget->setScaleX(textToFloat(value));
    }
    else if (std::strcmp(key, "scaleY") == 0)
    {
        widget->setScaleY(textToFloat(value));
    }
    else if (std::strcmp(key, "rotation") == 0)
    {
        widget->setRotation(textToFloat(value));
    }
    else if (std::strcmp(key, "visible") == 0)
    {
        widget->setVisible(textToBool(value));
    }
    else if (std::strcmp(key, "ZOrder") == 0)
    {
        widget->setZOrder(textToInt(value));
    }
    else if (std::strcmp(key, "layoutParameter") == 0)
    {
        // The parameter is an object with members of its own, so the child node is passed on and
        // the text in value goes unused.
        applyBinaryLayoutParameter(widget, loader, child);
    }
    else
    {
        return false;
    }
    return true;
}

// The keys left over by applyImmediateBinaryKey carry one half of a pair, so the other half is
// taken from the widget: at a size of 100 by 40, a width of 120 sets 120 by 40. Opacity, colour,
// anchor point and flip keys are not handled in this pass and have no effect.
void WidgetReader::applyBinaryOptions(Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options)
{
    if (widget == nullptr)
    {
        return;
    }
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        const char* key = child.getName(loader);
        if (applyImmediateBinaryKey(widget, loader, key, child))
        {
            continue;
        }
        const float value = textToFloat(child.getValue(loader));
        // Read again for each key, because an earlier key of this loop may have changed the other
        // half of a pair.
        const SGPoint sizePercent = widget->getSizePercent();
        const SGPoint positionPercent = widget->getPositionPercent();
        const SGSize size = widget->getSize();
        const SGPoint position = widget->getPosition();
        if (std::strcmp(key, "sizePercentX") == 0)
        {
            widget->setSizePercent(SGPoint(value, sizePercent.y));
        }
        else if (std::strcmp(key, "sizePercentY") == 0)
        {
            widget->setSizePercent(SGPoint(sizePercent.x, value));
        }
        else if (std::strcmp(key, "positionPercentX") == 0)
        {
            widget->setPositionPercent(SGPoint(value, positionPercent.y));
        }
        else if (std::strcmp(key, "positionPercentY") == 0)
        {
            widget->setPositionPercent(SGPoint(positionPercent.x, value));
        }
        else if (std::strcmp(key, "width") == 0)
        {
            widget->setSize(SGSize(value, size.height));
        }
        else if (std::strcmp(key, "height") == 0)
        {
            widget->setSize(SGSize(size.width, value));
        }
        else if (std::strcmp(key, "x") == 0)
        {
            widget->setPosition(SGPoint(value, position.y));
        }
        else if (std::strcmp(key, "y") == 0)
        {
            widget->setPosition(SGPoint(position.x, value));
        }
    }
}

// Must run before the first applyPendingBinaryKey of a pass, since the members still hold what the
// previous widget left there. Starting from the widget's own values means that a key missing from
// the options gives back at commit what was captured here; colour is the exception and restarts at
// white. The widget must not be null.
void WidgetReader::captureWidgetState(Widget* widget)
{
    m_sizePercent = widget->getSizePercent();
    m_positionPercent = widget->getPositionPercent();
    // Width and height start from the custom size, whereas the plain pass reads getSize.
    m_width = widget->getCustomSize().width;
    m_height = widget->getCustomSize().height;
    // Without this reset, a widget with no adaptScreen key would take the window's size because
    // the one before it did.
    m_adaptScreen = false;
    m_position = widget->getPosition();
    m_color = sgColor3B{255, 255, 255};
    widget->setColor(m_color);
    m_opacity = widget->getOpacity();
    m_anchorPoint = widget->getAnchorPoint();
}

// Tries the immediate keys, then the pending floats and bytes, then adaptScreen and the flips.
// True means the key is used up, false that the caller may test it against its own keys. Pending
// values reach the widget only through commitWidgetState, so a pass that ends without it loses
// them.
bool WidgetReader::applyPendingBinaryKey(Widget* widget, const CSBLoader& loader,
                                         const CSBNode& child)
{
    const char* key = child.getName(loader);
    if (applyImmediateBinaryKey(widget, loader, key, child))
    {
        return true;
    }
    const char* value = child.getValue(loader);
    struct FloatKey
    {
        const char* key;
        float* target;
    };
    // Each row ties a key to the one float it fills, so the halves of a pair may come in any
    // order: an x of 30 writes m_position.x and leaves y as captured. The table holds addresses
    // inside this reader, so it is built on each call.
    const FloatKey floatKeys[] = {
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
    for (const FloatKey& floatKey : floatKeys)
    {
        if (std::strcmp(key, floatKey.key) == 0)
        {
            *floatKey.target = textToFloat(value);
            return true;
        }
    }
    // Each channel counts by itself here, unlike in the JSON pass, which wants all three: a lone
    // colorR of 0 over the captured white gives 0, 255, 255.
    const struct
    {
        const char* key;
        uint8_t* target;
    } byteKeys[] = {
        {"opacity", &m_opacity},
        {"colorR", &m_color.r},
        {"colorG", &m_color.g},
        {"colorB", &m_color.b},
    };
    for (const auto& byteKey : byteKeys)
    {
        if (std::strcmp(key, byteKey.key) == 0)
        {
            *byteKey.target = lowByte(textToInt(value));
            return true;
        }
    }
    if (std::strcmp(key, "adaptScreen") == 0)
    {
        // Only noted for now, because width and height keys may still follow; the window size is
        // put in at commit.
        m_adaptScreen = textToBool(value);
    }
    else if (std::strcmp(key, "flipX") == 0)
    {
        // A flip needs no second value, so it goes to the widget at once rather than into the
        // pending state.
        widget->setFlipX(textToBool(value));
    }
    else if (std::strcmp(key, "flipY") == 0)
    {
        widget->setFlipY(textToBool(value));
    }
    else
    {
        return false;
    }
    return true;
}

// Call it once, after the last child has been visited. It writes the pending values whether or not
// their keys were met, so it relies on captureWidgetState having filled them for this same widget.
void WidgetReader::commitWidgetState(Widget* widget)
{
    widget->setPositionPercent(m_positionPercent);
    widget->setSizePercent(m_sizePercent);
    // The window size wins over width and height keys wherever adaptScreen stood among them: 200
    // by 100 in a 960 by 640 window is committed as 960 by 640.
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

// During a pass this is white with the channels met so far. The reference follows the member, so
// the next pass changes what it shows; copy the colour to keep it.
const sgColor3B& WidgetReader::pendingColor() const
{
    return m_color;
}

// Gives the captured opacity until the opacity key is met, so the file's value is certain only
// after the last child.
uint8_t WidgetReader::pendingOpacity() const
{
    return m_opacity;
}

// atoi reads the leading number and drops the rest: "12px" gives 12, and text with no leading
// number gives 0, as null does. The number must fit an int.
int WidgetReader::textToInt(const char* text)
{
    return text != nullptr ? std::atoi(text) : 0;
}

// The number is parsed first and then compared with 1, so "true" reads as 0 and "2" as 2, and both
// are false.
bool WidgetReader::textToBool(const char* text)
{
    return textToInt(text) == 1;
}

// Parsed as a double, then narrowed. Null and text with no leading number give 0, and the decimal
// mark is that of the current C locale.
float WidgetReader::textToFloat(const char* text)
{
    return text != nullptr ? static_cast<float>(std::atof(text)) : 0.0f;
}

// The path is found by its place as first member, not by its name. An empty result is the one sign
// of failure, and the -1 that binaryResourceType gives for a short object ends there through the
// default case.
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
        // Folder and path are joined with nothing between them, so the folder text has to end in
        // its own separator.
        return getReaderFilePath() + path;
    case engine2d::ui::UI_TEX_TYPE_PLIST:
        return path;
    default:
        return std::string();
    }
}

// The count is tested before index 2 is read. A third member whose text is not a number gives 0
// through textToInt, not -1.
int WidgetReader::binaryResourceType(const CSBLoader& loader, const CSBNode& resource)
{
    const CSBChildren members(loader, resource);
    return members.size() >= 3 ? textToInt(members[2].getValue(loader)) : -1;
}

// With only one of the two keys present the result is false and size keeps the caller's value, so
// a default can be put there beforehand.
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

// The default stands in for width and height separately: with a sizeDefault of 1 and only a
// capInsetsWidth of 20, the inset size is 20 by 1.
SGRect WidgetReader::readJsonCapInsets(const rapidjson::Value& options, float sizeDefault)
{
    const JsonHelper json;
    return SGRect(json.getFloatValue(options, "capInsetsX"),
                  json.getFloatValue(options, "capInsetsY"),
                  json.getFloatValue(options, "capInsetsWidth", sizeDefault),
                  json.getFloatValue(options, "capInsetsHeight", sizeDefault));
}

// Meant to be called for each key of a CSB pass. A match fills one field and leaves the other
// three, so the caller must start from insets that already hold its defaults; false means the key
// is not an inset.
bool WidgetReader::readBinaryCapInset(const char* key, const char* value, SGRect& insets)
{
    const struct
    {
        const char* key;
        float* target;
    } insetKeys[] = {
        {"capInsetsX", &insets.origin.x},
        {"capInsetsY", &insets.origin.y},
        {"capInsetsWidth", &insets.size.width},
        {"capInsetsHeight", &insets.size.height},
    };
    for (const auto& insetKey : insetKeys)
    {
        if (std::strcmp(key, insetKey.key) == 0)
        {
            *insetKey.target = textToFloat(value);
            return true;
        }
    }
    return false;
}

// On false, name and type keep the caller's values. This happens for an empty path and for a type
// other than local or plist. There is no minimum length as in the CSB form: the path "ab" is
// accepted here and refused there.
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
    // The switch has let only the two handled types through, so the cast gives one of those
    // enumerators.
    type = static_cast<engine2d::ui::TextureResType>(resourceType);
    return true;
}

// The type is read first because the path cannot be resolved without it. An unknown type, a
// missing path and one that is too short all come back as an empty string, and then name and type
// stay as they were.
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
    type = static_cast<engine2d::ui::TextureResType>(resourceType);
    return true;
}

} // namespace engine2d::extension
