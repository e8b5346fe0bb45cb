#pragma once

namespace engine2d::extension
{

// Registers every widget reader with the object factory under its class name: "WidgetReader",
// "ButtonReader", "CheckBoxReader", "ImageViewReader", "LabelReader", "LabelAtlasReader",
// "LabelBMFontReader", "LayoutReader", "PageViewReader", "ScrollViewReader", "ListViewReader",
// "SliderReader", "LoadingBarReader", "TextFieldReader". Each name gives the reader's single
// instance. Called at start-up; calling it again changes nothing. Main thread only.
void registerWidgetReaders();

} // namespace engine2d::extension
