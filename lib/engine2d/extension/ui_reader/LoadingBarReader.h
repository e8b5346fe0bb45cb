#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a loading bar: its image, Scale9 insets, direction and percent. A widget of
// another class gets only the properties every widget reads.
class LoadingBarReader : public WidgetReader
{
public:
    static LoadingBarReader* instance()
    {
        return sharedReader<LoadingBarReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    LoadingBarReader() = default;
};

} // namespace engine2d::extension
