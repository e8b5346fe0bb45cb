/*
 * Checks how widgets keep children, sort them, turn percentages into sizes and positions, run
 * their look hooks, switch on and off, and clone. Where a test needs running widgets or drawn
 * pixels, it hands the root to the fixture's group; the other tests use detached widgets. A parent
 * of known size makes every expected number easy to work out by hand. Clones are compared with
 * their source and then tested for independence by changing the source.
 */
#include "extension/ui/base/Widget.h"

#include "core/base/SGArray.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/widgets/ImageView.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

using WidgetTest = WidgetSceneTest;

// Gives percentage tests a fixed base, so that 0.5 of a 200 wide parent must come out as 100.
Layout* sizedLayout(float width, float height)
{
    Layout* layout = Layout::create();
    layout->setSize(SGSize(width, height));
    return layout;
}

TEST_F(WidgetTest, WidgetChildrenListsHoldWidgetsOnly)
{
    ImageView* image = ImageView::create();
    SGNode* attached = SGNode::create();
    Widget* child = Widget::create();
    image->addNode(attached);
    image->addChild(child);
    // A plain node is refused, not listed.
    image->addChild(SGNode::create());
    // The widget's own count and the node list are separate: one widget child here, one plain node
    // there. The SGNode count takes in both, plus the internal renderer.
    EXPECT_EQ(image->getChildrenCount(), 1u);
    EXPECT_EQ(image->getNodes()->count(), 1u);
    EXPECT_EQ(image->SGNode::getChildrenCount(), 3u); // renderer, attached node, child

    // Only the widget child goes. The total falls from 3 to 2, so the renderer and the attached
    // node must survive.
    image->removeAllChildren();
    EXPECT_EQ(image->getChildrenCount(), 0u);
    EXPECT_EQ(image->SGNode::getChildrenCount(), 2u);
    EXPECT_EQ(attached->getParent(), image);
}

TEST_F(WidgetTest, SortingIsByZOrderThenArrival)
{
    Widget* parent = Widget::create();
    Widget* first = Widget::create();
    Widget* second = Widget::create();
    Widget* third = Widget::create();
    // The first arrival gets the highest z order, so the two sort keys disagree. The second and
    // third tie at 0 and must keep their order of arrival, which gives second, third, first.
    parent->addChild(first, 1);
    parent->addChild(second, 0);
    parent->addChild(third, 0);
    parent->sortAllChildren();
    const std::vector<Widget*> order = parent->getWidgetChildren();
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], second);
    EXPECT_EQ(order[1], third);
    EXPECT_EQ(order[2], first);
}

TEST_F(WidgetTest, PercentagesBecomeConcreteOnEntering)
{
    Layout* parent = sizedLayout(200, 200);
    Widget* absolute = Widget::create();
    absolute->ignoreContentAdaptWithSize(false);
    absolute->setSize(SGSize(100, 50));
    EXPECT_TRUE(absolute->getSizePercent().equals(SGPoint())); // not running yet
    Widget* percent = Widget::create();
    percent->ignoreContentAdaptWithSize(false);
    percent->setSizeType(SIZE_PERCENT);
    percent->setSizePercent(SGPoint(0.5f, 0.25f));
    percent->setPositionType(POSITION_PERCENT);
    percent->setPositionPercent(SGPoint(0.5f, 0.5f));
    parent->addChild(absolute);
    parent->addChild(percent);
    // Entering the running scene resolves both directions. The absolute child's 100 × 50 in 200 ×
    // 200 becomes (0.5, 0.25), and the other child's percentages become a size of 100 × 50 and a
    // position of (100, 100).
    group->addWidget(parent);

    EXPECT_TRUE(absolute->getSizePercent().equals(SGPoint(0.5f, 0.25f)));
    EXPECT_TRUE(percent->getSize().equals(SGSize(100, 50)));
    EXPECT_TRUE(percent->getPosition().equals(SGPoint(100, 100)));

    // The parent's later size changes reach percent children.
    parent->setSize(SGSize(300, 100));
    // The percentages stay the source of the size: 0.5 × 300 = 150 and 0.25 × 100 = 25.
    EXPECT_TRUE(percent->getSize().equals(SGSize(150, 25)));
}

TEST_F(WidgetTest, ZeroParentSizeGivesZeroPercentages)
{
    // A parent without size would mean dividing by zero when a percentage is derived. The rule is
    // that such percentages read as zero, never as infinity or NaN.
    Layout* parent = sizedLayout(0, 0);
    Widget* child = Widget::create();
    parent->addChild(child);
    group->addWidget(parent);
    child->setPositionPercent(SGPoint(0.5f, 0.5f));
    EXPECT_TRUE(child->getPosition().equals(SGPoint()));
    // The 0.5 set above does not survive: under a zero-sized parent the stored percentage reads
    // back as zero, like the position.
    EXPECT_TRUE(child->getPositionPercent().equals(SGPoint()));
    child->ignoreContentAdaptWithSize(false);
    child->setSize(SGSize(10, 10));
    EXPECT_TRUE(child->getSizePercent().equals(SGPoint()));
}

