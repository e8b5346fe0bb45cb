/*
 * Checks that registering the widget factories lets the shared object factory create each listed
 * widget by class name, and that registering twice is harmless.
 */
#include "extension/ui/widget_factories.h"

#include "extension/editor_format/ObjectFactory.h"
#include "extension/ui/base/Widget.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

using WidgetFactoryTest = WidgetSceneTest;

TEST_F(WidgetFactoryTest, EveryRegisteredNameCreatesItsWidget)
{
    // The factory is shared state, so it is purged first; names registered earlier would otherwise
    // make the null check for Button fail.
    extension::ObjectFactory::purgeFactory();
    extension::ObjectFactory* factory = extension::ObjectFactory::sharedFactory();
    EXPECT_EQ(factory->createByClassName("Button"), nullptr);
    ui::registerWidgetFactories();
    ui::registerWidgetFactories(); // a second call changes nothing
    const char* names[] = {"Layout",     "ImageView", "Label",      "LabelAtlas", "LabelBMFont",
                           "LoadingBar", "TextField", "ScrollView", "ListView",   "PageView",
                           "Button",     "CheckBox",  "Slider"};
    for (const char* name : names)
    {
        auto* widget = dynamic_cast<ui::Widget*>(factory->createByClassName(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_STREQ(widget->getDescription(), name);
    }
    // RichText is not among the registered names, so asking for it gives null.
    EXPECT_EQ(factory->createByClassName("RichText"), nullptr);
    extension::ObjectFactory::purgeFactory();
}

} // namespace
