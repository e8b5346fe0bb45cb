#pragma once

#include "extension/ui_reader/LayoutReader.h"

namespace engine2d::ui
{
class ScrollView;
}

namespace engine2d::extension
{

// Reads the options of a scroll view: the layout's options, then inner size, direction and bounce.
// A widget of another class gets only the properties every widget reads.
class ScrollViewReader : public LayoutReader
{
public:
    static ScrollViewReader* instance()
    {
        return sharedReader<ScrollViewReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The scroll view's table walked over JSON options with the dialect's defaults.
    static void applyTableRows(engine2d::ui::ScrollView& widget, const rapidjson::Value& options,
                               JsonDialect dialect);

protected:
    ScrollViewReader() = default;
};

} // namespace engine2d::extension
