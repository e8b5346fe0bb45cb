#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::ui
{
class ImageView;
}

namespace engine2d::extension
{

// Reads the options of an image view: its image and Scale9 size and insets. A widget of another
// class gets only the properties every widget reads.
class ImageViewReader : public WidgetReader
{
public:
    static ImageViewReader* instance()
    {
        return sharedReader<ImageViewReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The image view's table walked over JSON options with the dialect's defaults.
    static void applyTableRows(engine2d::ui::ImageView& widget, const rapidjson::Value& options,
                               JsonDialect dialect);

protected:
    ImageViewReader() = default;
};

} // namespace engine2d::extension
