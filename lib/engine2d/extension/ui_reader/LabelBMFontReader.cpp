/*
 * Routes JSON and binary options for a bitmap-font label straight to the WidgetReader base, using
 * one lazily built reader.
 */
#include "extension/ui_reader/LabelBMFontReader.h"

namespace engine2d::extension
{

LabelBMFontReader* LabelBMFontReader::instance()
{
    static LabelBMFontReader* const reader = new LabelBMFontReader();
    return reader;
}

SGObject* LabelBMFontReader::createInstance()
{
    // Callers share this object, so any state added to the reader would be shared too.
    return instance();
}

void LabelBMFontReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void LabelBMFontReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
