#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::ui
{
class TextField;
}

namespace engine2d::extension
{

// Reads the options of a text field: place-holder, text, font, touch size, length and password
// limits. A widget of another class gets only the properties every widget reads.
class TextFieldReader : public WidgetReader
{
public:
    static TextFieldReader* instance()
    {
        return sharedReader<TextFieldReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The text field's table walked over JSON options with the dialect's defaults; the keys
    // that depend on others (touch size, length, password text) stay with each reader's code.
    static void applyTableRows(engine2d::ui::TextField& field, const rapidjson::Value& options,
                               JsonDialect dialect);

protected:
    TextFieldReader() = default;
};

} // namespace engine2d::extension
