#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a character-map label: its text, map image, item size and start character. A
// widget of another class gets only the properties every widget reads.
class LabelAtlasReader : public WidgetReader
{
public:
    static LabelAtlasReader* instance()
    {
        return sharedReader<LabelAtlasReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    LabelAtlasReader() = default;
};

} // namespace engine2d::extension
