#pragma once

#include "extension/reader/gui/WidgetPropertiesReader.h"
#include "extension/ui/base/ui_types.h"

namespace engine2d::extension
{

// Reads legacy Studio UI files (no version, or a version below 250), JSON only. It knows every
// widget kind itself: a fixed table makes the widget from its class name and a per-kind
// operation applies that kind's keys, each between the common keys and the colour keys.
// Class names outside the table ("Layout", "ListView", "PageView" among them) give no widget.
class WidgetPropertiesReader0250 : public WidgetPropertiesReader
{
public:
    ui::Widget* readJsonWidget(const rapidjson::Value& widgetObject) override;
    // This format has no widget readers, no custom properties and no binary form.
    void applyReaderToJson(WidgetReaderProtocol* reader, ui::Widget* widget,
                           const rapidjson::Value& options) override;
    void applyCustomProperties(const std::string& className, ui::Widget* widget,
                               const rapidjson::Value& customProperties) override;
    ui::Widget* readBinaryDocument(const CSBLoader& loader, const CSBNode& root,
                                   const char* fileName) override;
    ui::Widget* readBinaryWidget(const CSBLoader& loader, const CSBNode& widgetNode) override;
    void applyReaderToBinary(WidgetReaderProtocol* reader, ui::Widget* widget,
                             const CSBLoader& loader, const CSBNode& options) override;

    virtual void applyCommonProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyColorProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyButtonProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyCheckBoxProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyImageViewProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyLabelProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyLabelAtlasProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyLabelBMFontProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyLoadingBarProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applySliderProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyTextFieldProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyLayoutProperties(ui::Widget* widget, const rapidjson::Value& options);
    virtual void applyScrollViewProperties(ui::Widget* widget, const rapidjson::Value& options);

private:
    // A resource name as the widget setters take it: unchanged (a sprite-frame name) when the
    // options use merged textures, else the file's folder before it; null for no name.
    struct Resource
    {
        std::string name;
        bool isPresent = false;
        ui::TextureResType type = ui::UI_TEX_TYPE_LOCAL;

        const char* c_str() const
        {
            return isPresent ? name.c_str() : nullptr;
        }
    };
    Resource resource(const rapidjson::Value& options, const char* key) const;
};

} // namespace engine2d::extension
