/*
 * Registers the widget factories and widget readers, then gives the timeline node reader a
 * callback for building widget entries.
 */
#include "extension/reader/gui/gui_reader_registration.h"

#include "core/base/Retained.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/reader/gui/WidgetPropertiesReader0300.h"
#include "extension/timeline/NodeReader.h"
#include "extension/ui/widget_factories.h"
#include "extension/reader/widgets/widget_readers.h"

namespace engine2d::extension
{

namespace
{

ui::Widget* buildTimelineWidget(const rapidjson::Value& entry)
{
    // A fresh reader for each entry carries over no file path or nesting depth; Retained holds it
    // until the widget is returned.
    auto reader = Retained<WidgetPropertiesReader0300>::adopt(new WidgetPropertiesReader0300());
    return reader->readJsonWidget(entry);
}

} // namespace

void registerGUIReaderClasses()
{
    ui::registerWidgetFactories();
    registerWidgetReaders();
    studio::timeline::NodeReader::getInstance()->setWidgetBuilder(&buildTimelineWidget);
}

} // namespace engine2d::extension
