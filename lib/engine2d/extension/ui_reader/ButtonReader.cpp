#include "extension/ui_reader/ButtonReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui_reader/reader_values.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Button;
using ImageLoader = void (Button::*)(const char*, engine2d::ui::TextureResType);

const struct
{
    const char* key;
    ImageLoader load;
} kStateImages[] = {
    {"normalData", &Button::loadTextureNormal},
    {"pressedData", &Button::loadTexturePressed},
    {"disabledData", &Button::loadTextureDisabled},
};

} // namespace

ButtonReader* ButtonReader::instance()
{
    static ButtonReader* const reader = new ButtonReader();
    return reader;
}

SGObject* ButtonReader::createInstance()
{
    return instance();
}

void ButtonReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    auto* button = dynamic_cast<Button*>(widget);
    if (button != nullptr)
    {
        const JsonHelper json;
        const bool scale9 = json.getBoolValue(options, "scale9Enable");
        button->setScale9Enabled(scale9);
        for (const auto& image : kStateImages)
        {
            std::string name;
            engine2d::ui::TextureResType type;
            if (readJsonResource(options, image.key, name, type))
            {
                (button->*image.load)(name.c_str(), type);
            }
        }
        if (scale9)
        {
            button->setCapInsets(SGRect(json.getFloatValue(options, "capInsetsX"),
                                        json.getFloatValue(options, "capInsetsY"),
                                        json.getFloatValue(options, "capInsetsWidth"),
                                        json.getFloatValue(options, "capInsetsHeight")));
            if (json.hasMember(options, "scale9Width") && json.hasMember(options, "scale9Height"))
            {
                button->setSize(SGSize(json.getFloatValue(options, "scale9Width"),
                                       json.getFloatValue(options, "scale9Height")));
            }
        }
        if (const char* text = json.getStringValue(options, "text"))
        {
            button->setTitleText(text);
        }
        button->setTitleColor(colorFromFile(json.getIntValue(options, "textColorR", 255),
                                            json.getIntValue(options, "textColorG", 255),
                                            json.getIntValue(options, "textColorB", 255)));
        button->setTitleFontSize(json.getFloatValue(options, "fontSize", 14.0f));
        button->setTitleFontName(json.getStringValue(options, "fontName", "微软雅黑"));
    }
    applyJsonColorOptions(widget, options);
}

void ButtonReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
    auto* button = dynamic_cast<Button*>(widget);
    if (button == nullptr)
    {
        return;
    }
    captureWidgetState(button);
    SGRect capInsets;
    SGSize scale9Size;
    int titleColor[3] = {255, 255, 255};
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(button, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        bool isImage = false;
        for (const auto& image : kStateImages)
        {
            if (std::strcmp(key, image.key) == 0)
            {
                isImage = true;
                std::string name;
                engine2d::ui::TextureResType type;
                if (readBinaryResource(loader, child, name, type))
                {
                    (button->*image.load)(name.c_str(), type);
                }
            }
        }
        if (isImage)
        {
            continue;
        }
        if (std::strcmp(key, "scale9Enable") == 0)
        {
            button->setScale9Enabled(textToBool(value));
        }
        else if (std::strcmp(key, "text") == 0)
        {
            button->setTitleText(value);
        }
        else if (std::strcmp(key, "capInsetsX") == 0)
        {
            capInsets.origin.x = textToFloat(value);
        }
        else if (std::strcmp(key, "capInsetsY") == 0)
        {
            capInsets.origin.y = textToFloat(value);
        }
        else if (std::strcmp(key, "capInsetsWidth") == 0)
        {
            capInsets.size.width = textToFloat(value);
        }
        else if (std::strcmp(key, "capInsetsHeight") == 0)
        {
            capInsets.size.height = textToFloat(value);
        }
        else if (std::strcmp(key, "scale9Width") == 0)
        {
            scale9Size.width = textToFloat(value);
        }
        else if (std::strcmp(key, "scale9Height") == 0)
        {
            scale9Size.height = textToFloat(value);
        }
        else if (std::strcmp(key, "textColorR") == 0)
        {
            titleColor[0] = textToInt(value);
        }
        else if (std::strcmp(key, "textColorG") == 0)
        {
            titleColor[1] = textToInt(value);
        }
        else if (std::strcmp(key, "textColorB") == 0)
        {
            titleColor[2] = textToInt(value);
        }
        else if (std::strcmp(key, "fontSize") == 0)
        {
            button->setTitleFontSize(textToFloat(value));
        }
        else if (std::strcmp(key, "fontName") == 0)
        {
            button->setTitleFontName(value);
        }
    }
    commitWidgetState(button);
    // After the commit: a Scale9 button ends with its Scale9 size, not "width" and "height".
    if (button->isScale9Enabled())
    {
        button->setCapInsets(capInsets);
        button->setSize(scale9Size);
    }
    button->setTitleColor(colorFromFile(titleColor[0], titleColor[1], titleColor[2]));
}

} // namespace engine2d::extension
