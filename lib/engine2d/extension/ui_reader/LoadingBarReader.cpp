/*
 * Reads a loading bar's image, Scale9 settings, direction and percent from JSON or binary options.
 * Both paths apply the common properties first, then walk one row table, and set the percent only
 * after the walk. Scale9 insets are applied only when the bar has Scale9 enabled by then. A widget
 * of another class keeps just the common properties, plus the colours in the JSON form.
 */
#include "extension/ui_reader/WidgetKindReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/widgets/LoadingBar.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::LoadingBar;

// The direction and the percent cut the loaded image to the bar's length, so the JSON forms
// set them after the image and the size, in code; the legacy form has no Scale9 bar.
const PropertyRow<LoadingBar> kRows[] = {
    {"textureData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<LoadingBar, &LoadingBar::loadTexture>},
    {"scale9Enable", PropertyKind::kBool, byDefault(false), kByCode,
     [](LoadingBar& bar, const PropertyValue& value) { bar.setScale9Enabled(value.flag); }},
    {"direction", PropertyKind::kInt, kByCode, kByCode,
     [](LoadingBar& bar, const PropertyValue& value) { bar.setDirection(value.integer); }},
};

} // namespace

template <>
void LoadingBarReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* bar = dynamic_cast<LoadingBar*>(widget))
    {
        const JsonHelper json;
        applyJsonRows(*bar, options, kRows, JsonDialect::kCurrent);
        // Tested after the rows, because the scale9Enable row decides the answer.
        if (bar->isScale9Enabled())
        {
            bar->setCapInsets(readJsonCapInsets(options, 1.0f));
            bar->setSize(SGSize(json.getFloatValue(options, "width"),
                                json.getFloatValue(options, "height")));
        }
        bar->setDirection(json.getIntValue(options, "direction"));
        // The fallback is 100, so JSON without a percent shows a full bar.
        bar->setPercent(json.getIntValue(options, "percent", 100));
    }
    applyJsonColorOptions(widget, options);
}

template <>
void LoadingBarReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
    auto* bar = dynamic_cast<LoadingBar*>(widget);
    if (bar == nullptr)
    {
        return;
    }
    captureWidgetState(bar);
    SGRect capInsets;
    // Unlike the JSON form, binary options without a percent leave the bar at 0.
    int percent = 0;
    // Percent and insets are only collected here, so their order among the options does not
    // matter; with percent before the image, the value still waits until the walk ends.
    walkBinaryOptions(*bar, loader, options, kRows,
                      [&](const char* key, const char* value, const CSBNode&)
                      {
                          if (std::strcmp(key, "percent") == 0)
                          {
                              percent = textToInt(value);
                              return;
                          }
                          // Receives each key the callback gets other than percent.
                          readBinaryCapInset(key, value, capInsets);
                      });
    commitWidgetState(bar);
    bar->setPercent(percent);
    if (bar->isScale9Enabled())
    {
        bar->setCapInsets(capInsets);
    }
}

} // namespace engine2d::extension
