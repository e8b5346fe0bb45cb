/*
 * Passes JSON and binary options unchanged to WidgetReader, through one shared reader that both
 * access functions return.
 */
#include "extension/ui_reader/ButtonReader.h"

namespace engine2d::extension
{

ButtonReader* ButtonReader::instance()
{
    // Built on the first call and never deleted here, so later calls get the same pointer.
    static ButtonReader* const reader = new ButtonReader();
    return reader;
}

SGObject* ButtonReader::createInstance()
{
    return instance();
}

void ButtonReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void ButtonReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
