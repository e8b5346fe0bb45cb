/*
 * Makes the widget classes creatable by name and connects the readers that build them. One call
 * puts a creation function for each listed widget into the object factory, registers the widget
 * readers, and then hands the timeline node reader a function that turns a JSON entry into a
 * widget.
 */
#include "extension/gui_reader/gui_reader_registration.h"

#include "core/base/Retained.h"
#include "extension/editor_support/ObjectFactory.h"
#include "extension/gui_reader/WidgetPropertiesReader0300.h"
#include "extension/timeline/NodeReader.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/CheckBox.h"
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/LabelBMFont.h"
#include "extension/ui/widgets/LoadingBar.h"
#include "extension/ui/widgets/Slider.h"
#include "extension/ui/widgets/TextField.h"
#include "extension/ui_reader/widget_readers.h"

namespace engine2d::extension
{

namespace
{

// Wraps the class's own create() in a function returning SGObject*, so that one table can hold the
// creators of unrelated widget types.
template <typename T> SGObject* createWidget()
{
    return T::create();
}

ui::Widget* buildTimelineWidget(const rapidjson::Value& entry)
{
    // Every call gets its own reader object, so nothing stored in it carries over from one entry
    // to the next.
    auto reader = Retained<WidgetPropertiesReader0300>::adopt(new WidgetPropertiesReader0300());
    return reader->readJsonWidget(entry);
}

} // namespace

void registerGUIReaderClasses()
{
    // A new widget class needs one row here, pairing its name with the matching createWidget
    // instantiation.
    const struct
    {
        const char* name;
        ObjectFactory::Instance create;
    } widgets[] = {
        {"Button", &createWidget<ui::Button>},
        {"CheckBox", &createWidget<ui::CheckBox>},
        {"ImageView", &createWidget<ui::ImageView>},
        {"Label", &createWidget<ui::Label>},
        {"LabelAtlas", &createWidget<ui::LabelAtlas>},
        {"LabelBMFont", &createWidget<ui::LabelBMFont>},
        {"LoadingBar", &createWidget<ui::LoadingBar>},
        {"Slider", &createWidget<ui::Slider>},
        {"TextField", &createWidget<ui::TextField>},
        {"Layout", &createWidget<ui::Layout>},
        {"ListView", &createWidget<ui::ListView>},
        {"PageView", &createWidget<ui::PageView>},
        {"ScrollView", &createWidget<ui::ScrollView>},
    };
    for (const auto& widget : widgets)
    {
        // A record registers itself as it is built; a name known already stays as it was.
        const ObjectFactory::TInfo record(widget.name, widget.create);
    }
    registerWidgetReaders();
    studio::timeline::NodeReader::getInstance()->setWidgetBuilder(&buildTimelineWidget);
}

} // namespace engine2d::extension
