#include "extension/ui/widget_factories.h"

#include "extension/ui/ObjectFactory.h"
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

namespace engine2d::ui
{

namespace
{

template <typename T> void registerWidget(const char* className)
{
    extension::ObjectFactory::getInstance()->registerType(
        className, []() -> SGObject* { return T::create(); });
}

} // namespace

void registerWidgetFactories()
{
    registerWidget<Layout>("Layout");
    registerWidget<ImageView>("ImageView");
    registerWidget<Label>("Label");
    registerWidget<LabelAtlas>("LabelAtlas");
    registerWidget<LabelBMFont>("LabelBMFont");
    registerWidget<LoadingBar>("LoadingBar");
    registerWidget<TextField>("TextField");
    registerWidget<ScrollView>("ScrollView");
    registerWidget<ListView>("ListView");
    registerWidget<PageView>("PageView");
    registerWidget<Button>("Button");
    registerWidget<CheckBox>("CheckBox");
    registerWidget<Slider>("Slider");
}

} // namespace engine2d::ui
