/*
 * Sets up a LabelAtlas from JSON or CSB options. The label takes its text, character map file,
 * cell size and start character in one setProperty call, so there is no row table: the values are
 * gathered first and handed over together. Both forms make that call only for a character map that
 * is a local file. The JSON path looks up each key by name, while the binary path meets the
 * members in file order and keeps them in locals until the walk ends.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/reader/widgets/reader_values.h"

#include <cstring>
#include <string>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::LabelAtlas;

} // namespace

template <>
void LabelAtlasReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options)
{
    // The file check comes first and can end the callback early. In that case the other label keys
    // are not read, and the label keeps the properties it had.
    applyJsonKind<LabelAtlas>(widget, options,
                              [&](LabelAtlas& label)
                              {
                                  // Only a character map file beside the UI file sets the label up;
                                  // a missing start character reads as empty.
                                  std::string file;
                                  if (!readJsonLocalFile(options, "charMapFileData", file))
                                  {
                                      return;
                                  }
                                  const JsonHelper json;
                                  // Missing keys fall back to the text "0123456789" and cells of
                                  // 24 x 32.
                                  label.setProperty(
                                      json.getStringValue(options, "stringValue", "0123456789"),
                                      file.c_str(), json.getIntValue(options, "itemWidth", 24),
                                      json.getIntValue(options, "itemHeight", 32),
                                      json.getStringValue(options, "startCharMap", ""));
                              });
}

template <>
void LabelAtlasReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options)
{
    applyBinaryKind<LabelAtlas>(
        widget, loader, options, PlainPass::kOtherClassOnly,
        [&](LabelAtlas& label)
        {
            // The strings own copies of the text, because the walk's callback only sees a value
            // while it visits that member, and the call is made later.
            std::string stringValue;
            std::string charMapFile;
            std::string startCharMap;
            float itemWidth = 0.0f;
            float itemHeight = 0.0f;
            // Local is the starting value; a "charMapFileData" member replaces it with the type
            // the file gives.
            int resourceType = engine2d::ui::UI_TEX_TYPE_LOCAL;
            // The five members make one call, after the walk.
            walkBinaryMembers(label, loader, options,
                              [&](const char* key, const char* value, const CSBNode& member)
                              {
                                  if (std::strcmp(key, "stringValue") == 0)
                                  {
                                      stringValue = value;
                                  }
                                  else if (std::strcmp(key, "charMapFileData") == 0)
                                  {
                                      // The type has to be read before the path, since the path is
                                      // resolved according to it.
                                      resourceType = binaryResourceType(loader, member);
                                      charMapFile =
                                          resolveBinaryFilePath(loader, member, resourceType);
                                  }
                                  else if (std::strcmp(key, "itemWidth") == 0)
                                  {
                                      // Cell sizes are parsed as floats and turned into whole
                                      // numbers only at the call, so a stored "24.0" is accepted
                                      // and gives 24.
                                      itemWidth = textToFloat(value);
                                  }
                                  else if (std::strcmp(key, "itemHeight") == 0)
                                  {
                                      itemHeight = textToFloat(value);
                                  }
                                  else if (std::strcmp(key, "startCharMap") == 0)
                                  {
                                      startCharMap = value;
                                  }
                              });
            // With a character map of another resource type the whole call is skipped, so the
            // gathered text and cell size are not applied either.
            if (resourceType == engine2d::ui::UI_TEX_TYPE_LOCAL)
            {
                label.setProperty(stringValue.c_str(), charMapFile.c_str(), intFromFloat(itemWidth),
                                  intFromFloat(itemHeight), startCharMap.c_str());
            }
        });
}

} // namespace engine2d::extension
