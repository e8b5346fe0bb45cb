/*
 * Gives fourteen widget readers options in which each listed key carries the same unsuitable
 * value, and passes as long as nothing crashes and no fixture assertion fails. everyKeyAs turns
 * one JSON literal into a full options object, and the test crosses a table of readers and widget
 * factories with a table of such literals. Each combination goes through both the JSON and the CSB
 * path, on the reader's own widget and on a plain one. The state of the widgets is not checked
 * afterwards.
 */
#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/CheckBox.h"
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/LabelBMFont.h"
#include "extension/ui/widgets/LoadingBar.h"
#include "extension/ui/widgets/Slider.h"
#include "extension/ui/widgets/TextField.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "lib/engine2d/extension/reader/widgets/reader_fixture.h"

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::WidgetReaderTest;

namespace
{

// Every key some reader reads.
const char* const kKeys[] = {
    "ignoreSize",
    "sizeType",
    "positionType",
    "sizePercentX",
    "sizePercentY",
    "positionPercentX",
    "positionPercentY",
    "adaptScreen",
    "width",
    "height",
    "tag",
    "actiontag",
    "actionTag",
    "touchAble",
    "name",
    "x",
    "y",
    "scaleX",
    "scaleY",
    "rotation",
    "visible",
    "ZOrder",
    "layoutParameter",
    "opacity",
    "colorR",
    "colorG",
    "colorB",
    "anchorPointX",
    "anchorPointY",
    "flipX",
    "flipY",
    "scale9Enable",
    "normalData",
    "pressedData",
    "disabledData",
    "capInsetsX",
    "capInsetsY",
    "capInsetsWidth",
    "capInsetsHeight",
    "scale9Width",
    "scale9Height",
    "text",
    "textColorR",
    "textColorG",
    "textColorB",
    "fontSize",
    "fontName",
    "backGroundBoxData",
    "backGroundBoxSelectedData",
    "frontCrossData",
    "backGroundBoxDisabledData",
    "frontCrossDisabledData",
    "fileNameData",
    "touchScaleEnable",
    "areaWidth",
    "areaHeight",
    "hAlignment",
    "vAlignment",
    "charMapFileData",
    "stringValue",
    "itemWidth",
    "itemHeight",
    "startCharMap",
    "clipAble",
    "backGroundScale9Enable",
    "bgColorR",
    "bgColorG",
    "bgColorB",
    "bgStartColorR",
    "bgStartColorG",
    "bgStartColorB",
    "bgEndColorR",
    "bgEndColorG",
    "bgEndColorB",
    "vectorX",
    "vectorY",
    "bgColorOpacity",
    "colorType",
    "backGroundImageData",
    "layoutType",
    "innerWidth",
    "innerHeight",
    "direction",
    "bounceEnable",
    "gravity",
    "itemMargin",
    "barFileNameData",
    "ballNormalData",
    "ballPressedData",
    "ballDisabledData",
    "percent",
    "progressBarData",
    "length",
    "textureData",
    "placeHolder",
    "touchSizeWidth",
    "touchSizeHeight",
    "maxLengthEnable",
    "maxLength",
    "passwordEnable",
    "passwordStyleText",
};

// The value is pasted in verbatim, so it has to be a complete JSON literal already, quotes
// included for a string. "null" gives {"ignoreSize": null, "sizeType": null, ...}.
std::string everyKeyAs(const std::string& value)
{
    std::string options = "{";
    for (const char* key : kKeys)
    {
        // Only the opening brace is there before the first key, so size() > 1 is false once and
        // true from then on. This puts a comma between members but none at the front, which the
        // parser would refuse.
        options += std::string(options.size() > 1 ? ", " : "") + "\"" + key + "\": " + value;
    }
    return options + "}";
}

} // namespace

// Options whose members have the wrong shape, or numbers far out of range, read as defaults or
// as clamped values: no reader fails, whatever widget it is given.
TEST_F(WidgetReaderTest, EveryReaderSurvivesOptionsOfTheWrongShape)
{
    struct Pair
    {
        WidgetReaderProtocol* reader;
        // A factory rather than a widget, so that each application starts from a fresh one. The
        // lambdas cast their result because a pointer to a function returning ui::Button* does not
        // convert to this type.
        ui::Widget* (*create)();
    };
    const Pair pairs[] = {
        {WidgetReader::instance(), [] { return ui::Widget::create(); }},
        {ButtonReader::instance(), [] { return static_cast<ui::Widget*>(ui::Button::create()); }},
        {CheckBoxReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::CheckBox::create()); }},
        {ImageViewReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::ImageView::create()); }},
        {LabelReader::instance(), [] { return static_cast<ui::Widget*>(ui::Label::create()); }},
        {LabelAtlasReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::LabelAtlas::create()); }},
        {LabelBMFontReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::LabelBMFont::create()); }},
        {LayoutReader::instance(), [] { return static_cast<ui::Widget*>(ui::Layout::create()); }},
        {PageViewReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::PageView::create()); }},
        {ScrollViewReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::ScrollView::create()); }},
        {ListViewReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::ListView::create()); }},
        {SliderReader::instance(), [] { return static_cast<ui::Widget*>(ui::Slider::create()); }},
        {LoadingBarReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::LoadingBar::create()); }},
        {TextFieldReader::instance(),
         [] { return static_cast<ui::Widget*>(ui::TextField::create()); }},
    };
    // Null, empty containers, a string, numbers beyond the 64-bit integers on both sides, 2^32 as
    // the first value past an unsigned 32-bit integer, a mixed array, and a resource object whose
    // path is a number and whose type is a string.
    const char* const values[] = {"null",       "[]",      "{}",
                                  R"("x")",     "-1e30",   "1e30",
                                  "4294967296", "[1, {}]", R"({"path": 3, "resourceType": "0"})"};
    // Fourteen rows, nine values and four calls make 504 applications.
    for (size_t i = 0; i < sizeof(pairs) / sizeof(pairs[0]); ++i)
    {
        for (const char* value : values)
        {
            // The index is the row in pairs, so "reader 3" is the image view row.
            SCOPED_TRACE("reader " + std::to_string(i) + ", every key " + value);
            const std::string options = everyKeyAs(value);
            // A fatal assertion in the helper returns from the helper only, so the loop still goes
            // on to the remaining combinations.
            applyJson(pairs[i].reader, pairs[i].create(), options);
            // Here the literals also pass through the CSB writer and loader before the reader sees
            // them, and a new widget keeps the JSON pass from influencing the result.
            applyCsb(pairs[i].reader, pairs[i].create(), options);
            // A plain widget given to a class-specific reader.
            applyJson(pairs[i].reader, ui::Widget::create(), options);
            // In row 0 the plain widget is already the matching one, so there these two calls
            // repeat the pair above.
            applyCsb(pairs[i].reader, ui::Widget::create(), options);
        }
    }
}
