#include "extension/ui_reader/LoadingBarReader.h"

namespace engine2d::extension
{

LoadingBarReader* LoadingBarReader::instance()
{
    static LoadingBarReader* const reader = new LoadingBarReader();
    return reader;
}

SGObject* LoadingBarReader::createInstance()
{
    return instance();
}

void LoadingBarReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
}

void LoadingBarReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
}

} // namespace engine2d::extension
