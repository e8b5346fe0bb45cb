/*
 * Applies layout options by calling the WidgetReader base for each format, from one reader kept
 * for the whole run.
 */
#include "extension/ui_reader/LayoutReader.h"

namespace engine2d::extension
{

LayoutReader* LayoutReader::instance()
{
    // The const fixes the pointer, not the reader, so callers can use non-const methods.
    static LayoutReader* const reader = new LayoutReader();
    return reader;
}

SGObject* LayoutReader::createInstance()
{
    return instance();
}

void LayoutReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void LayoutReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
