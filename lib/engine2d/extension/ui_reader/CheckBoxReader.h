#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a check box: its five state images. A widget of another class gets only the
// properties every widget reads.
class CheckBoxReader : public WidgetReader
{
public:
    static CheckBoxReader* instance()
    {
        return sharedReader<CheckBoxReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    CheckBoxReader() = default;
};

} // namespace engine2d::extension
