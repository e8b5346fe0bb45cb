/*
 * Feeds the object factory from a fixed table that pairs each reader name with a function
 * returning that reader's instance. A single loop registers the rows in order, so a new reader
 * needs its header included and one row in the table.
 */
#include "extension/reader/widgets/widget_readers.h"

#include "extension/editor_format/ObjectFactory.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "extension/reader/widgets/WidgetReader.h"

namespace engine2d::extension
{

namespace
{

// The object-factory create function of a reader class: its one instance.
template <typename Reader> SGObject* createReader()
{
    // Each template instantiation is a plain function without state, so its address fits the
    // factory's create pointer. Repeated calls hand out the same shared object rather than a fresh
    // one, so state left in a reader is seen by its next user.
    return Reader::instance();
}

} // namespace

void registerWidgetReaders()
{
    const struct
    {
        const char* name;
        ObjectFactory::Instance create;
    } readers[] = {
        {"WidgetReader", &createReader<WidgetReader>},
        {"ButtonReader", &createReader<ButtonReader>},
        {"CheckBoxReader", &createReader<CheckBoxReader>},
        {"ImageViewReader", &createReader<ImageViewReader>},
        {"LabelReader", &createReader<LabelReader>},
        {"LabelAtlasReader", &createReader<LabelAtlasReader>},
        {"LabelBMFontReader", &createReader<LabelBMFontReader>},
        {"LayoutReader", &createReader<LayoutReader>},
        {"PageViewReader", &createReader<PageViewReader>},
        {"ScrollViewReader", &createReader<ScrollViewReader>},
        {"ListViewReader", &createReader<ListViewReader>},
        {"SliderReader", &createReader<SliderReader>},
        {"LoadingBarReader", &createReader<LoadingBarReader>},
        {"TextFieldReader", &createReader<TextFieldReader>},
    };
    // The factory keeps the first registration of a name, so a second call changes nothing.
    for (const auto& reader : readers)
    {
        ObjectFactory::sharedFactory()->registerClass(
            ObjectFactory::TInfo(reader.name, reader.create));
    }
}

} // namespace engine2d::extension
