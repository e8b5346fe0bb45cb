/*
 * Adds the list options, which are direction, gravity and item margin, on top of what the scroll
 * view reader applies. Both entry points first pass the same widget and options to
 * ScrollViewReader, then cast to ListView and run the list rows. The JSON form sets the direction
 * in code.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/reader/widgets/reader_values.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::ListView;

// The JSON form reads the direction as a number that may have a fraction, in code.
const PropertyRow<ListView> kRows[] = {
    {"direction", PropertyKind::kInt, kByCode, kByCode,
     [](ListView& list, const PropertyValue& value) { list.setDirection(value.integer); }},
    {"gravity", PropertyKind::kInt, byDefault(3), kByCode,
     [](ListView& list, const PropertyValue& value) { list.setGravity(value.integer); }},
    {"itemMargin", PropertyKind::kFloat, byDefault(0.0f), kByCode,
     [](ListView& list, const PropertyValue& value) { list.setItemsMargin(value.real); }},
};

} // namespace

template <>
void ListViewReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    // The base reader goes first, so the list's own values are set last and stay.
    ScrollViewReader::applyJsonOptions(widget, options);
    auto* list = dynamic_cast<ListView*>(widget);
    // A widget that is not a ListView, or a null pointer, ends here; the scroll view options have
    // already been passed on.
    if (list == nullptr)
    {
        return;
    }
    const JsonHelper json;
    // Read as a float and then converted, so 1.0 in the file gives 1. A missing key gives 2.
    list->setDirection(intFromFloat(json.getFloatValue(options, "direction", 2.0f)));
    applyJsonRows(*list, options, kRows, JsonDialect::kCurrent);
}

template <>
void ListViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options)
{
    ScrollViewReader::applyBinaryOptions(widget, loader, options);
    auto* list = dynamic_cast<ListView*>(widget);
    if (list == nullptr)
    {
        return;
    }
    // This goes through the same options again for the list keys, after the scroll view pass. Here
    // the direction is set by its row.
    applyBinaryRows(*list, loader, options, kRows);
}

} // namespace engine2d::extension
