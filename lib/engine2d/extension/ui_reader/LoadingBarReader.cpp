#include "extension/ui_reader/LoadingBarReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/widgets/LoadingBar.h"

#include <cstring>

namespace engine2d::extension
{

LoadingBarReader* LoadingBarReader::instance()
{
    static LoadingBarReader* const reader = new LoadingBarReader();
    return reader;
}

SGObject* LoadingBarReader::createInstance()
{
    return instance();
}

void LoadingBarReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* bar = dynamic_cast<engine2d::ui::LoadingBar*>(widget))
    {
        const JsonHelper json;
        std::string name;
        engine2d::ui::TextureResType type;
        if (readJsonResource(options, "textureData", name, type))
        {
            bar->loadTexture(name.c_str(), type);
        }
        const bool scale9 = json.getBoolValue(options, "scale9Enable");
        bar->setScale9Enabled(scale9);
        if (scale9)
        {
            bar->setCapInsets(SGRect(json.getFloatValue(options, "capInsetsX"),
                                     json.getFloatValue(options, "capInsetsY"),
                                     json.getFloatValue(options, "capInsetsWidth", 1.0f),
                                     json.getFloatValue(options, "capInsetsHeight", 1.0f)));
            bar->setSize(SGSize(json.getFloatValue(options, "width"),
                                json.getFloatValue(options, "height")));
        }
        bar->setDirection(json.getIntValue(options, "direction"));
        bar->setPercent(json.getIntValue(options, "percent", 100));
    }
    applyJsonColorOptions(widget, options);
}

void LoadingBarReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
    auto* bar = dynamic_cast<engine2d::ui::LoadingBar*>(widget);
    if (bar == nullptr)
    {
        return;
    }
    captureWidgetState(bar);
    SGRect capInsets;
    int percent = 0;
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(bar, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        if (std::strcmp(key, "scale9Enable") == 0)
        {
            bar->setScale9Enabled(textToBool(value));
        }
        else if (std::strcmp(key, "textureData") == 0)
        {
            std::string name;
            engine2d::ui::TextureResType type;
            if (readBinaryResource(loader, child, name, type))
            {
                bar->loadTexture(name.c_str(), type);
            }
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
        else if (std::strcmp(key, "direction") == 0)
        {
            bar->setDirection(textToInt(value));
        }
        else if (std::strcmp(key, "percent") == 0)
        {
            percent = textToInt(value);
        }
    }
    commitWidgetState(bar);
    bar->setPercent(percent);
    if (bar->isScale9Enabled())
    {
        bar->setCapInsets(capInsets);
    }
}

} // namespace engine2d::extension
