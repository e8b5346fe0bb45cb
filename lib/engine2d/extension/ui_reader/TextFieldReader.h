#pragma once

#include "extension/ui_reader/WidgetReader.h"

namespace engine2d::extension
{

// Reads the options of a text field: place-holder, text, font, touch size, length and password limits. A widget of another class gets the common properties only.
class TextFieldReader : public WidgetReader
{
public:
    static TextFieldReader* instance();
    // The object-factory create function for "TextFieldReader": the same single instance.
    static SGObject* createInstance();

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

protected:
    TextFieldReader() = default;
};

} // namespace engine2d::extension
