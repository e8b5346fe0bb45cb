/*
 * Hands a page view's JSON and CSB options straight to LayoutReader, and supplies the one reader
 * object that direct callers and the factory's create function share.
 */
#include "extension/ui_reader/PageViewReader.h"

namespace engine2d::extension
{

PageViewReader* PageViewReader::instance()
{
    // Made on the first call and never deleted, so the pointer stays valid.
    static PageViewReader* const reader = new PageViewReader();
    return reader;
}

SGObject* PageViewReader::createInstance()
{
    return instance();
}

void PageViewReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    LayoutReader::applyJsonOptions(widget, options);
}

void PageViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    LayoutReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
