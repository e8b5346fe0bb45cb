#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::ui
{
class Label;
}

namespace engine2d::extension
{

// Reads the options of a system-font label: text, font, text area and alignments. A widget of
// another class gets only the properties every widget reads.
class LabelReader : public WidgetReader
{
public:
    static LabelReader* instance()
    {
        return sharedReader<LabelReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The label's table walked over JSON options with the dialect's defaults; the font name and
    // the text area stay with each reader's code.
    static void applyTableRows(engine2d::ui::Label& label, const rapidjson::Value& options,
                               JsonDialect dialect);

protected:
    LabelReader() = default;
};

} // namespace engine2d::extension
