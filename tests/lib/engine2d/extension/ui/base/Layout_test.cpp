/*
 * Tests the layout container: how it places children, looks up widgets, builds its background and
 * stencil nodes, and answers hit tests. Placement reads the layout parameter attached to each
 * child, so the tests add a child first and then adjust its parameter. It runs either directly
 * through doLayout or during a draw once requested. Heights count upward from the bottom, so a top
 * margin lowers a widget. Background settings are stored by the layout and handed to whichever
 * layer its colour type calls for.
 */
#include "extension/ui/base/Layout.h"

#include "core/draw_nodes/SGDrawNode.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/color_layers/SGLayerGradient.h"
#include "core/director/SGDirector.h"
#include "extension/ui/base/UIHelper.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

using LayoutTest = WidgetSceneTest;

// Turning off content adaptation makes the widget keep the size given here, instead of taking one
// from its content.
Widget* sizedWidget(float width, float height, const char* name = "")
{
    Widget* widget = Widget::create();
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(SGSize(width, height));
    widget->setName(name);
    return widget;
}

Layout* layoutOf(LayoutType type, float width, float height)
{
    Layout* layout = Layout::create();
    layout->setSize(SGSize(width, height));
    layout->setLayoutType(type);
    return layout;
}

// The child must already be in a linear layout: the result is used without a null check, and the
// cast relies on the parameter being of the kind asked for.
LinearLayoutParameter* linearOf(Widget* widget)
{
    return static_cast<LinearLayoutParameter*>(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
}

// As with the linear kind, call this only after the child has been added to a relative layout.
RelativeLayoutParameter* relativeOf(Widget* widget)
{
    return static_cast<RelativeLayoutParameter*>(
        widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

TEST_F(LayoutTest, LinearPlacementFollowsSizesMarginsAndGravity)
{
    // One row gives the layout type, the gravity of all three children, the margin of the second
    // one, and the expected centre of each child.
    struct Case
    {
        const char* name;
        LayoutType type;
        LinearGravity gravity;
        Margin secondMargin;
        SGPoint expected[3];
    };
    // Children 40 × 50, 20 × 50 and 30 × 50 with anchor (0.5, 0.5) in a layout of 100 × 300.
    const Case cases[] = {
        {"vertical",
         LAYOUT_LINEAR_VERTICAL,
         LINEAR_GRAVITY_NONE,
         Margin(),
         {{20, 275}, {10, 225}, {15, 175}}},
        {"vertical, top margin 10",
         LAYOUT_LINEAR_VERTICAL,
         LINEAR_GRAVITY_NONE,
         Margin(0, 10, 0, 0),
         {{20, 275}, {10, 215}, {15, 165}}},
        {"vertical, centred",
         LAYOUT_LINEAR_VERTICAL,
         LINEAR_GRAVITY_CENTER_HORIZONTAL,
         Margin(),
         {{50, 275}, {50, 225}, {50, 175}}},
        {"vertical, right",
         LAYOUT_LINEAR_VERTICAL,
         LINEAR_GRAVITY_RIGHT,
         Margin(2, 0, 0, 0),
         {{80, 275}, {92, 225}, {85, 175}}},
        {"horizontal, centred vertically",
         LAYOUT_LINEAR_HORIZONTAL,
         LINEAR_GRAVITY_CENTER_VERTICAL,
         Margin(5, 0, 5, 0),
         {{20, 150}, {55, 150}, {85, 150}}},
        {"horizontal, bottom",
         LAYOUT_LINEAR_HORIZONTAL,
         LINEAR_GRAVITY_BOTTOM,
         Margin(),
         {{20, 25}, {50, 25}, {75, 25}}},
    };
    // Vertically, the first child's centre is half its height below the top, 300 - 25 = 275, and a
    // top margin of 10 on the second lowers both it and the third by 10. Aligned right, the second
    // child sits at 100 - 10 = 90, and its left margin of 2 still pushes it to 92. Horizontally,
    // margins of 5 on both sides put the second child at 45 to 65, centre 55, and the third at 70
    // to 100, centre 85.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Layout* layout = layoutOf(c.type, 100, 300);
        Widget* children[] = {sizedWidget(40, 50), sizedWidget(20, 50), sizedWidget(30, 50)};
        for (Widget* child : children)
        {
            layout->addChild(child);
            linearOf(child)->setGravity(c.gravity);
        }
        // Only the middle child gets a margin, so its effect on the child after it shows as well.
        linearOf(children[1])->setMargin(c.secondMargin);
        layout->doLayout();
        for (int i = 0; i < 3; ++i)
        {
            // The comparison allows for rounding, and the actual position is printed on failure.
            EXPECT_TRUE(children[i]->getPosition().fuzzyEquals(c.expected[i], 1e-3f))
                << i << ": " << children[i]->getPosition().x << ", "
                << children[i]->getPosition().y;
        }
    }
}

TEST_F(LayoutTest, RelativePlacementWaitsForItsSiblingAndEndsOnCycles)
{
    Layout* layout = layoutOf(LAYOUT_RELATIVE, 200, 100);
    Widget* below = sizedWidget(20, 10, "below");
    Widget* anchor = sizedWidget(40, 20, "anchor");
    Widget* orphan = sizedWidget(10, 10, "orphan");
    Widget* loopA = sizedWidget(10, 10, "loopA");
    Widget* loopB = sizedWidget(10, 10, "loopB");
    // The order matters: the widget placed below the anchor is added before it, so its place
    // cannot be worked out on the first look.
    for (Widget* child : {below, anchor, orphan, loopA, loopB})
    {
        layout->addChild(child);
    }
    // Siblings are found by the relative name in the layout parameter, which is separate from the
    // name of the widget itself.
    relativeOf(anchor)->setRelativeName("anchor");
    relativeOf(anchor)->setAlign(RELATIVE_CENTER_IN_PARENT);
    // Placed against a sibling that comes later in the list.
    relativeOf(below)->setAlign(RELATIVE_LOCATION_BELOW_CENTER);
    relativeOf(below)->setRelativeToWidgetName("anchor");
    relativeOf(below)->setMargin(Margin(0, 5, 0, 0));
    // Named after no sibling: (0, 0) plus the margin.
    relativeOf(orphan)->setAlign(RELATIVE_LOCATION_RIGHT_OF_TOPALIGN);
    relativeOf(orphan)->setRelativeToWidgetName("nobody");
    relativeOf(orphan)->setMargin(Margin(3, 4, 0, 0));
    // Two widgets placed against each other can never be placed.
    relativeOf(loopA)->setRelativeName("a");
    relativeOf(loopA)->setRelativeToWidgetName("b");
    relativeOf(loopA)->setAlign(RELATIVE_LOCATION_ABOVE_CENTER);
    relativeOf(loopB)->setRelativeName("b");
    relativeOf(loopB)->setRelativeToWidgetName("a");
    relativeOf(loopB)->setAlign(RELATIVE_LOCATION_ABOVE_CENTER);
    // A marker position that placement would overwrite; finding it unchanged shows that the widget
    // was left out.
    loopA->setPosition(SGPoint(1, 2));

    // Has to return even though the two looping widgets wait for each other.
    layout->doLayout();
    // The centre of a 200 × 100 layout; with a height of 20 the anchor's lower edge is at 40.
    EXPECT_TRUE(anchor->getPosition().equals(SGPoint(100, 50)));
    // Below the anchor's bottom (40), centred on it, 5 lower for the top margin.
    EXPECT_TRUE(below->getPosition().equals(SGPoint(100, 40 - 5 - 5)));
    // The left margin moves it right by 3, and the top margin moves it down by 4, below the
    // layout's origin.
    EXPECT_TRUE(orphan->getPosition().equals(SGPoint(3, -4)));
    EXPECT_TRUE(loopA->getPosition().equals(SGPoint(1, 2)));
}

TEST_F(LayoutTest, PlacementRunsAtTheNextDrawOnlyWhenRequested)
{
    Layout* layout = layoutOf(LAYOUT_RELATIVE, 100, 100);
    Widget* child = sizedWidget(10, 10);
    layout->addChild(child);
    group->addWidget(layout);
    drawFrame();
    // The first draw places the child without an explicit request. By default it goes to the top
    // left corner, half its size of 10 away from each edge.
    EXPECT_TRUE(child->getPosition().equals(SGPoint(5, 95)));
    relativeOf(child)->setAlign(RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM);
    drawFrame();
    // Changing the parameter alone requests nothing, so the child stays where it was.
    EXPECT_TRUE(child->getPosition().equals(SGPoint(5, 95)));
    // The request only marks the layout; the child moves during the draw that follows.
    layout->requestDoLayout();
    drawFrame();
    EXPECT_TRUE(child->getPosition().equals(SGPoint(95, 5)));
}

TEST_F(LayoutTest, LookupsSearchPreOrderAndRelativeNamesOnlyAmongChildren)
{
    Layout* root = layoutOf(LAYOUT_RELATIVE, 10, 10);
    Layout* middle = layoutOf(LAYOUT_RELATIVE, 10, 10);
    Widget* deep = sizedWidget(1, 1, "deep");
    deep->setTag(5);
    deep->setActionTag(9);
    // Must come before the relative name is set, because the child gets its relative parameter
    // from the layout it is added to.
    middle->addChild(deep);
    relativeOf(deep)->setRelativeName("deep");
    root->addChild(middle);
    // Gives the middle layout the same tag as the widget inside it, so the search order decides
    // which of them is found.
    middle->setTag(5);
    // The parent is visited before its children, so the middle layout wins.
    EXPECT_EQ(UIHelper::seekWidgetByTag(root, 5), middle);
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "deep"), deep);
    EXPECT_EQ(UIHelper::seekActionWidgetByActionTag(root, 9), deep);
    // The widget is a grandchild of the root, and relative names are compared only among direct
    // children; asked of its own parent, the same name is found.
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(root, "deep"), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(middle, "deep"), deep);
    // A null root is accepted and finds nothing.
    EXPECT_EQ(UIHelper::seekWidgetByTag(nullptr, 5), nullptr);
    // A name never set is "default": the group's root widget is found first.
    EXPECT_EQ(group->getWidgetByName("default"), group->getRootWidget());
}

