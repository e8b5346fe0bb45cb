/*
 * Fills a slider from editor data, with one property table behind both forms. The JSON pass
 * applies the table in three slices, because the Scale9 length and the percent must fall between
 * certain images. The CSB pass takes keys in file order, so it holds percent and length in locals
 * and sets them once the keys are read.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/widgets/Slider.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Slider;

// The legacy form names its images by other keys and sets the Scale9 flag by another, in code.
const PropertyRow<Slider> kRows[] = {
    {"scale9Enable", PropertyKind::kBool, byDefault(false), kByCode,
     [](Slider& slider, const PropertyValue& value) { slider.setScale9Enabled(value.flag); }},
    {"barFileNameData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Slider, &Slider::loadBarTexture>},
    {"ballNormalData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Slider, &Slider::loadSlidBallTextureNormal>},
    {"ballPressedData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Slider, &Slider::loadSlidBallTexturePressed>},
    {"ballDisabledData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Slider, &Slider::loadSlidBallTextureDisabled>},
    {"progressBarData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Slider, &Slider::loadProgressBarTexture>},
};

// In JSON the Scale9 length follows the bar image and the percent precedes the progress image:
// the table is applied in three parts around these two steps.
const PropertyRow<Slider>* const kBallRows = &kRows[2];
// Both pointers count rows by position: 0 and 1 are the flag and bar, 2 to 4 the balls, 5 the
// progress image. Adding or moving a row means changing these indices too.
const PropertyRow<Slider>* const kProgressRows = &kRows[5];

} // namespace

template <>
void SliderReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    applyJsonKind<Slider>(
        widget, options,
        [&](Slider& slider)
        {
            const JsonHelper json;
            applyJsonRows(slider, options, kRows, kBallRows, JsonDialect::kCurrent);
            // The flag was set by the first slice, so this test sees the file's value. Only the
            // width comes from the file, 290 when missing; the height stays that of the content.
            if (slider.isScale9Enabled())
            {
                slider.setSize(SGSize(json.getFloatValue(options, "length", 290.0f),
                                      slider.getContentSize().height));
            }
            applyJsonRows(slider, options, kBallRows, kProgressRows, JsonDialect::kCurrent);
            slider.setPercent(json.getIntValue(options, "percent"));
            applyJsonRows(slider, options, kProgressRows, std::end(kRows), JsonDialect::kCurrent);
        });
}

template <>
void SliderReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options)
{
    int percent = 0;
    float length = 0.0f;
    // Takes the two keys that have no table row; other keys leave both locals as they are.
    const auto readOwnKey = [&](const char* key, const char* value, const CSBNode&)
    {
        if (std::strcmp(key, "percent") == 0)
        {
            percent = textToInt(value);
        }
        else if (std::strcmp(key, "length") == 0)
        {
            length = textToFloat(value);
        }
    };
    applyBinaryKind<Slider>(
        widget, loader, options, PlainPass::kOtherClassOnly,
        [&](Slider& slider) { walkBinaryOptions(slider, loader, options, kRows, readOwnKey); },
        [&](Slider& slider)
        {
            // Runs on what the walk stored, so it must come after it. Without their keys percent
            // is 0, and a Scale9 slider gets length 0, unlike the 290 in JSON.
            slider.setPercent(percent);
            if (slider.isScale9Enabled())
            {
                slider.setSize(SGSize(length, slider.getContentSize().height));
            }
        });
}

} // namespace engine2d::extension
