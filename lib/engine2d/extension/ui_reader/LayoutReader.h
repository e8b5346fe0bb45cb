#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a layout: size, clipping, background colours and image, and layout type. A
// widget of another class gets only the properties every widget reads.
class LayoutReader : public WidgetReader
{
public:
    static LayoutReader* instance()
    {
        return sharedReader<LayoutReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    LayoutReader() = default;
};

} // namespace engine2d::extension
