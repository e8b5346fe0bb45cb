/*
 * Applies image view options from JSON or CSB data: the texture, the Scale9 flag, the Scale9 size
 * and the cap insets. The texture and the flag go through shared rows. The two forms differ in the
 * size: JSON sets both sides together and only on a Scale9 image, while the binary walk sets one
 * side at a time through the rows.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/widgets/ImageView.h"

#include <iterator>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::ImageView;

// The two size rows each replace one side and read the other back from the image. From 40 x 30,
// "scale9Width" 80 gives 80 x 30, and "scale9Height" 60 then gives 80 x 60, so their order in a
// CSB file does not matter.
const PropertyRow<ImageView> kRows[] = {
    // The legacy form names its image by a plain file name, in code.
    {"fileNameData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<ImageView, &ImageView::loadTexture>},
    {"scale9Enable", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](ImageView& image, const PropertyValue& value) { image.setScale9Enabled(value.flag); }},
    // The JSON forms set the Scale9 size only on a Scale9 image, in code.
    {"scale9Width", PropertyKind::kFloat, kByCode, kByCode,
     [](ImageView& image, const PropertyValue& value)
     { image.setSize(SGSize(value.real, image.getSize().height)); }},
    {"scale9Height", PropertyKind::kFloat, kByCode, kByCode,
     [](ImageView& image, const PropertyValue& value)
     { image.setSize(SGSize(image.getSize().width, value.real)); }},
};

} // namespace

template <>
const PropertyTable<ImageView> ImageViewReader::kTable = {std::begin(kRows), std::end(kRows)};

template <>
void ImageViewReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options)
{
    applyJsonKind<ImageView>(
        widget, options,
        [&](ImageView& image)
        {
            const JsonHelper json;
            applyTableRows(image, options, JsonDialect::kCurrent);
            // Reads back the flag the rows have just set; before them it would still hold the
            // widget's earlier state.
            if (image.isScale9Enabled())
            {
                // A side missing from the file counts as 80, so a Scale9 image with only
                // "scale9Width" 120 becomes 120 x 80.
                image.setSize(SGSize(json.getFloatValue(options, "scale9Width", 80.0f),
                                     json.getFloatValue(options, "scale9Height", 80.0f)));
                image.setCapInsets(readJsonCapInsets(options, 1.0f));
            }
        });
}

template <>
void ImageViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                         const CSBNode& options)
{
    // The Scale9 insets go in before the commit, so the pending "width" and "height" win over
    // the Scale9 size.
    applyBinaryKind<ImageView>(widget, loader, options, PlainPass::kAlways,
                               [&](ImageView& image)
                               {
                                   // Collected during the walk and not set at once, because the
                                   // "scale9Enable" member may come after the inset members.
                                   SGRect capInsets;
                                   walkBinaryOptions(
                                       image, loader, options, kRows,
                                       [&](const char* key, const char* value, const CSBNode&)
                                       { readBinaryCapInset(key, value, capInsets); });
                                   // Runs after the walk, when the flag is final. Insets in the
                                   // file of a plain image are read and then dropped.
                                   if (image.isScale9Enabled())
                                   {
                                       image.setCapInsets(capInsets);
                                   }
                               });
}

} // namespace engine2d::extension
