#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a slider: bar, ball and progress images, percent and Scale9 length. A widget
// of another class gets only the properties every widget reads.
class SliderReader : public WidgetReader
{
public:
    static SliderReader* instance()
    {
        return sharedReader<SliderReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    SliderReader() = default;
};

} // namespace engine2d::extension
