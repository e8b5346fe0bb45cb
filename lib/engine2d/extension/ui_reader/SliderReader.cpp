/*
 * Sends a slider's JSON and CSB options on to the common WidgetReader passes, and keeps the one
 * reader that both instance() and the create function return.
 */
#include "extension/ui_reader/SliderReader.h"

namespace engine2d::extension
{

SliderReader* SliderReader::instance()
{
    // The static local is initialised once, and the reader is never deleted.
    static SliderReader* const reader = new SliderReader();
    return reader;
}

SGObject* SliderReader::createInstance()
{
    return instance();
}

void SliderReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void SliderReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
