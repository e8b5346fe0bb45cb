#include "extension/ui_reader/ListViewReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui_reader/reader_values.h"

#include <cstring>

namespace engine2d::extension
{

ListViewReader* ListViewReader::instance()
{
    static ListViewReader* const reader = new ListViewReader();
    return reader;
}

SGObject* ListViewReader::createInstance()
{
    return instance();
}

void ListViewReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    ScrollViewReader::applyJsonOptions(widget, options);
    auto* list = dynamic_cast<engine2d::ui::ListView*>(widget);
    if (list == nullptr)
    {
        return;
    }
    const JsonHelper json;
    list->setDirection(intFromFloat(json.getFloatValue(options, "direction", 2.0f)));
    list->setGravity(json.getIntValue(options, "gravity", 3));
    list->setItemsMargin(json.getFloatValue(options, "itemMargin"));
}

void ListViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options)
{
    ScrollViewReader::applyBinaryOptions(widget, loader, options);
    auto* list = dynamic_cast<engine2d::ui::ListView*>(widget);
    if (list == nullptr)
    {
        return;
    }
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        if (std::strcmp(key, "direction") == 0)
        {
            list->setDirection(textToInt(value));
        }
        else if (std::strcmp(key, "gravity") == 0)
        {
            list->setGravity(textToInt(value));
        }
        else if (std::strcmp(key, "itemMargin") == 0)
        {
            list->setItemsMargin(textToFloat(value));
        }
    }
}

} // namespace engine2d::extension
