/*
 * Turns button options from a UI file into calls on a Button, for JSON and for CSB data. A table
 * of rows pairs simple keys with setters and is shared by both forms. Values that depend on each
 * other are handled in code around the table: Scale9 insets and size are used only once the Scale9
 * flag is known, and the title colour is built from three channels. The binary path gathers such
 * values in locals during one walk over the options and applies them in a later step.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/widgets/Button.h"
#include "extension/reader/widgets/reader_values.h"

#include <iterator>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Button;

// The third column is the rule for the current JSON form and the fourth the rule for the legacy
// form. A missing "fontSize" therefore gives 14 in the current form, while kByCode leaves the key
// to code outside the table.
const PropertyRow<Button> kRows[] = {
    {"scale9Enable", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](Button& button, const PropertyValue& value) { button.setScale9Enabled(value.flag); }},
    {"normalData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Button, &Button::loadTextureNormal>},
    {"pressedData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Button, &Button::loadTexturePressed>},
    {"disabledData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Button, &Button::loadTextureDisabled>},
    {"text", PropertyKind::kText, kWhenPresent, kWhenPresent,
     [](Button& button, const PropertyValue& value) { button.setTitleText(value.text); }},
    // The legacy form reads the font size as a whole number, in code.
    {"fontSize", PropertyKind::kFloat, byDefault(14.0f), kByCode,
     [](Button& button, const PropertyValue& value) { button.setTitleFontSize(value.real); }},
    {"fontName", PropertyKind::kText, byDefault("微软雅黑"), kWhenPresent,
     [](Button& button, const PropertyValue& value) { button.setTitleFontName(value.text); }},
};

} // namespace

// The table spans kRows from begin to end, so a row added to the array joins it without a change
// here.
template <> const PropertyTable<Button> ButtonReader::kTable = {std::begin(kRows), std::end(kRows)};

template <>
void ButtonReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    applyJsonKind<Button>(widget, options,
                          [&](Button& button)
                          {
                              const JsonHelper json;
                              applyTableRows(button, options, JsonDialect::kCurrent);
                              // The flag comes from the "scale9Enable" row, so the rows must run
                              // first. A file without the key gets false and skips the insets and
                              // the Scale9 size.
                              if (button.isScale9Enabled())
                              {
                                  button.setCapInsets(readJsonCapInsets(options, 0.0f));
                                  SGSize size;
                                  // When readJsonSize returns false, the button keeps the size it
                                  // already has.
                                  if (readJsonSize(options, "scale9Width", "scale9Height", size))
                                  {
                                      button.setSize(size);
                                  }
                              }
                              // Each channel falls back to 255 on its own: a file with only
                              // "textColorR" 0 gives (0, 255, 255).
                              button.setTitleColor(
                                  colorFromFile(json.getIntValue(options, "textColorR", 255),
                                                json.getIntValue(options, "textColorG", 255),
                                                json.getIntValue(options, "textColorB", 255)));
                          });
}

template <>
void ButtonReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options)
{
    SGRect capInsets;
    SGSize scale9Size;
    // Starts white, so a channel the file leaves out stays 255, as in the JSON form.
    int titleColor[3] = {255, 255, 255};
    // These entries point at the locals above, which must outlive the walk that writes through
    // them.
    const KeptKey<float> sizeKeys[] = {{"scale9Width", &scale9Size.width},
                                       {"scale9Height", &scale9Size.height}};
    const KeptKey<int> colorKeys[] = {{"textColorR", &titleColor[0]},
                                      {"textColorG", &titleColor[1]},
                                      {"textColorB", &titleColor[2]}};
    const auto readOwnKey = [&](const char* key, const char* value, const CSBNode&)
    {
        // The first reader to accept the key ends the search, so a key is stored in one place at
        // most.
        if (!readBinaryCapInset(key, value, capInsets) && !keepBinaryValue(key, value, sizeKeys))
        {
            keepBinaryValue(key, value, colorKeys);
        }
    };
    applyBinaryKind<Button>(
        widget, loader, options, PlainPass::kAlways,
        [&](Button& button) { walkBinaryOptions(button, loader, options, kRows, readOwnKey); },
        [&](Button& button)
        {
            // After the commit: a Scale9 button ends with its Scale9 size, not "width" and
            // "height".
            if (button.isScale9Enabled())
            {
                button.setCapInsets(capInsets);
                button.setSize(scale9Size);
            }
            button.setTitleColor(colorFromFile(titleColor[0], titleColor[1], titleColor[2]));
        });
}

} // namespace engine2d::extension
