/*
 * Applies the options of a Layout and of the containers built on it: size, clipping, background
 * colour, background image and layout type. JSON options are read key by key in a fixed sequence,
 * with default colours chosen by the widget's class. CSB options are walked once into a struct of
 * plain values, which are then set on the layout in a similar sequence. The layout type comes last
 * in both forms. The row table covers only the two flags and the background image, and JSON runs
 * it in two parts.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "core/director/SGDirector.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/reader/widgets/reader_values.h"

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Layout;

// Colours used when a JSON file leaves a channel out. Each array holds red, green and blue, in the
// order jsonColor passes them on.
struct BackgroundDefaults
{
    int color[3];
    int startColor[3];
    int endColor[3];
};

// Each container class has its own editor colours; subclasses are tested before their bases.
BackgroundDefaults backgroundDefaults(const Layout* layout)
{
    if (dynamic_cast<const engine2d::ui::PageView*>(layout) != nullptr)
    {
        return {{150, 150, 100}, {255, 255, 255}, {255, 150, 100}};
    }
    // This test has to stay above the ScrollView one: a ListView is also a ScrollView and would
    // otherwise get 255, 150, 100 as its colour.
    if (dynamic_cast<const engine2d::ui::ListView*>(layout) != nullptr)
    {
        return {{150, 150, 255}, {255, 255, 255}, {150, 150, 255}};
    }
    if (dynamic_cast<const engine2d::ui::ScrollView*>(layout) != nullptr)
    {
        return {{255, 150, 100}, {255, 255, 255}, {255, 150, 100}};
    }
    // Reached by a plain Layout and by any container not tested above.
    return {{150, 200, 255}, {255, 255, 255}, {150, 200, 255}};
}

// Keys and defaults are matched by index and each channel falls back alone. For a plain Layout
// with only "bgColorR" 0, the background colour becomes (0, 200, 255).
sgColor3B jsonColor(const rapidjson::Value& options, const char* const keys[3],
                    const int defaults[3])
{
    const JsonHelper json;
    return colorFromFile(json.getIntValue(options, keys[0], defaults[0]),
                         json.getIntValue(options, keys[1], defaults[1]),
                         json.getIntValue(options, keys[2], defaults[2]));
}

engine2d::ui::LayoutBackGroundColorType colorTypeFromFile(int value)
{
    return enumFromFile(value, engine2d::ui::LAYOUT_COLOR_GRADIENT);
}

engine2d::ui::LayoutType layoutTypeFromFile(int value)
{
    return enumFromFile(value, engine2d::ui::LAYOUT_RELATIVE);
}

// The background values of one CSB pass; every widget starts from zero (no colour, black).
struct BinaryBackground
{
    int color[3] = {0, 0, 0};
    int startColor[3] = {0, 0, 0};
    int endColor[3] = {0, 0, 0};
    SGPoint vector;
    // Opacity and colour type start at 0 here, while the JSON form falls back to 100 and 1. The
    // same omission therefore gives different results in the two forms.
    int opacity = 0;
    int colorType = 0;
    SGRect capInsets;
    int layoutType = 0;

    // False when the key is not a background key.
    bool read(const char* key, const char* value)
    {
        // The entries point into this object, so a match writes straight into its fields. The
        // arrays are rebuilt on each call and hold no state between calls.
        const WidgetReader::KeptKey<int> intKeys[] = {
            {"bgColorR", &color[0]},           {"bgColorG", &color[1]},
            {"bgColorB", &color[2]},           {"bgStartColorR", &startColor[0]},
            {"bgStartColorG", &startColor[1]}, {"bgStartColorB", &startColor[2]},
            {"bgEndColorR", &endColor[0]},     {"bgEndColorG", &endColor[1]},
            {"bgEndColorB", &endColor[2]},     {"bgColorOpacity", &opacity},
            {"colorType", &colorType},         {"layoutType", &layoutType},
        };
        const WidgetReader::KeptKey<float> floatKeys[] = {
            {"vectorX", &vector.x},
            {"vectorY", &vector.y},
        };
        // The whole-number keys are tried first, then the float keys; the second search is skipped
        // when the first one matches.
        if (WidgetReader::keepBinaryValue(key, value, intKeys) ||
            WidgetReader::keepBinaryValue(key, value, floatKeys))
        {
            return true;
        }
        return WidgetReader::readBinaryCapInset(key, value, capInsets);
    }
};

// The JSON forms colour the background between the flags and the image, in code.
const PropertyRow<Layout> kRows[] = {
    {"clipAble", PropertyKind::kBool, byDefault(false), kByCode,
     [](Layout& layout, const PropertyValue& value) { layout.setClippingEnabled(value.flag); }},
    {"backGroundScale9Enable", PropertyKind::kBool, byDefault(false), kByCode,
     [](Layout& layout, const PropertyValue& value)
     { layout.setBackGroundImageScale9Enabled(value.flag); }},
    {"backGroundImageData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<Layout, &Layout::setBackGroundImage>},
};
// Splits the table for JSON: rows 0 and 1 are the flags, row 2 onwards is the image. A flag row
// added before the image must raise this index, or it would run with the image, after the colours.
const PropertyRow<Layout>* const kImageRows = &kRows[2];

} // namespace

template <>
void LayoutReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    applyJsonKind<Layout>(
        widget, options,
        [&](Layout& layout)
        {
            const JsonHelper json;
            // With "adaptScreen" set, the window size is used and the file's "width" and "height"
            // are not read here.
            if (json.getBoolValue(options, "adaptScreen"))
            {
                layout.setSize(SGDirector::sharedDirector()->getWinSize());
            }
            else
            {
                layout.setSize(SGSize(json.getFloatValue(options, "width"),
                                      json.getFloatValue(options, "height")));
            }
            // Runs the rows from the start of the table up to kImageRows, which is the end of the
            // range and not part of it.
            applyJsonRows(layout, options, kRows, kImageRows, JsonDialect::kCurrent);

            static const char* const kColorKeys[3] = {"bgColorR", "bgColorG", "bgColorB"};
            static const char* const kStartKeys[3] = {"bgStartColorR", "bgStartColorG",
                                                      "bgStartColorB"};
            static const char* const kEndKeys[3] = {"bgEndColorR", "bgEndColorG", "bgEndColorB"};
            // The class is tested on the actual widget, so one reader serves the derived
            // containers with their own colours.
            const BackgroundDefaults defaults = backgroundDefaults(&layout);
            const sgColor3B color = jsonColor(options, kColorKeys, defaults.color);
            const sgColor3B start = jsonColor(options, kStartKeys, defaults.startColor);
            const sgColor3B end = jsonColor(options, kEndKeys, defaults.endColor);
            // A missing "vectorY" counts as -0.5.
            layout.setBackGroundColorVector(SGPoint(json.getFloatValue(options, "vectorX"),
                                                    json.getFloatValue(options, "vectorY", -0.5f)));
            const int opacity = json.getIntValue(options, "bgColorOpacity", 100);
            layout.setBackGroundColorType(
                colorTypeFromFile(json.getIntValue(options, "colorType", 1)));
            // The two overloads set different things: this one takes the start and end colours,
            // the next the single colour. Both are called whatever the colour type is.
            layout.setBackGroundColor(start, end);
            layout.setBackGroundColor(color);
            layout.setBackGroundColorOpacity(lowByte(opacity));

            // Runs the rest of the table, from kImageRows to its end, now that the colours are in
            // place.
            applyJsonRows(layout, options, kImageRows, std::end(kRows), JsonDialect::kCurrent);
            // The widget's own colour members colour its background image too.
            layout.setBackGroundImageColor(colorFromFile(json.getIntValue(options, "colorR", 255),
                                                         json.getIntValue(options, "colorG", 255),
                                                         json.getIntValue(options, "colorB", 255)));
            layout.setBackGroundImageOpacity(lowByte(json.getIntValue(options, "opacity", 255)));
            // The flag was set by the first part of the rows, so it is final by now. A plain
            // background image gets no insets.
            if (layout.isBackGroundImageScale9Enabled())
            {
                layout.setBackGroundImageCapInsets(readJsonCapInsets(options, 1.0f));
            }
            layout.setLayoutType(layoutTypeFromFile(json.getIntValue(options, "layoutType")));
        });
}

template <>
void LayoutReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options)
{
    // Lives outside the callbacks because both use it: the first fills it during the walk, and the
    // last one takes the layout type from it.
    BinaryBackground background;
    applyBinaryKind<Layout>(
        widget, loader, options, PlainPass::kAlways,
        [&](Layout& layout)
        {
            walkBinaryOptions(layout, loader, options, kRows,
                              [&](const char* key, const char* value, const CSBNode&)
                              { background.read(key, value); });
            // From here on the walk is over, so the order of the members in the file has no
            // influence on the setters below.
            const int* color = background.color;
            const int* start = background.startColor;
            const int* end = background.endColor;
            layout.setBackGroundColorVector(background.vector);
            layout.setBackGroundColorType(colorTypeFromFile(background.colorType));
            layout.setBackGroundColor(colorFromFile(start[0], start[1], start[2]),
                                      colorFromFile(end[0], end[1], end[2]));
            layout.setBackGroundColor(colorFromFile(color[0], color[1], color[2]));
            layout.setBackGroundColorOpacity(lowByte(background.opacity));
            // The widget's own colour and opacity are still pending at this point, so they are
            // taken from the reader and not from the layout.
            layout.setBackGroundImageColor(pendingColor());
            layout.setBackGroundImageOpacity(pendingOpacity());
            // The Scale9 flag was set by its row during the walk; the insets had to wait because
            // they may come before it in the file.
            if (layout.isBackGroundImageScale9Enabled())
            {
                layout.setBackGroundImageCapInsets(background.capInsets);
            }
        },
        [&](Layout& layout) { layout.setLayoutType(layoutTypeFromFile(background.layoutType)); });
}

} // namespace engine2d::extension
