/*
 * Loads the five textures of a CheckBox from JSON or CSB options through one row table. Both entry
 * points hand over the same rows, with no extra code for a single key. The selected state is the
 * exception among the rows: its setter changes nothing on the box and only writes a log warning.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "core/log/SGLog.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/reader/widgets/ui_document_in_read.h"
#include "extension/ui/widgets/CheckBox.h"

namespace engine2d::extension
{

namespace
{

using engine2d::ui::CheckBox;

// The readers leave a box unselected whatever the file says, as the files' other readers do;
// a file that sets the state hears why it does not show.
void reportSelectedStateUnread(CheckBox& box, const PropertyValue&)
{
    // The value is ignored, so the warning does not depend on which state the file holds. The box
    // name and the current document are in the text because one UI file can hold many boxes.
    SGLogWarning("CheckBox \"%s\" of %s: selectedState in a UI file is not applied; the box "
                 "starts unselected (a script sets it with setSelectedState)",
                 box.getName(), UIDocumentInRead::current());
}

// The image rows differ only in the member function given to loadImage as a template argument, so
// a new texture needs a row and no new function.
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
    {"selectedState", PropertyKind::kInt, kWhenPresent, kByCode, &reportSelectedStateUnread},
};

} // namespace

template <>
void CheckBoxReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    // The rows are passed in directly here, without a kTable, because no step has to run before or
    // after them.
    applyJsonKind<CheckBox>(widget, options,
                            [&](CheckBox& box)
                            { applyJsonRows(box, options, kRows, JsonDialect::kCurrent); });
}

template <>
void CheckBoxReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options)
{
    applyBinaryKindRows(widget, loader, options, PlainPass::kOtherClassOnly, kRows);
}

} // namespace engine2d::extension
