#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of an image view: its image and Scale9 size and insets. A widget of another class gets the common properties only.
class ImageViewReader : public WidgetReader
{
public:
    static ImageViewReader* instance();
    // The object-factory create function for "ImageViewReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    ImageViewReader() = default;
};

} // namespace engine2d::extension
