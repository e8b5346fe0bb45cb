#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a system-font label: text, font, text area and alignments. A widget of another class gets the common properties only.
class LabelReader : public WidgetReader
{
public:
    static LabelReader* instance();
    // The object-factory create function for "LabelReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    LabelReader() = default;
};

} // namespace engine2d::extension