TEST_F(LayoutTest, BackgroundLayersFollowTheirTypeAndKeepStoredValues)
{
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 60, 40);
    layout->setBackGroundColorOpacity(100); // kept for the next layer
    // The two colours are the start and end of a gradient and are kept while the solid type is
    // shown.
    layout->setBackGroundColor(sgColor3B{1, 2, 3}, sgColor3B{4, 5, 6});
    layout->setBackGroundColorVector(SGPoint(1, 0));
    layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    ASSERT_NE(layout->getBackGroundColorLayer(), nullptr);
    // The layer did not exist when the opacity was set, so the value must have been stored and
    // passed on at creation.
    EXPECT_EQ(layout->getBackGroundColorLayer()->getOpacity(), 100);
    layout->setBackGroundColorType(LAYOUT_COLOR_GRADIENT);
    // Only the layer for the current type exists; changing the type removes the previous one, and
    // pointers to it must not be kept.
    EXPECT_EQ(layout->getBackGroundColorLayer(), nullptr);
    SGLayerGradient* gradient = layout->getBackGroundGradientLayer();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getStartColor().g, 2);
    EXPECT_EQ(gradient->getEndColor().b, 6);
    EXPECT_TRUE(gradient->getVector().equals(SGPoint(1, 0)));
    EXPECT_EQ(gradient->getOpacity(), 100);
    layout->setSize(SGSize(80, 30));
    // An existing layer follows later size changes.
    EXPECT_TRUE(gradient->getContentSize().equals(SGSize(80, 30)));
}

