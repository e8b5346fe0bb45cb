/*
 * Applies the font file and the text of a LabelBMFont from JSON or CSB options. The text is a
 * table row; the font needs code because it counts only as a local file. In JSON the font is
 * always set before the text, whereas the binary walk handles the two as it meets them.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/ui/widgets/LabelBMFont.h"

#include <cstring>
#include <iterator>
#include <string>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::LabelBMFont;

// The font file is no image: only a file beside the UI file is used, in code, before the text.
const PropertyRow<LabelBMFont> kRows[] = {
    {"text", PropertyKind::kText, byDefault("Text Label"), kWhenPresent,
     [](LabelBMFont& label, const PropertyValue& value) { label.setText(value.text); }},
};

} // namespace

template <>
const PropertyTable<LabelBMFont> LabelBMFontReader::kTable = {std::begin(kRows), std::end(kRows)};

template <>
void LabelBMFontReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                         const rapidjson::Value& options)
{
    applyJsonKind<LabelBMFont>(widget, options,
                               [&](LabelBMFont& label)
                               {
                                   std::string file;
                                   // Without a usable local file the label keeps its current font,
                                   // and the text below is still applied.
                                   if (readJsonLocalFile(options, "fileNameData", file))
                                   {
                                       label.setFntFile(file.c_str());
                                   }
                                   // Comes after the font on purpose; a file without "text" gets
                                   // "Text Label" here.
                                   applyTableRows(label, options, JsonDialect::kCurrent);
                               });
}

template <>
void LabelBMFontReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                           const CSBNode& options)
{
    // Acts on "fileNameData" alone and sets the font during the walk, as nothing else in the
    // options has to be known first.
    const auto readFont = [&](LabelBMFont& label, const char* key, const CSBNode& member)
    {
        if (std::strcmp(key, "fileNameData") != 0)
        {
            return;
        }
        const int type = binaryResourceType(loader, member);
        const std::string file = resolveBinaryFilePath(loader, member, type);
        // Both conditions are needed: a path may be resolved for a type that is not local, and a
        // local entry may give an empty path.
        if (type == engine2d::ui::UI_TEX_TYPE_LOCAL && !file.empty())
        {
            label.setFntFile(file.c_str());
        }
    };
    applyBinaryKind<LabelBMFont>(widget, loader, options, PlainPass::kOtherClassOnly,
                                 [&](LabelBMFont& label)
                                 {
                                     walkBinaryOptions(
                                         label, loader, options, kRows,
                                         [&](const char* key, const char*, const CSBNode& member)
                                         { readFont(label, key, member); });
                                 });
}

} // namespace engine2d::extension
