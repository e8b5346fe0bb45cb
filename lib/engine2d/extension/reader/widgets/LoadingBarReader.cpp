/*
 * Applies loading bar options from JSON or CSB data: texture, Scale9 settings, direction and
 * percent. The percent depends on the loaded image and the bar's size, so both forms set it after
 * the rows. JSON does this in one callback, while the binary form keeps the percent and the insets
 * in locals and sets them in the last callback.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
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
    applyJsonKind<LoadingBar>(widget, options,
                              [&](LoadingBar& bar)
                              {
                                  const JsonHelper json;
                                  applyJsonRows(bar, options, kRows, JsonDialect::kCurrent);
                                  // Only a Scale9 bar takes its size from the file at this point.
                                  // The flag comes from the rows above, and without the key it is
                                  // false.
                                  if (bar.isScale9Enabled())
                                  {
                                      bar.setCapInsets(readJsonCapInsets(options, 1.0f));
                                      bar.setSize(SGSize(json.getFloatValue(options, "width"),
                                                         json.getFloatValue(options, "height")));
                                  }
                                  // The rows leave the direction to code in JSON, so that it
                                  // follows the image and the size.
                                  bar.setDirection(json.getIntValue(options, "direction"));
                                  // A file without "percent" shows a full bar.
                                  bar.setPercent(json.getIntValue(options, "percent", 100));
                              });
}

template <>
void LoadingBarReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options)
{
    SGRect capInsets;
    // Starts at 0, so a CSB file without "percent" gives an empty bar, unlike the 100 of the JSON
    // form.
    int percent = 0;
    const auto readOwnKey = [&](const char* key, const char* value, const CSBNode&)
    {
        // Handled before the insets and returns at once, so only the other keys are offered to the
        // inset reader.
        if (std::strcmp(key, "percent") == 0)
        {
            percent = textToInt(value);
            return;
        }
        readBinaryCapInset(key, value, capInsets);
    };
    applyBinaryKind<LoadingBar>(
        widget, loader, options, PlainPass::kAlways,
        [&](LoadingBar& bar) { walkBinaryOptions(bar, loader, options, kRows, readOwnKey); },
        [&](LoadingBar& bar)
        {
            // Waits for this last callback because "percent" may come before "textureData" in the
            // file, when there is no new image to cut yet.
            bar.setPercent(percent);
            if (bar.isScale9Enabled())
            {
                // The insets are applied only if the walk left the bar in Scale9 mode; otherwise
                // the values read are dropped.
                bar.setCapInsets(capInsets);
            }
        });
}

} // namespace engine2d::extension
