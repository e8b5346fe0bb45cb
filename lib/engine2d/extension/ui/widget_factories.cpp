/*
 * Gives the editor files' object factory one creator function per widget class, so that a class
 * name found in such a file can be turned into a widget. registerWidgetFactories pairs each name
 * with an instance of the createWidget template, and registerWidget hands the pair over through a
 * short-lived TInfo record.
 */
#include "extension/ui/widget_factories.h"

#include "extension/editor_format/ObjectFactory.h"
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

template <typename T> SGObject* createWidget()
{
    return T::create();
}

template <typename T> void registerWidget(const char* className)
{
    // A record registers itself as it is built; a name known already stays as it was.
    const extension::ObjectFactory::TInfo record(className, &createWidget<T>);
}

} // namespace

void registerWidgetFactories()
{
    // The string is the lookup key, written by hand and not derived from the type, so it has to
    // stay the same even if the C++ class is renamed.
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
