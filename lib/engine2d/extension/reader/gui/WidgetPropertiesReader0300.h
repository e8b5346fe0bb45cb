#pragma once

#include "extension/reader/gui/WidgetPropertiesReader.h"

namespace engine2d::extension
{

// Reads current Studio UI files (version 250 and above), JSON and CSB. Widgets are made by
// class name through the object factory and their options applied by the widget reader
// registered for the class; a class without a reader of its own is read by the reader of its
// widget's nearest standard type, and its custom properties go to the GUI reader's parse
// registries.
class WidgetPropertiesReader0300 : public WidgetPropertiesReader
{
public:
    ui::Widget* readJsonWidget(const rapidjson::Value& widgetObject) override;
    void applyReaderToJson(WidgetReaderProtocol* reader, ui::Widget* widget,
                           const rapidjson::Value& options) override;
    void applyCustomProperties(const std::string& className, ui::Widget* widget,
                               const rapidjson::Value& customProperties) override;
    ui::Widget* readBinaryDocument(const CSBLoader& loader, const CSBNode& root,
                                   const char* fileName) override;
    ui::Widget* readBinaryWidget(const CSBLoader& loader, const CSBNode& widgetNode) override;
    void applyReaderToBinary(WidgetReaderProtocol* reader, ui::Widget* widget,
                             const CSBLoader& loader, const CSBNode& options) override;

    // "Panel", "TextArea" and "TextButton" as the widgets they became; others unchanged.
    static std::string mapLegacyClassName(const std::string& className);
    // The factory's object for the mapped name when it is a widget; else null.
    static ui::Widget* newWidgetForClass(const std::string& className);
    // The reader registered for a class name: its name followed by "Reader", with the legacy
    // names mapped to the readers of their widgets.
    static std::string readerNameForClass(const std::string& className);
    // The reader of the widget's nearest standard type; empty for no widget.
    static std::string readerNameForWidget(const ui::Widget* widget);
    // The factory's shared reader of that name; null when there is none.
    static WidgetReaderProtocol* newReaderByName(const std::string& readerName);

private:
    // Applies the options through the class's reader, else the widget type's reader followed
    // by the custom properties (customProperty is their JSON text, or null).
    template <typename ApplyOptions>
    void applyOptions(const std::string& className, ui::Widget* widget,
                      const char* customProperty, ApplyOptions applyWith);
    void attachChild(ui::Widget* parent, ui::Widget* child) const;
};

} // namespace engine2d::extension
