#include "core/draw_nodes/shape_nodes.h"

#include "core/base/SGPointArray.h"
#include "core/draw_nodes/draw_primitives.h"
#include "lib/engine2d/core/draw_nodes/drawn_scene.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

// Shapes are centred on their node; with no content size that is the node's position, put
// on a pixel centre so that one-pixel lines land on whole pixels.
template <typename Shape> Shape* place(SGNode* scene, Shape* shape)
{
    shape->setPosition(SGPoint(64.5f, 64.5f));
    shape->setLineColor(kRedF);
    scene->addChild(shape);
    return shape;
}

TEST_F(SpriteSceneTest, RectShapeOutlinedAndFilled)
{
    SGRectShape* rect = place(scene, SGRectShape::create(SGSize(40, 40)));
    drawFrame();
    EXPECT_TRUE(pixelNear(44, 64, kRed8));
    EXPECT_TRUE(pixelNear(84, 70, kRed8));
    EXPECT_TRUE(pixelNear(64, 84, kRed8));
    EXPECT_TRUE(pixelNear(64, 64, kBlack8));

    rect->setFill(true);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, kRed8));
    EXPECT_TRUE(pixelNear(40, 64, kBlack8));
}

TEST_F(SpriteSceneTest, CircleShapeOutlinedFilledAndStretched)
{
    SGCircleShape* circle = place(scene, SGCircleShape::create(20));
    drawFrame();
    EXPECT_TRUE(pixelNear(84, 64, kRed8));
    EXPECT_TRUE(pixelNear(64, 84, kRed8));
    EXPECT_TRUE(pixelNear(64, 64, kBlack8));

    circle->setFill(true);
    circle->setScaleX(2);
    EXPECT_FLOAT_EQ(circle->getScaleX(), 2.0f);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, kRed8));
    EXPECT_TRUE(pixelNear(100, 64, kRed8)); // an ellipse 80 wide
    EXPECT_TRUE(pixelNear(64, 90, kBlack8)); // and 40 high
    // The node itself is not scaled: its transform still maps 1:1.
    EXPECT_FLOAT_EQ(circle->nodeToParentTransform().a, 1.0f);
}

TEST_F(SpriteSceneTest, PointAndPolygonShapes)
{
    place(scene, SGPointShape::create());
    SGPointArray* points = SGPointArray::create(3);
    points->add(SGPoint(-40, -40));
    points->add(SGPoint(40, -40));
    points->add(SGPoint(0, 40));
    SGPolygonShape* polygon = place(scene, SGPolygonShape::create(points));
    polygon->setPosition(SGPoint(64.5f, 60.5f));
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, kRed8));   // the point
    EXPECT_TRUE(pixelNear(64, 20, kRed8));   // the bottom edge
    EXPECT_TRUE(pixelNear(64, 40, kBlack8)); // inside, not filled

    polygon->setFill(true);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 40, kRed8));
}

TEST_F(SpriteSceneTest, ShapesRestoreLineWidthAndDrawColour)
{
    SGRectShape* rect = place(scene, SGRectShape::create(SGSize(10, 10)));
    rect->setLineWidth(3);
    drawFrame();
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 1.0f);

    // A primitive drawn afterwards is white again.
    drawLine(SGPoint(0, 10.5f), SGPoint(128, 10.5f));
    EXPECT_TRUE(pixelNear(5, 10, Rgba8{255, 255, 255, 255}));
}

TEST_F(SpriteSceneTest, PolygonShapeWithoutPointsDrawsNothing)
{
    place(scene, SGPolygonShape::create(nullptr))->setFill(true);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, kBlack8));
}

} // namespace
