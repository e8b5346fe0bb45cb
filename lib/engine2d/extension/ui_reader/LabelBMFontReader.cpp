#include "extension/ui_reader/LabelBMFontReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/editor_support/reader_file_path.h"
#include "extension/ui/widgets/LabelBMFont.h"

#include <cstring>
#include <string>

namespace engine2d::extension
{

LabelBMFontReader* LabelBMFontReader::instance()
{
    static LabelBMFontReader* const reader = new LabelBMFontReader();
    return reader;
}

SGObject* LabelBMFontReader::createInstance()
{
    return instance();
}

void LabelBMFontReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                         const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* label = dynamic_cast<engine2d::ui::LabelBMFont*>(widget))
    {
        const JsonHelper json;
        const rapidjson::Value& font = json.getSubDict(options, "fileNameData");
        // Only a font file beside the UI file is used; a missing path reads as empty.
        if (json.getIntValue(font, "resourceType") == engine2d::ui::UI_TEX_TYPE_LOCAL)
        {
            label->setFntFile(
                (getReaderFilePath() + json.getStringValue(font, "path", "")).c_str());
        }
        label->setText(json.getStringValue(options, "text", "Text Label"));
    }
    applyJsonColorOptions(widget, options);
}

void LabelBMFontReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                           const CSBNode& options)
{
    auto* label = dynamic_cast<engine2d::ui::LabelBMFont*>(widget);
    if (label == nullptr)
    {
        WidgetReader::applyBinaryOptions(widget, loader, options);
        return;
    }
    captureWidgetState(label);
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(label, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        if (std::strcmp(key, "fileNameData") == 0)
        {
            const int type = binaryResourceType(loader, child);
            const std::string file = resolveBinaryFilePath(loader, child, type);
            if (type == engine2d::ui::UI_TEX_TYPE_LOCAL && !file.empty())
            {
                label->setFntFile(file.c_str());
            }
        }
        else if (std::strcmp(key, "text") == 0)
        {
            label->setText(child.getValue(loader));
        }
    }
    commitWidgetState(label);
}

} // namespace engine2d::extension
