#pragma once

#include "extension/ui_reader/LayoutReader.h"

namespace engine2d::extension
{

// Reads the options of a scroll view: the layout's options, then inner size, direction and bounce. A widget of another class gets the common properties only.
class ScrollViewReader : public LayoutReader
{
public:
    static ScrollViewReader* instance();
    // The object-factory create function for "ScrollViewReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    ScrollViewReader() = default;
};

} // namespace engine2d::extension
