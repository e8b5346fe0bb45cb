#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a layout: size, clipping, background colours and image, and layout type. A widget of another class gets the common properties only.
class LayoutReader : public WidgetReader
{
public:
    static LayoutReader* instance();
    // The object-factory create function for "LayoutReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    LayoutReader() = default;
};

} // namespace engine2d::extension
