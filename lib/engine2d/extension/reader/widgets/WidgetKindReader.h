#pragma once

#include "extension/reader/widgets/WidgetReader.h"

namespace engine2d::ui
{
class Button;
class CheckBox;
class ImageView;
class Label;
class LabelAtlas;
class LabelBMFont;
class Layout;
class ListView;
class LoadingBar;
class ScrollView;
class Slider;
class TextField;
} // namespace engine2d::ui

namespace engine2d::extension
{

// The reader of one widget class: Base reads what the class shares with its base classes, then
// the class's own table and code read its keys. A widget of another class gets only what Base
// reads. Each class's .cpp defines the two passes, and kTable where the legacy reader reuses the
// table.
template <typename WidgetType, typename Base = WidgetReader> class WidgetKindReader : public Base
{
public:
    static WidgetKindReader* instance()
    {
        return sharedReader<WidgetKindReader>();
    }

    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The class's table walked over JSON options with the dialect's defaults; the steps whose
    // order matters stay with each reader's code.
    static void applyTableRows(WidgetType& widget, const rapidjson::Value& options,
                               JsonDialect dialect)
    {
        applyJsonRows(widget, options, kTable.first, kTable.last, dialect);
    }

protected:
    WidgetKindReader() = default;

    // The class's table, for the classes whose table the legacy reader reuses; defined in the
    // class's .cpp.
    static const PropertyTable<WidgetType> kTable;
};

// A button: its state images, Scale9 insets and size, and its title.
using ButtonReader = WidgetKindReader<engine2d::ui::Button>;
// A check box: its five state images.
using CheckBoxReader = WidgetKindReader<engine2d::ui::CheckBox>;
// An image view: its image and Scale9 size and insets.
using ImageViewReader = WidgetKindReader<engine2d::ui::ImageView>;
// A system-font label: text, font, text area and alignments.
using LabelReader = WidgetKindReader<engine2d::ui::Label>;
// A character-map label: its text, map image, item size and start character.
using LabelAtlasReader = WidgetKindReader<engine2d::ui::LabelAtlas>;
// A bitmap-font label: its font file and text.
using LabelBMFontReader = WidgetKindReader<engine2d::ui::LabelBMFont>;
// A layout: size, clipping, background colours and image, and layout type.
using LayoutReader = WidgetKindReader<engine2d::ui::Layout>;
// A scroll view: the layout's options, then inner size, direction and bounce.
using ScrollViewReader = WidgetKindReader<engine2d::ui::ScrollView, LayoutReader>;
// A list view: the scroll view's options, then direction, gravity and item margin.
using ListViewReader = WidgetKindReader<engine2d::ui::ListView, ScrollViewReader>;
// A loading bar: its image, Scale9 insets, direction and percent.
using LoadingBarReader = WidgetKindReader<engine2d::ui::LoadingBar>;
// A slider: bar, ball and progress images, percent and Scale9 length.
using SliderReader = WidgetKindReader<engine2d::ui::Slider>;
// A text field: place-holder, text, font, touch size, length and password limits.
using TextFieldReader = WidgetKindReader<engine2d::ui::TextField>;

// The tables the legacy reader reuses, defined in each class's .cpp.
template <> const PropertyTable<engine2d::ui::Button> ButtonReader::kTable;
template <> const PropertyTable<engine2d::ui::ImageView> ImageViewReader::kTable;
template <> const PropertyTable<engine2d::ui::Label> LabelReader::kTable;
template <> const PropertyTable<engine2d::ui::LabelBMFont> LabelBMFontReader::kTable;
template <> const PropertyTable<engine2d::ui::ScrollView> ScrollViewReader::kTable;
template <> const PropertyTable<engine2d::ui::TextField> TextFieldReader::kTable;

// Each class's passes, defined in its .cpp.
template <>
void ButtonReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options);
template <>
void ButtonReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options);

template <>
void CheckBoxReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                      const rapidjson::Value& options);
template <>
void CheckBoxReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options);

template <>
void ImageViewReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options);
template <>
void ImageViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                         const CSBNode& options);

template <>
void LabelReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options);
template <>
void LabelReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                     const CSBNode& options);

template <>
void LabelAtlasReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options);
template <>
void LabelAtlasReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options);

template <>
void LabelBMFontReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                         const rapidjson::Value& options);
template <>
void LabelBMFontReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                           const CSBNode& options);

template <>
void LayoutReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options);
template <>
void LayoutReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options);

template <>
void ScrollViewReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options);
template <>
void ScrollViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options);

template <>
void ListViewReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                      const rapidjson::Value& options);
template <>
void ListViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options);

template <>
void LoadingBarReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                        const rapidjson::Value& options);
template <>
void LoadingBarReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                          const CSBNode& options);

template <>
void SliderReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options);
template <>
void SliderReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options);

template <>
void TextFieldReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options);
template <>
void TextFieldReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                         const CSBNode& options);

// A page view reads exactly a layout's options; it is a class of its own for its name in the
// object factory.
class PageViewReader : public LayoutReader
{
public:
    static PageViewReader* instance()
    {
        return sharedReader<PageViewReader>();
    }

protected:
    PageViewReader() = default;
};

} // namespace engine2d::extension
