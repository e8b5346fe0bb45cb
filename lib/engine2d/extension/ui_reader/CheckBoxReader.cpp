#include "extension/ui_reader/CheckBoxReader.h"

namespace engine2d::extension
{

CheckBoxReader* CheckBoxReader::instance()
{
    static CheckBoxReader* const reader = new CheckBoxReader();
    return reader;
}

SGObject* CheckBoxReader::createInstance()
{
    return instance();
}

void CheckBoxReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void CheckBoxReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
