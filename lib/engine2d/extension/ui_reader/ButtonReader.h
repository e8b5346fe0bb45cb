#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a button: its state images, Scale9 insets and size, and its title. A widget of another class gets the common properties only.
class ButtonReader : public WidgetReader
{
public:
    static ButtonReader* instance();
    // The object-factory create function for "ButtonReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    ButtonReader() = default;
};

} // namespace engine2d::extension