TEST_F(WidgetTest, BrightAndFocusRunTheLookHooks)
{
    // Adds one letter for each hook call, so that a single string comparison checks both the order
    // and the number of look changes.
    struct Looks : Widget
    {
        std::string shown;
        void showNormalState() override
        {
            shown += "N";
        }
        void showPressedState() override
        {
            shown += "P";
        }
        void showDisabledState() override
        {
            shown += "D";
        }
    };
    // Widget::create() would return a plain Widget without the overrides, so the two-phase
    // construction is done by hand, with autorelease() taking over the reference from new.
    auto* widget = new Looks();
    widget->init();
    widget->autorelease();
    // Drops any letters recorded during init(), so that only the calls below count.
    widget->shown.clear();
    // Starts from no style at all. This call adds no letter itself; the six calls after it give
    // one each: focus P, unfocus N, not bright D, then D twice for focus changes while not bright,
    // and bright again N.
    widget->setBrightStyle(BRIGHT_NONE);
    widget->setFocused(true);
    widget->setFocused(false);
    widget->setBright(false);
    widget->setFocused(true);
    widget->setFocused(false);
    widget->setBright(true);
    EXPECT_EQ(widget->shown, "PNDDDN");
}

TEST_F(WidgetTest, DisabledSubtreesAreNotDrawnAndReenableTogether)
{
    Layout* parent = sizedLayout(128, 128);
    parent->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    parent->setBackGroundColor(sgColor3B{255, 0, 0});
    Widget* child = Widget::create();
    parent->addChild(child);
    group->addWidget(parent);
    // The child is disabled on its own before its parent, yet enabling the parent alone must
    // enable it again.
    child->setEnabled(false);
    parent->setEnabled(false);
    drawFrame();
    // The red layout covers the whole 128 × 128 square, so a black centre pixel means it was not
    // drawn at all.
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{0, 0, 0, 255}));
    parent->setEnabled(true);
    EXPECT_TRUE(child->isEnabled());
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{255, 0, 0, 255}));
}

TEST_F(WidgetTest, ClonesCopyPropertiesAndOwnTheirLayoutParameters)
{
    Layout* model = sizedLayout(50, 40);
    model->setName("panel");
    model->setTag(7);
    model->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    Widget* child = Widget::create();
    child->setName("inner");
    model->addChild(child);
    auto* parameter =
        static_cast<LinearLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    parameter->setMargin(Margin(1, 2, 3, 4));
    parameter->setGravity(LINEAR_GRAVITY_RIGHT);
    model->addTouchEventListener(model, nullptr);

    // The dynamic cast also checks that cloning through the base class keeps the concrete type.
    auto* copy = dynamic_cast<Layout*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getName(), "panel");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_TRUE(copy->getSize().equals(SGSize(50, 40)));
    EXPECT_EQ(copy->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    Widget* copiedChild = copy->getChildByName("inner");
    ASSERT_NE(copiedChild, nullptr);
    auto* copiedParameter = static_cast<LinearLayoutParameter*>(
        copiedChild->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    // Equal values are not enough: a shared parameter object would pass the value checks too, so
    // the pointers must differ.
    ASSERT_NE(copiedParameter, parameter);
    EXPECT_EQ(copiedParameter->getGravity(), LINEAR_GRAVITY_RIGHT);
    EXPECT_FLOAT_EQ(copiedParameter->getMargin().bottom, 4);
    // Changing the source after cloning must leave the copy's gravity at RIGHT.
    parameter->setGravity(LINEAR_GRAVITY_LEFT);
    EXPECT_EQ(copiedParameter->getGravity(), LINEAR_GRAVITY_RIGHT);
}

TEST_F(WidgetTest, RelativeParameterClonesSkipThePlacedFlag)
{
    RelativeLayoutParameter* parameter = RelativeLayoutParameter::create();
    parameter->setAlign(RELATIVE_LOCATION_BELOW_CENTER);
    parameter->setRelativeName("a");
    parameter->setRelativeToWidgetName("b");
    parameter->setPlaced(true);
    auto* copy = static_cast<RelativeLayoutParameter*>(parameter->clone());
    EXPECT_EQ(copy->getLayoutType(), LAYOUT_PARAMETER_RELATIVE);
    EXPECT_EQ(copy->getAlign(), RELATIVE_LOCATION_BELOW_CENTER);
    EXPECT_STREQ(copy->getRelativeName(), "a");
    EXPECT_STREQ(copy->getRelativeToWidgetName(), "b");
    // The source was marked placed, but a clone has to start unplaced although its alignment and
    // names are copied.
    EXPECT_FALSE(copy->isPlaced());
    // A margin crosses classes; the own fields do not.
    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    parameter->setMargin(Margin(5, 0, 0, 0));
    linear->copyFrom(parameter);
    EXPECT_FLOAT_EQ(linear->getMargin().left, 5);
    // A relative parameter has no gravity to hand over, so the linear one keeps its initial NONE.
    EXPECT_EQ(linear->getGravity(), LINEAR_GRAVITY_NONE);
}

} // namespace
