/*
 * Delegates label options in either format to WidgetReader, with a single reader created on first
 * use.
 */
#include "extension/ui_reader/LabelReader.h"

namespace engine2d::extension
{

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
    // The qualified call picks the base version; an unqualified one would recurse into this
    // override.
    WidgetReader::applyJsonOptions(widget, options);
}

void LabelReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
