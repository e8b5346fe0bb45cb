#include "extension/ui_reader/CheckBoxReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/ui/widgets/CheckBox.h"


namespace engine2d::extension
{

namespace
{

using engine2d::ui::CheckBox;
const PropertyRow<CheckBox> kRows[] = {
    {"backGroundBoxData", PropertyKind::kImage, kWhenPresent, kByCode,
     [](CheckBox& box, const PropertyValue& value)
     { box.loadTextureBackGround(value.imageName.c_str(), value.imageType); }},
    {"backGroundBoxSelectedData", PropertyKind::kImage, kWhenPresent, kByCode,
     [](CheckBox& box, const PropertyValue& value)
     { box.loadTextureBackGroundSelected(value.imageName.c_str(), value.imageType); }},
    {"frontCrossData", PropertyKind::kImage, kWhenPresent, kByCode,
     [](CheckBox& box, const PropertyValue& value)
     { box.loadTextureFrontCross(value.imageName.c_str(), value.imageType); }},
    {"backGroundBoxDisabledData", PropertyKind::kImage, kWhenPresent, kByCode,
     [](CheckBox& box, const PropertyValue& value)
     { box.loadTextureBackGroundDisabled(value.imageName.c_str(), value.imageType); }},
    {"frontCrossDisabledData", PropertyKind::kImage, kWhenPresent, kByCode,
     [](CheckBox& box, const PropertyValue& value)
     { box.loadTextureFrontCrossDisabled(value.imageName.c_str(), value.imageType); }},
};

} // namespace

CheckBoxReader* CheckBoxReader::instance()
{
    static CheckBoxReader* const reader = new CheckBoxReader();
    return reader;
}

SGObject* CheckBoxReader::createInstance()
{
    return instance();
}

void CheckBoxReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* box = dynamic_cast<CheckBox*>(widget))
    {
        applyJsonRows(*box, options, kRows, JsonDialect::kCurrent);
    }
    applyJsonColorOptions(widget, options);
}

void CheckBoxReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options)
{
    auto* box = dynamic_cast<CheckBox*>(widget);
    if (box == nullptr)
    {
        WidgetReader::applyBinaryOptions(widget, loader, options);
        return;
    }
    captureWidgetState(box);
    walkBinaryOptions(*box, loader, options, kRows);
    commitWidgetState(box);
}

} // namespace engine2d::extension