TEST_F(LayoutTest, BackgroundColourLayersNeedNoDirector)
{
    // Ending takes effect on the next tick, so that tick has to run before the director is gone.
    director->end();
    director->frameTick();
    ASSERT_EQ(SGDirector::currentDirector(), nullptr);
    // With no director to ask for a window size, the layers must take their size from the layout.
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 60, 40);
    layout->setBackGroundColor(sgColor3B{7, 8, 9});
    layout->setBackGroundColorOpacity(90);
    layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    SGLayerColor* colour = layout->getBackGroundColorLayer();
    ASSERT_NE(colour, nullptr);
    EXPECT_TRUE(colour->getContentSize().equals(SGSize(60, 40)));
    EXPECT_EQ(colour->getColor().g, 8);
    EXPECT_EQ(colour->getOpacity(), 90);
    // The gradient layer is also created here without a director, since the type is changed after
    // it ended.
    layout->setBackGroundColorType(LAYOUT_COLOR_GRADIENT);
    ASSERT_NE(layout->getBackGroundGradientLayer(), nullptr);
    EXPECT_TRUE(layout->getBackGroundGradientLayer()->getContentSize().equals(SGSize(60, 40)));
}

TEST_F(LayoutTest, BackgroundImagePlainKeepsItsSizeNineSliceTakesTheLayouts)
{
    const std::string file = imageFile("back.png", 12, 12);
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 60, 40);
    layout->setBackGroundImage(file.c_str());
    SGNode* image = layout->getBackGroundImage();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(SGSize(12, 12)));
    layout->setSize(SGSize(100, 80));
    // The image is centred anew in the resized layout, at half of 100 × 80, while its own size
    // stays 12 × 12.
    EXPECT_TRUE(image->getPosition().equals(SGPoint(50, 40)));
    EXPECT_TRUE(image->getContentSize().equals(SGSize(12, 12)));
    layout->setBackGroundImageScale9Enabled(true);
    // The node is fetched again after the switch, and the earlier pointer is no longer used.
    EXPECT_TRUE(layout->getBackGroundImage()->getContentSize().equals(SGSize(100, 80)));
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(SGSize(12, 12)))
        << "the texture size is the image's, not the stretched one";
    layout->removeBackGroundImage();
    EXPECT_EQ(layout->getBackGroundImage(), nullptr);
    // Removing when there is no image left must do nothing.
    layout->removeBackGroundImage();
}

