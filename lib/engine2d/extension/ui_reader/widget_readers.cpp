/*
 * Enters the widget readers into the shared object factory, each under its class name. What is
 * registered is a create function rather than an object, so registration itself builds no reader.
 * In the readers whose create function returns instance(), a lookup by name leads to the same
 * single object that direct callers use.
 */
#include "extension/ui_reader/widget_readers.h"

#include "extension/editor_support/ObjectFactory.h"
#include "extension/ui_reader/ButtonReader.h"
#include "extension/ui_reader/CheckBoxReader.h"
#include "extension/ui_reader/ImageViewReader.h"
#include "extension/ui_reader/LabelAtlasReader.h"
#include "extension/ui_reader/LabelBMFontReader.h"
#include "extension/ui_reader/LabelReader.h"
#include "extension/ui_reader/LayoutReader.h"
#include "extension/ui_reader/ListViewReader.h"
#include "extension/ui_reader/LoadingBarReader.h"
#include "extension/ui_reader/PageViewReader.h"
#include "extension/ui_reader/ScrollViewReader.h"
#include "extension/ui_reader/SliderReader.h"
#include "extension/ui_reader/TextFieldReader.h"
#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

void registerWidgetReaders()
{
    // One row for each reader, pairing its name with its create function. A new reader class needs
    // a row here before this function registers it.
    const struct
    {
        const char* name;
        ObjectFactory::Instance create;
    } readers[] = {
        {"WidgetReader", &WidgetReader::createInstance},
        {"ButtonReader", &ButtonReader::createInstance},
        {"CheckBoxReader", &CheckBoxReader::createInstance},
        {"ImageViewReader", &ImageViewReader::createInstance},
        {"LabelReader", &LabelReader::createInstance},
        {"LabelAtlasReader", &LabelAtlasReader::createInstance},
        {"LabelBMFontReader", &LabelBMFontReader::createInstance},
        {"LayoutReader", &LayoutReader::createInstance},
        {"PageViewReader", &PageViewReader::createInstance},
        {"ScrollViewReader", &ScrollViewReader::createInstance},
        {"ListViewReader", &ListViewReader::createInstance},
        {"SliderReader", &SliderReader::createInstance},
        {"LoadingBarReader", &LoadingBarReader::createInstance},
        {"TextFieldReader", &TextFieldReader::createInstance},
    };
    // The factory keeps the first registration of a name, so a second call changes nothing.
    for (const auto& reader : readers)
    {
        // The table ends with this call, but its names are string literals and its functions are
        // static, so pointers to either stay valid afterwards.
        ObjectFactory::sharedFactory()->registerClass(
            ObjectFactory::TInfo(reader.name, reader.create));
    }
}

} // namespace engine2d::extension
