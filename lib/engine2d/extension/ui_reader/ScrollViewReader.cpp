/*
 * Passes both option forms of a scroll view through to LayoutReader, and gives out a single
 * reader, built on first use, to direct callers and the create function alike.
 */
#include "extension/ui_reader/ScrollViewReader.h"

namespace engine2d::extension
{

ScrollViewReader* ScrollViewReader::instance()
{
    static ScrollViewReader* const reader = new ScrollViewReader();
    return reader;
}

SGObject* ScrollViewReader::createInstance()
{
    // No new object is made here; repeated calls return the same pointer.
    return instance();
}

void ScrollViewReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    LayoutReader::applyJsonOptions(widget, options);
}

void ScrollViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    LayoutReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
