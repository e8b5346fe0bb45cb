/*
 * Checks the node that lets engine actions drive a GUI widget. Actions or direct setters change
 * the node, and the tests read the result back from the widget: its local matrix for scale and
 * rotation, and its position, colour and visibility for the rest. The widget borrows the node's
 * matrix while the node lives and must keep a copy of its own afterwards.
 */
#include "gui/action/ActionNode.h"

#include "core/actions/SGFadeTo.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGScaleTo.h"
#include "gui/action/ResetAction.h"
#include "gui/graphic/render/matrix.h"
#include "gui/manager/ui_settings.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

namespace
{

using ActionNodeTest = gui_test::WidgetTest;

// Runs an interval action on the node to its end in steps of a quarter of its duration.
void runToEnd(engine2d::SGFiniteTimeAction* action, engine2d::SGNode* target)
{
    action->startWithTarget(target);
    // Four quarters cover the duration; the fifth step is a reserve in case the action is not yet
    // done by then, and isDone ends the loop as soon as it is.
    for (int i = 0; i < 5 && !action->isDone(); ++i)
    {
        action->step(action->getDuration() / 4.0f);
    }
}

TEST_F(ActionNodeTest, ScaleAndRotationTurnAboutTheWidgetsCentre)
{
    gui::Widget* widget = make("w", 0, 0, 100, 100);
    node->addWidget(widget);
    gui::ActionNode* actionNode = gui::ActionNode::create(widget);
    EXPECT_EQ(widget->getLocalMatrix(), nullptr); // untouched until a scale or rotation
    runToEnd(engine2d::SGScaleTo::create(0.5f, 2.0f), actionNode);
    const float* matrix = widget->getLocalMatrix();
    // The same pointer, not just equal values: the widget refers to the matrix inside the node, so
    // later changes to the node reach it without another call.
    ASSERT_EQ(matrix, actionNode->getCombinedMatrix());
    EXPECT_FLOAT_EQ(matrix[0], 2.0f);
    // Scaling about the centre moves the origin by centre - scale * centre, here 50 - 2 * 50 = -50
    // on both axes.
    EXPECT_FLOAT_EQ(matrix[12], -50.0f);
    EXPECT_FLOAT_EQ(matrix[13], -50.0f);
    float x = 0.0f;
    float y = 0.0f;
    gui::matrixTransformPoint(matrix, 50.0f, 50.0f, 1.0f, x, y);
    EXPECT_FLOAT_EQ(x, 50.0f); // the centre stays

    // Takes back the scale of 2 left by the action, so the points below show the rotation alone:
    // the middle of the right edge (100, 50) moves to the middle of the top edge (50, 0).
    actionNode->setScale(1.0f);
    actionNode->setRotation(90.0f);
    gui::matrixTransformPoint(widget->getLocalMatrix(), 50.0f, 50.0f, 1.0f, x, y);
    EXPECT_NEAR(x, 50.0f, 1e-3f);
    gui::matrixTransformPoint(widget->getLocalMatrix(), 100.0f, 50.0f, 1.0f, x, y);
    EXPECT_NEAR(x, 50.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);
    node->tick(0.0f);
    EXPECT_NE(widget->getWorldMatrix(), nullptr);

    // A reset takes the matrix away; a later change sets it again.
    gui::ResetAction::create(widget)->update(1.0f);
    EXPECT_EQ(widget->getLocalMatrix(), nullptr);
    // A reset without a widget must do nothing rather than crash.
    gui::ResetAction::create(nullptr)->update(1.0f);
    actionNode->setScaleX(3.0f);
    EXPECT_EQ(widget->getLocalMatrix(), actionNode->getCombinedMatrix());
}

TEST_F(ActionNodeTest, PositionsColoursAndVisibilityReachTheWidget)
{
    gui::setScaleFactor(2.0f);
    gui::Widget* widget = make("w", 20, 40, 10, 10); // design (10, 20)
    gui::ActionNode* actionNode = gui::ActionNode::create(widget);
    EXPECT_EQ(actionNode->getPosition().x, 10.0f);
    runToEnd(engine2d::SGMoveTo::create(1.0f, engine2d::SGPoint(30.0f, 20.0f)), actionNode);
    // With true the position is in design units, with false it is multiplied by the scale factor
    // of 2, so the same place reads as 30 and as 60.
    EXPECT_EQ(widget->getPosition(true).x, 30.0f);
    EXPECT_EQ(widget->getPosition(false).x, 60.0f);
    actionNode->setPositionY(5.0f);
    EXPECT_EQ(widget->getPosition(true).y, 5.0f);
    EXPECT_EQ(widget->getPosition(true).x, 30.0f);

    widget->setColor({10, 20, 30, 40});
    EXPECT_EQ(actionNode->getColor().g, 20);
    EXPECT_EQ(actionNode->getOpacity(), 40);
    // Opacity replaces the alpha alone and leaves red at 10.
    actionNode->setOpacity(100);
    EXPECT_EQ(widget->getColor().a, 100);
    EXPECT_EQ(widget->getColor().r, 10);
    // A colour of three components sets alpha back to 255, so the opacity of 100 set above is
    // lost. Set the colour first when both are wanted.
    actionNode->setColor({1, 2, 3});
    EXPECT_EQ(widget->getColor().a, 255);
    runToEnd(engine2d::SGFadeTo::create(1.0f, 0), actionNode);
    EXPECT_EQ(widget->getColor().a, 0);

    actionNode->setVisible(false);
    EXPECT_FALSE(widget->getVisible());
    EXPECT_FALSE(actionNode->isVisible());
    EXPECT_EQ(gui::ActionNode::create(nullptr), nullptr);
}

TEST_F(ActionNodeTest, TheWidgetKeepsItsMatrixWhenTheNodeGoes)
{
    gui::Widget* widget = make("w", 0, 0, 100, 100);
    node->addWidget(widget);
    auto* actionNode = new gui::ActionNode(widget);
    actionNode->setScale(2.0f);
    // Drops the reference that came from new, so the node and the matrix inside it are gone before
    // the widget is read.
    actionNode->release();
    const float* matrix = widget->getLocalMatrix();
    ASSERT_NE(matrix, nullptr);
    EXPECT_FLOAT_EQ(matrix[0], 2.0f);
    EXPECT_FLOAT_EQ(matrix[12], -50.0f);
    node->tick(0.0f); // refreshes from the copy
    EXPECT_FLOAT_EQ(widget->getWorldMatrix()[0], 2.0f);
}

} // namespace
