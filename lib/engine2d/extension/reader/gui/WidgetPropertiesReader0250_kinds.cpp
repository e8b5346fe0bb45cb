// The per-kind operations of the legacy reader: each kind's keys between the common keys and
// the colour keys. Texts a kind needs but the file lacks leave the setter uncalled.
#include "extension/reader/gui/WidgetPropertiesReader0250.h"

#include "core/director/SGDirector.h"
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
#include "extension/reader/widgets/WidgetKindReader.h"
#include "extension/reader/widgets/reader_values.h"

namespace engine2d::extension
{

namespace
{

const JsonHelper& json()
{
    return *JsonHelper::sharedHelper();
}

// Asks hasMember for each key and stops at the first one it denies. The values are not looked at
// here, so a caller that needs a usable string must check it separately, as the label atlas does.
// An empty list gives true.
bool hasAll(const rapidjson::Value& options, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
    {
        if (!json().hasMember(options, key))
        {
            return false;
        }
    }
    return true;
}

// Each part falls back to 0 on its own: a file with just capInsetsX = 5 gives the rectangle (5, 0,
// 0, 0), and a file with none of the keys gives a zero rectangle, which the callers still pass on.
SGRect capInsets(const rapidjson::Value& options)
{
    return SGRect(json().getFloatValue(options, "capInsetsX", 0.0f),
                  json().getFloatValue(options, "capInsetsY", 0.0f),
                  json().getFloatValue(options, "capInsetsWidth", 0.0f),
                  json().getFloatValue(options, "capInsetsHeight", 0.0f));
}

// (scale9Width, scale9Height) when both are present.
bool applyScale9Size(ui::Widget* widget, const rapidjson::Value& options)
{
    // Both or nothing: with scale9Width alone, the 0 fallback would flatten the height, so the
    // widget keeps the size it already has.
    if (!hasAll(options, {"scale9Width", "scale9Height"}))
    {
        return false;
    }
    widget->setSize(SGSize(json().getFloatValue(options, "scale9Width", 0.0f),
                           json().getFloatValue(options, "scale9Height", 0.0f)));
    return true;
}

// For channels that default to full intensity. A stored value is cut to its low eight bits, not
// clamped: 300 becomes 44 and 256 becomes 0.
uint8_t channelOr255(const rapidjson::Value& options, const char* key)
{
    return json().hasMember(options, key)
               ? static_cast<uint8_t>(json().getIntValue(options, key, 0) & 0xff)
               : 255;
}

// The same low-byte cut as channelOr255, but an absent key gives 0, so a colour with no channels
// in the file comes out black.
uint8_t channelOr0(const rapidjson::Value& options, const char* key)
{
    return static_cast<uint8_t>(json().getIntValue(options, key, 0) & 0xff);
}

} // namespace

void WidgetPropertiesReader0250::applyButtonProperties(ui::Widget* widget,
                                                       const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* button = static_cast<ui::Button*>(widget);
    // The table rows go in before the scale-9 test below, because that test asks the button for
    // its state and not the file. Moving the rows after it would make the test see the state from
    // before they were applied.
    ButtonReader::applyTableRows(*button, options, JsonDialect::kLegacy);
    const Resource normal = resource(options, "normal");
    const Resource pressed = resource(options, "pressed");
    const Resource disabled = resource(options, "disabled");
    // The three textures share one type argument, taken from the normal texture; the types
    // resolved for pressed and disabled are not passed on. The Resource locals keep the strings
    // behind the c_str() pointers alive through the call.
    button->loadTextures(normal.c_str(), pressed.c_str(), disabled.c_str(), normal.type);
    if (button->isScale9Enabled())
    {
        button->setCapInsets(capInsets(options));
        applyScale9Size(button, options);
    }
    // The title colour is set even when the file has no colour keys, and is then white. Channels
    // default one by one, so textColorR = 10 alone gives (10, 255, 255).
    button->setTitleColor(sgColor3B{channelOr255(options, "textColorR"),
                                    channelOr255(options, "textColorG"),
                                    channelOr255(options, "textColorB")});
    // Guarded by presence because the fallback of 0 would otherwise replace the button's own title
    // size.
    if (json().hasMember(options, "fontSize"))
    {
        button->setTitleFontSize(static_cast<float>(json().getIntValue(options, "fontSize", 0)));
    }
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyCheckBoxProperties(ui::Widget* widget,
                                                         const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    const Resource box = resource(options, "backGroundBox");
    const Resource boxSelected = resource(options, "backGroundBoxSelected");
    const Resource cross = resource(options, "frontCross");
    const Resource boxDisabled = resource(options, "backGroundBoxDisabled");
    const Resource crossDisabled = resource(options, "frontCrossDisabled");
    // One call loads all five textures, so the type of the background box stands for the other
    // four as well. The argument order is box, selected box, cross, disabled box, disabled cross.
    static_cast<ui::CheckBox*>(widget)->loadTextures(box.c_str(), boxSelected.c_str(),
                                                     cross.c_str(), boxDisabled.c_str(),
                                                     crossDisabled.c_str(), box.type);
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyImageViewProperties(ui::Widget* widget,
                                                          const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* image = static_cast<ui::ImageView*>(widget);
    const Resource file = resource(options, "fileName");
    ImageViewReader::applyTableRows(*image, options, JsonDialect::kLegacy);
    image->loadTexture(file.c_str(), file.type);
    // Read back from the widget after the table rows, so the rows must stay above this test.
    // Without scale-9 the insets and the scale9Width and scale9Height keys are ignored.
    if (image->isScale9Enabled())
    {
        // Size before insets: the reverse of the button's order.
        applyScale9Size(image, options);
        image->setCapInsets(capInsets(options));
    }
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyLabelProperties(ui::Widget* widget,
                                                      const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* label = static_cast<ui::Label*>(widget);
    LabelReader::applyTableRows(*label, options, JsonDialect::kLegacy);
    if (const char* fontName = json().getStringValue(options, "fontName", nullptr))
    {
        label->setFontName(fontName);
    }
    SGSize area;
    // The area reaches the label only when readJsonSize reports success; otherwise the label keeps
    // its present text area.
    if (WidgetReader::readJsonSize(options, "areaWidth", "areaHeight", area))
    {
        label->setTextAreaSize(area);
    }
    applyColorProperties(widget, options);
}

// The atlas is set up by a single setProperty call that needs five values together, so the method
// applies the five keys as a unit or leaves the label as the common properties left it.
void WidgetPropertiesReader0250::applyLabelAtlasProperties(ui::Widget* widget,
                                                           const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    const char* charMapFile = json().getStringValue(options, "charMapFile", nullptr);
    const char* text = json().getStringValue(options, "stringValue", nullptr);
    const char* startCharMap = json().getStringValue(options, "startCharMap", nullptr);
    // The presence test covers the item sizes, whose fallback of 0 could not be told from a stored
    // 0. The pointer tests cover the strings. An empty charMapFile is refused because the path
    // would then be the bare directory, while an empty stringValue is accepted as text.
    if (hasAll(options, {"stringValue", "charMapFile", "itemWidth", "itemHeight", "startCharMap"})
        && charMapFile != nullptr && charMapFile[0] != '\0' && text != nullptr
        && startCharMap != nullptr)
    {
        // Item sizes in the file are divided by the content scale factor and then truncated to
        // whole units: at a factor of 2, a width of 32 becomes 16 and a width of 15 becomes 7.
        const float scale = SGDirector::sharedDirector()->getContentScaleFactor();
        static_cast<ui::LabelAtlas*>(widget)->setProperty(
            text, (m_filePath + charMapFile).c_str(),
            static_cast<int>(json().getIntValue(options, "itemWidth", 0) / scale),
            static_cast<int>(json().getIntValue(options, "itemHeight", 0) / scale), startCharMap);
    }
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyLabelBMFontProperties(ui::Widget* widget,
                                                            const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* label = static_cast<ui::LabelBMFont*>(widget);
    if (const char* fileName = json().getStringValue(options, "fileName", nullptr))
    {
        // The stored name is relative to the directory of the UI file, so m_filePath has to be set
        // before widgets are read.
        label->setFntFile((m_filePath + fileName).c_str());
    }
    LabelBMFontReader::applyTableRows(*label, options, JsonDialect::kLegacy);
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyLoadingBarProperties(ui::Widget* widget,
                                                           const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* bar = static_cast<ui::LoadingBar*>(widget);
    const Resource texture = resource(options, "texture");
    bar->loadTexture(texture.c_str(), texture.type);
    // Direction and percent are set unconditionally, so a file without these keys resets both to 0
    // instead of keeping the bar's own values.
    bar->setDirection(json().getIntValue(options, "direction", 0));
    bar->setPercent(json().getIntValue(options, "percent", 0));
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applySliderProperties(ui::Widget* widget,
                                                       const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* slider = static_cast<ui::Slider*>(widget);
    const bool isScale9 = json().getBoolValue(options, "barTextureScale9Enable", false);
    // The mode is set before the bar texture is loaded and before the size is changed below.
    slider->setScale9Enabled(isScale9);
    const bool hasBar = json().hasMember(options, "barFileName");
    const float length = json().getFloatValue(options, "length", 0.0f);
    if (hasBar)
    {
        const Resource bar = resource(options, "barFileName");
        slider->loadBarTexture(bar.c_str(), bar.type);
        if (isScale9)
        {
            // The length stretches the bar along its width only, and the height is taken from the
            // slider's content size once the bar texture is in: length 200 with a content height
            // of 20 gives 200 by 20. So the load must come first. Without scale-9 or without a bar
            // file the length is not used, and with both but no length key the width becomes 0.
            slider->setSize(SGSize(length, slider->getContentSize().height));
        }
    }
    const Resource normal = resource(options, "ballNormal");
    const Resource pressed = resource(options, "ballPressed");
    const Resource disabled = resource(options, "ballDisabled");
    // As with the button, the type of the normal ball texture is used for all three.
    slider->loadSlidBallTextures(normal.c_str(), pressed.c_str(), disabled.c_str(), normal.type);
    slider->setPercent(json().getIntValue(options, "percent", 0));
    const Resource progress = resource(options, "progressBarFileName");
    slider->loadProgressBarTexture(progress.c_str(), progress.type);
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyTextFieldProperties(ui::Widget* widget,
                                                          const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* field = static_cast<ui::TextField*>(widget);
    TextFieldReader::applyTableRows(*field, options, JsonDialect::kLegacy);
    SGSize touchSize;
    if (WidgetReader::readJsonSize(options, "touchSizeWidth", "touchSizeHeight", touchSize))
    {
        field->setTouchSize(touchSize);
    }
    // The limit counts only if the field has it switched on after the table rows. Switched on
    // without a maxLength key, it is set to 0.
    if (field->isMaxLengthEnabled())
    {
        field->setMaxLength(json().getIntValue(options, "maxLength", 0));
    }
    // The mask text is handed over only when the field is in password mode and the file supplies
    // the text; either one missing leaves the field's current mask.
    if (const char* style = json().getStringValue(options, "passwordStyleText", nullptr);
        field->isPasswordEnabled() && style != nullptr)
    {
        field->setPasswordStyleText(style);
    }
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyLayoutProperties(ui::Widget* widget,
                                                       const rapidjson::Value& options)
{
    applyCommonProperties(widget, options);
    auto* layout = static_cast<ui::Layout*>(widget);
    // Scroll views come through here too, by way of applyScrollViewProperties. For them clipAble
    // is not applied, so the clipping they already have stays.
    if (dynamic_cast<ui::ScrollView*>(widget) == nullptr)
    {
        layout->setClippingEnabled(json().getBoolValue(options, "clipAble", false));
    }
    const bool isScale9 = json().getBoolValue(options, "backGroundScale9Enable", false);
    layout->setBackGroundImageScale9Enabled(isScale9);
    const sgColor3B color{channelOr0(options, "bgColorR"), channelOr0(options, "bgColorG"),
                          channelOr0(options, "bgColorB")};
    const sgColor3B startColor{channelOr0(options, "bgStartColorR"),
                               channelOr0(options, "bgStartColorG"),
                               channelOr0(options, "bgStartColorB")};
    const sgColor3B endColor{channelOr0(options, "bgEndColorR"),
                             channelOr0(options, "bgEndColorG"),
                             channelOr0(options, "bgEndColorB")};
    layout->setBackGroundColorVector(SGPoint(json().getFloatValue(options, "vectorX", 0.0f),
                                             json().getFloatValue(options, "vectorY", 0.0f)));
    // Absent means 0, so a background colour stored without bgColorOpacity is fully transparent.
    // The value is later cut to its low byte like the colour channels.
    const int opacity = json().getIntValue(options, "bgColorOpacity", 0);
    layout->setBackGroundColorType(
        enumFromFile(json().getIntValue(options, "colorType", 0), ui::LAYOUT_COLOR_GRADIENT));
    // Two overloads: the first call sets the gradient's ends, the second the single colour. Both
    // are given whatever colorType says, with black for absent channels.
    layout->setBackGroundColor(startColor, endColor);
    layout->setBackGroundColor(color);
    layout->setBackGroundColorOpacity(static_cast<uint8_t>(opacity & 0xff));
    const Resource image = resource(options, "backGroundImage");
    layout->setBackGroundImage(image.c_str(), image.type);
    // Tests the flag read from the file, the same value given to the layout above, so insets in a
    // file without scale-9 have no effect.
    if (isScale9)
    {
        layout->setBackGroundImageCapInsets(capInsets(options));
    }
    applyColorProperties(widget, options);
}

void WidgetPropertiesReader0250::applyScrollViewProperties(ui::Widget* widget,
                                                           const rapidjson::Value& options)
{
    // A scroll view is a layout, so this call brings in the common, background and colour keys.
    // Common properties must not be applied again here.
    applyLayoutProperties(widget, options);
    auto* scroll = static_cast<ui::ScrollView*>(widget);
    scroll->setInnerContainerSize(SGSize(json().getFloatValue(options, "innerWidth", 0.0f),
                                         json().getFloatValue(options, "innerHeight", 0.0f)));
    // Read as a float and truncated to an integer, so a stored 1.0 gives 1. An absent key gives 0.
    scroll->setDirection(static_cast<int>(json().getFloatValue(options, "direction", 0.0f)));
    ScrollViewReader::applyTableRows(*scroll, options, JsonDialect::kLegacy);
    // The layout step has already applied the colour keys once; this second pass puts them after
    // the scroll view's own settings, in line with the other kinds.
    applyColorProperties(widget, options);
}

} // namespace engine2d::extension
