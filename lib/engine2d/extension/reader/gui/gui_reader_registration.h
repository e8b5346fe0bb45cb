#pragma once

namespace engine2d::extension
{

// Makes the object factory know every UI widget class ("Button", "CheckBox", "ImageView",
// "Label", "LabelAtlas", "LabelBMFont", "LoadingBar", "Slider", "TextField", "Layout",
// "ListView", "PageView", "ScrollView") and every widget reader, and lets the timeline node
// reader build its widget entries with the current UI property reader. Called at start-up, by
// the GUI reader's constructor and by tests; calling it again changes nothing. Main thread.
void registerGUIReaderClasses();

} // namespace engine2d::extension
