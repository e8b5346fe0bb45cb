#include "extension/ui_reader/TextFieldReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/widgets/TextField.h"
#include "extension/ui_reader/reader_values.h"

#include <cstring>

namespace engine2d::extension
{

TextFieldReader* TextFieldReader::instance()
{
    static TextFieldReader* const reader = new TextFieldReader();
    return reader;
}

SGObject* TextFieldReader::createInstance()
{
    return instance();
}

void TextFieldReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* field = dynamic_cast<engine2d::ui::TextField*>(widget))
    {
        const JsonHelper json;
        field->setPlaceHolder(json.getStringValue(options, "placeHolder", "inputs words here"));
        field->setText(json.getStringValue(options, "text", "Text Field"));
        field->setFontSize(json.getIntValue(options, "fontSize", 20));
        field->setFontName(json.getStringValue(options, "fontName", "微软雅黑"));
        if (json.hasMember(options, "touchSizeWidth") && json.hasMember(options, "touchSizeHeight"))
        {
            field->setTouchSize(SGSize(json.getFloatValue(options, "touchSizeWidth"),
                                       json.getFloatValue(options, "touchSizeHeight")));
        }
        const bool maxLengthEnabled = json.getBoolValue(options, "maxLengthEnable");
        field->setMaxLengthEnabled(maxLengthEnabled);
        if (maxLengthEnabled)
        {
            field->setMaxLength(json.getIntValue(options, "maxLength", 10));
        }
        const bool passwordEnabled = json.getBoolValue(options, "passwordEnable");
        field->setPasswordEnabled(passwordEnabled);
        if (passwordEnabled)
        {
            field->setPasswordStyleText(json.getStringValue(options, "passwordStyleText", "*"));
        }
        if (json.hasMember(options, "areaWidth") && json.hasMember(options, "areaHeight"))
        {
            field->setTextAreaSize(SGSize(json.getFloatValue(options, "areaWidth"),
                                          json.getFloatValue(options, "areaHeight")));
        }
        if (json.hasMember(options, "hAlignment"))
        {
            field->setTextHorizontalAlignment(
                enumFromFile(json.getIntValue(options, "hAlignment"), kSGTextAlignmentRight));
        }
        if (json.hasMember(options, "vAlignment"))
        {
            field->setTextVerticalAlignment(enumFromFile(json.getIntValue(options, "vAlignment"),
                                                         kSGVerticalTextAlignmentBottom));
        }
    }
    applyJsonColorOptions(widget, options);
}

void TextFieldReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                         const CSBNode& options)
{
    auto* field = dynamic_cast<engine2d::ui::TextField*>(widget);
    if (field == nullptr)
    {
        WidgetReader::applyBinaryOptions(widget, loader, options);
        return;
    }
    captureWidgetState(field);
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(field, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        const SGSize touchSize = field->getTouchSize();
        if (std::strcmp(key, "placeHolder") == 0)
        {
            field->setPlaceHolder(value);
        }
        else if (std::strcmp(key, "text") == 0)
        {
            field->setText(value);
        }
        else if (std::strcmp(key, "fontSize") == 0)
        {
            field->setFontSize(textToInt(value));
        }
        else if (std::strcmp(key, "fontName") == 0)
        {
            field->setFontName(value);
        }
        else if (std::strcmp(key, "touchSizeWidth") == 0)
        {
            field->setTouchSize(SGSize(textToFloat(value), touchSize.height));
        }
        else if (std::strcmp(key, "touchSizeHeight") == 0)
        {
            field->setTouchSize(SGSize(touchSize.width, textToFloat(value)));
        }
        else if (std::strcmp(key, "maxLengthEnable") == 0)
        {
            field->setMaxLengthEnabled(textToBool(value));
        }
        else if (std::strcmp(key, "maxLength") == 0)
        {
            field->setMaxLength(textToInt(value));
        }
        else if (std::strcmp(key, "passwordEnable") == 0)
        {
            field->setPasswordEnabled(textToBool(value));
        }
        else if (std::strcmp(key, "passwordStyleText") == 0)
        {
            field->setPasswordStyleText(value);
        }
    }
    commitWidgetState(field);
}

} // namespace engine2d::extension
