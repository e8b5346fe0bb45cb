#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a bitmap-font label: its font file and text. A widget of another class gets the common properties only.
class LabelBMFontReader : public WidgetReader
{
public:
    static LabelBMFontReader* instance();
    // The object-factory create function for "LabelBMFontReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    LabelBMFontReader() = default;
};

} // namespace engine2d::extension
