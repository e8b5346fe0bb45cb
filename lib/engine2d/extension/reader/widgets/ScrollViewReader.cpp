/*
 * Fills a scroll view from editor data in JSON or CSB form. Both passes first let the layout
 * reader handle the widget, then cast it, so a widget of another class stops with the layout's
 * options only. The property table covers bounce in both forms and direction in CSB, while JSON
 * direction and the inner size are set in code.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/reader/widgets/reader_values.h"

#include <cstring>
#include <iterator>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::ScrollView;

// The inner size is one call from two members, and the JSON forms read the direction as a
// number that may have a fraction: both stay with code.
const PropertyRow<ScrollView> kRows[] = {
    {"direction", PropertyKind::kInt, kByCode, kByCode,
     [](ScrollView& scroll, const PropertyValue& value) { scroll.setDirection(value.integer); }},
    {"bounceEnable", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](ScrollView& scroll, const PropertyValue& value)
     { scroll.setBounceEnabled(value.flag); }},
};

} // namespace

template <>
const PropertyTable<ScrollView> ScrollViewReader::kTable = {std::begin(kRows), std::end(kRows)};

template <>
void ScrollViewReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options)
{
    LayoutReader::applyJsonOptions(widget, options);
    auto* scroll = dynamic_cast<ScrollView*>(widget);
    if (scroll == nullptr)
    {
        return;
    }
    const JsonHelper json;
    // Each side falls back on its own: options holding only an innerWidth of 640 give an inner
    // size of 640 by 200.
    scroll->setInnerContainerSize(SGSize(json.getFloatValue(options, "innerWidth", 200.0f),
                                         json.getFloatValue(options, "innerHeight", 200.0f)));
    scroll->setDirection(intFromFloat(json.getFloatValue(options, "direction", 1.0f)));
    // Direction is marked as set by code for JSON, so this walk adds only bounceEnable, false when
    // the member is missing.
    applyTableRows(*scroll, options, JsonDialect::kCurrent);
    applyJsonColorOptions(widget, options);
}

template <>
void ScrollViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options)
{
    LayoutReader::applyBinaryOptions(widget, loader, options);
    auto* scroll = dynamic_cast<ScrollView*>(widget);
    if (scroll == nullptr)
    {
        return;
    }
    applyBinaryRows(*scroll, loader, options, kRows);
    // The table has no inner size rows, so a second walk collects both sides, in whichever order
    // they come, for one call. A side without a key keeps its default-constructed value, not the
    // 200 of the JSON pass.
    SGSize inner;
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        if (std::strcmp(key, "innerWidth") == 0)
        {
            inner.width = textToFloat(value);
        }
        else if (std::strcmp(key, "innerHeight") == 0)
        {
            inner.height = textToFloat(value);
        }
    }
    scroll->setInnerContainerSize(inner);
}

} // namespace engine2d::extension
