#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::ui
{
class LabelBMFont;
}

namespace engine2d::extension
{

// Reads the options of a bitmap-font label: its font file and text. A widget of another class gets
// only the properties every widget reads.
class LabelBMFontReader : public WidgetReader
{
public:
    static LabelBMFontReader* instance()
    {
        return sharedReader<LabelBMFontReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The bitmap-font label's table walked over JSON options with the dialect's defaults.
    static void applyTableRows(engine2d::ui::LabelBMFont& widget, const rapidjson::Value& options,
                               JsonDialect dialect);

protected:
    LabelBMFontReader() = default;
};

} // namespace engine2d::extension
