#include "extension/ui_reader/ScrollViewReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui_reader/reader_values.h"

#include <cstring>

namespace engine2d::extension
{

ScrollViewReader* ScrollViewReader::instance()
{
    static ScrollViewReader* const reader = new ScrollViewReader();
    return reader;
}

SGObject* ScrollViewReader::createInstance()
{
    return instance();
}

void ScrollViewReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options)
{
    LayoutReader::applyJsonOptions(widget, options);
    auto* scroll = dynamic_cast<engine2d::ui::ScrollView*>(widget);
    if (scroll == nullptr)
    {
        return;
    }
    const JsonHelper json;
    scroll->setInnerContainerSize(SGSize(json.getFloatValue(options, "innerWidth", 200.0f),
                                         json.getFloatValue(options, "innerHeight", 200.0f)));
    scroll->setDirection(intFromFloat(json.getFloatValue(options, "direction", 1.0f)));
    scroll->setBounceEnabled(json.getBoolValue(options, "bounceEnable"));
    applyJsonColorOptions(widget, options);
}

void ScrollViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options)
{
    LayoutReader::applyBinaryOptions(widget, loader, options);
    auto* scroll = dynamic_cast<engine2d::ui::ScrollView*>(widget);
    if (scroll == nullptr)
    {
        return;
    }
    SGSize inner;
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        if (std::strcmp(key, "innerWidth") == 0)
        {
            inner.width = textToFloat(value);
        }
        else if (std::strcmp(key, "innerHeight") == 0)
        {
            inner.height = textToFloat(value);
        }
        else if (std::strcmp(key, "direction") == 0)
        {
            scroll->setDirection(textToInt(value));
        }
        else if (std::strcmp(key, "bounceEnable") == 0)
        {
            scroll->setBounceEnabled(textToBool(value));
        }
    }
    scroll->setInnerContainerSize(inner);
}

} // namespace engine2d::extension
