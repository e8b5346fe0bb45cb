/*
 * Loads the state images of a check box from JSON or binary options, with one row table serving
 * both forms. The JSON path applies the common properties, then the rows, then the colours; the
 * binary path walks the options between a capture and a commit of the widget's state.
 */
#include "extension/ui_reader/WidgetKindReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/ui/widgets/CheckBox.h"


namespace engine2d::extension
{

namespace
{

using engine2d::ui::CheckBox;

const PropertyRow<CheckBox> kRows[] = {
    {"backGroundBoxData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<CheckBox, &CheckBox::loadTextureBackGround>},
    {"backGroundBoxSelectedData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<CheckBox, &CheckBox::loadTextureBackGroundSelected>},
    {"frontCrossData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<CheckBox, &CheckBox::loadTextureFrontCross>},
    {"backGroundBoxDisabledData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<CheckBox, &CheckBox::loadTextureBackGroundDisabled>},
    {"frontCrossDisabledData", PropertyKind::kImage, kWhenPresent, kByCode,
     &loadImage<CheckBox, &CheckBox::loadTextureFrontCrossDisabled>},
};

} // namespace

template <>
void CheckBoxReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* box = dynamic_cast<CheckBox*>(widget))
    {
        applyJsonRows(*box, options, kRows, JsonDialect::kCurrent);
    }
    // Runs for other widget classes too, since only the rows need a CheckBox.
    applyJsonColorOptions(widget, options);
}

template <>
void CheckBoxReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options)
{
    auto* box = dynamic_cast<CheckBox*>(widget);
    // A null widget also lands here, because dynamic_cast of null gives null.
    if (box == nullptr)
    {
        WidgetReader::applyBinaryOptions(widget, loader, options);
        return;
    }
    // Capture must come before the walk and commit after it, as a pair around the changes.
    captureWidgetState(box);
    walkBinaryOptions(*box, loader, options, kRows);
    commitWidgetState(box);
}

} // namespace engine2d::extension
