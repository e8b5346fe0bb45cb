#include "extension/ui_reader/LabelReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/editor_support/reader_file_path.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui_reader/reader_values.h"

#include <cctype>
#include <cstring>
#include <string>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Label;

// A font file beside the UI file (extension ".ttf" in any case) is named from the UI file's
// folder; any other name is a system font, given unchanged.
std::string jsonFontName(const char* name)
{
    const std::string font = name;
    const size_t dot = font.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : font.substr(dot);
    for (char& character : extension)
    {
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    }
    return extension == ".TTF" ? getReaderFilePath() + font : font;
}

void setHorizontalAlignment(Label* label, int value)
{
    label->setTextHorizontalAlignment(enumFromFile(value, kSGTextAlignmentRight));
}

void setVerticalAlignment(Label* label, int value)
{
    label->setTextVerticalAlignment(enumFromFile(value, kSGVerticalTextAlignmentBottom));
}

} // namespace

LabelReader* LabelReader::instance()
{
    static LabelReader* const reader = new LabelReader();
    return reader;
}

SGObject* LabelReader::createInstance()
{
    return instance();
}

void LabelReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* label = dynamic_cast<Label*>(widget))
    {
        const JsonHelper json;
        label->setTouchScaleChangeEnabled(json.getBoolValue(options, "touchScaleEnable"));
        label->setText(json.getStringValue(options, "text", "Text Label"));
        label->setFontSize(json.getIntValue(options, "fontSize", 20));
        label->setFontName(
            jsonFontName(json.getStringValue(options, "fontName", "微软雅黑")).c_str());
        if (json.hasMember(options, "areaWidth") && json.hasMember(options, "areaHeight"))
        {
            label->setTextAreaSize(SGSize(json.getFloatValue(options, "areaWidth"),
                                          json.getFloatValue(options, "areaHeight")));
        }
        if (json.hasMember(options, "hAlignment"))
        {
            setHorizontalAlignment(label, json.getIntValue(options, "hAlignment"));
        }
        if (json.hasMember(options, "vAlignment"))
        {
            setVerticalAlignment(label, json.getIntValue(options, "vAlignment"));
        }
    }
    applyJsonColorOptions(widget, options);
}

void LabelReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                     const CSBNode& options)
{
    auto* label = dynamic_cast<Label*>(widget);
    if (label == nullptr)
    {
        WidgetReader::applyBinaryOptions(widget, loader, options);
        return;
    }
    captureWidgetState(label);
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(label, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        const SGSize area = label->getTextAreaSize();
        if (std::strcmp(key, "touchScaleEnable") == 0)
        {
            label->setTouchScaleChangeEnabled(textToBool(value));
        }
        else if (std::strcmp(key, "text") == 0)
        {
            label->setText(value);
        }
        else if (std::strcmp(key, "fontSize") == 0)
        {
            label->setFontSize(textToInt(value));
        }
        else if (std::strcmp(key, "fontName") == 0)
        {
            // The binary form always names the font from the UI file's folder.
            label->setFontName((getReaderFilePath() + value).c_str());
        }
        else if (std::strcmp(key, "areaWidth") == 0)
        {
            label->setTextAreaSize(SGSize(textToFloat(value), area.height));
        }
        else if (std::strcmp(key, "areaHeight") == 0)
        {
            label->setTextAreaSize(SGSize(area.width, textToFloat(value)));
        }
        else if (std::strcmp(key, "hAlignment") == 0)
        {
            setHorizontalAlignment(label, textToInt(value));
        }
        else if (std::strcmp(key, "vAlignment") == 0)
        {
            setVerticalAlignment(label, textToInt(value));
        }
    }
    commitWidgetState(label);
}

} // namespace engine2d::extension
