#pragma once

#include "extension/ui_reader/LayoutReader.h"

namespace engine2d::extension
{

// Reads the options of a page view, read as a layout. A widget of another class gets the common properties only.
class PageViewReader : public LayoutReader
{
public:
    static PageViewReader* instance();
    // The object-factory create function for "PageViewReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    PageViewReader() = default;
};

} // namespace engine2d::extension
