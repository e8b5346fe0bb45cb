/*
 * Forwards an image view's JSON and binary options to WidgetReader as they come, adding no step of
 * its own.
 */
#include "extension/ui_reader/ImageViewReader.h"

namespace engine2d::extension
{

ImageViewReader* ImageViewReader::instance()
{
    static ImageViewReader* const reader = new ImageViewReader();
    return reader;
}

// Yields the shared reader, not a new object, so two calls return the same pointer.
SGObject* ImageViewReader::createInstance()
{
    return instance();
}

void ImageViewReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void ImageViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