TEST_F(LayoutTest, StencilNodeExistsExactlyWhileStencilClippingIsOn)
{
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 30, 20);
    EXPECT_EQ(layout->getClippingStencil(), nullptr);
    layout->setClippingEnabled(true);
    // Stencil is the method used when no type has been chosen.
    ASSERT_NE(layout->getClippingStencil(), nullptr);
    layout->setClippingType(LAYOUT_CLIPPING_SCISSOR);
    // Scissor clipping needs no stencil node, so the change drops it, and changing back creates
    // one again.
    EXPECT_EQ(layout->getClippingStencil(), nullptr);
    layout->setClippingType(LAYOUT_CLIPPING_STENCIL);
    ASSERT_NE(layout->getClippingStencil(), nullptr);
    // Changing the method leaves clipping itself switched on.
    EXPECT_TRUE(layout->isClippingEnabled());
}

TEST_F(LayoutTest, HitTestCoversTheSizeWhateverTheAnchor)
{
    Layout* layout = layoutOf(LAYOUT_ABSOLUTE, 40, 20);
    layout->setAnchorPoint(SGPoint(0.5f, 0.5f));
    layout->setPosition(SGPoint(50, 50));
    group->addWidget(layout);
    // Node space (0, 0) … (40, 20) lies at world (30, 40) … (70, 60).
    EXPECT_TRUE(layout->hitTest(SGPoint(30, 40)));
    EXPECT_TRUE(layout->hitTest(SGPoint(70, 60)));
    EXPECT_FALSE(layout->hitTest(SGPoint(71, 60)));
}

} // namespace
