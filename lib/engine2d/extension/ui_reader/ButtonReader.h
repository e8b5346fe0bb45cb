#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::ui
{
class Button;
}

namespace engine2d::extension
{

// Reads the options of a button: its state images, Scale9 insets and size, and its title. A widget
// of another class gets only the properties every widget reads.
class ButtonReader : public WidgetReader
{
public:
    static ButtonReader* instance()
    {
        return sharedReader<ButtonReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The button's table walked over JSON options with the dialect's defaults; the Scale9
    // size and insets and the title colour stay with each reader's code.
    static void applyTableRows(engine2d::ui::Button& button, const rapidjson::Value& options,
                               JsonDialect dialect);

protected:
    ButtonReader() = default;
};

} // namespace engine2d::extension
