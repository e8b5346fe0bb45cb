#pragma once

#include "extension/ui_reader/ScrollViewReader.h"

namespace engine2d::extension
{

// Reads the options of a list view: the scroll view's options, then direction, gravity and item
// margin. A widget of another class gets only the properties every widget reads.
class ListViewReader : public ScrollViewReader
{
public:
    static ListViewReader* instance()
    {
        return sharedReader<ListViewReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    ListViewReader() = default;
};

} // namespace engine2d::extension
