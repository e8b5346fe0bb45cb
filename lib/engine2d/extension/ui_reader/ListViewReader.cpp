/*
 * Sends list view options through ScrollViewReader, not directly to WidgetReader, for both JSON
 * and binary input.
 */
#include "extension/ui_reader/ListViewReader.h"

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
    // Goes through the direct base; naming WidgetReader here would skip whatever ScrollViewReader
    // adds for scrolling widgets.
    ScrollViewReader::applyJsonOptions(widget, options);
}

void ListViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    ScrollViewReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
