#pragma once

namespace engine2d::ui
{

// Registers every widget class the editor readers create by name with the editor files' object
// factory:
// "Layout", "ImageView", "Label", "LabelAtlas", "LabelBMFont", "LoadingBar", "TextField",
// "ScrollView", "ListView", "PageView", "Button", "CheckBox", "Slider". Called once at
// start-up; calling it again changes nothing.
void registerWidgetFactories();

} // namespace engine2d::ui
