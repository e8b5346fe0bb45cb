/*
 * Routes a text field's JSON and CSB options into the common WidgetReader passes, with one lazily
 * built reader behind both instance() and the create function.
 */
#include "extension/ui_reader/TextFieldReader.h"

namespace engine2d::extension
{

TextFieldReader* TextFieldReader::instance()
{
    static TextFieldReader* const reader = new TextFieldReader();
    return reader;
}

SGObject* TextFieldReader::createInstance()
{
    // The caller gets the shared reader, not an object of its own to delete.
    return instance();
}

void TextFieldReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void TextFieldReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
