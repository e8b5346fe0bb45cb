/*
 * Leaves both option formats to WidgetReader and supplies the single reader object through which
 * they are reached.
 */
#include "extension/ui_reader/LabelAtlasReader.h"

namespace engine2d::extension
{

LabelAtlasReader* LabelAtlasReader::instance()
{
    // The static local is initialised once, even when first calls overlap on several threads.
    static LabelAtlasReader* const reader = new LabelAtlasReader();
    return reader;
}

SGObject* LabelAtlasReader::createInstance()
{
    return instance();
}

void LabelAtlasReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void LabelAtlasReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
