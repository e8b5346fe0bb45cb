/*
 * Checks how SGLabelAtlas turns the bytes of a text into quads over a grid of equal cells. A 40 ×
 * 10 texture of four coloured cells lets the tests predict texture coordinates, positions and
 * drawn pixels by hand. Labels are built from a texture, from an image name or from a plist
 * description, and input that cannot give a label is refused. The tests of scale and drawing work
 * through the fixture's shared director and scene.
 */
#include "core/image/SGImage.h"
#include "core/label_nodes/SGLabelAtlas.h"
#include "core/textures/SGTextureAtlas.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/LogLines.h"
#include "support/TempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine2d_test
{
namespace
{

using namespace engine2d;

class LabelAtlasTest : public SpriteSceneTest
{
protected:
    // 40 × 10 pixels: four cells of 10 × 10, red, green, blue and white.
    static SGTexture2D* cellTexture(bool isPremultiplied = true)
    {
        return makeTexture(
            40, 10,
            [](int x, int) {
                // Columns 0 to 39 divided by 10 give the index 0 to 3; the row plays no part.
                return (sgColor4B[]){kRed, kGreen, kBlue, kWhite}[x / 10];
            },
            isPremultiplied);
    }

    // One number serves as both cell width and height, and "0" is the first character. The scale
    // flag is set before initWithString so that it already holds when the cells are first
    // measured. The label is autoreleased: callers may use it and its quads until the pool is
    // purged, but must not release it.
    static SGLabelAtlas* makeLabel(const char* text, SGTexture2D* texture, unsigned int cell = 10,
                                   bool ignoresContentScale = false)
    {
        auto* label = new SGLabelAtlas();
        label->autorelease();
        label->setIgnoresContentScale(ignoresContentScale);
        EXPECT_TRUE(label->initWithString(text, texture, cell, cell, '0'));
        return label;
    }
};

TEST_F(LabelAtlasTest, EachByteSelectsACellCountedFromTheFirstCharacter)
{
    SGLabelAtlas* label = makeLabel("1/", cellTexture());
    const sgQuad* quads = label->getTextureAtlas()->getQuadArray();
    EXPECT_EQ(label->getTextureAtlas()->getQuadCount(), 2u);
    EXPECT_EQ(label->getQuadsToDraw(), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 20.0f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 10.0f);
    // "1" is cell 1: the second column, positions from x 0.
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.v, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.v, 1.0f);
    // Vertices count y upwards, so the top edge is at 10, while v counts down from 0 at the top of
    // the texture.
    EXPECT_FLOAT_EQ(quads[0].tl.vertices.y, 10.0f);
    EXPECT_FLOAT_EQ(quads[0].br.vertices.x, 10.0f);
    // "/" is one below "0" and wraps to cell 255: row 63, column 3.
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.u, 0.75f);
    // The byte 47 less 48 is -1, which is 255 in eight bits, and 255 = 63 * 4 + 3. Row 63 starts
    // at pixel 630 of a texture 10 high, so v is 63: the coordinate is not clamped to the texture.
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.v, 63.0f);
    EXPECT_FLOAT_EQ(quads[1].tl.vertices.x, 10.0f);
}

TEST_F(LabelAtlasTest, TextLengthSetsQuadsAndGrowsTheAtlas)
{
    SGLabelAtlas* label = makeLabel("", cellTexture());
    EXPECT_FLOAT_EQ(label->getContentSize().width, 0.0f);
    // An empty text still has the height of one cell.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 10.0f);
    EXPECT_EQ(label->getQuadsToDraw(), 0u);
    label->setString("0123012301");
    EXPECT_EQ(label->getTextureAtlas()->getQuadCapacity(), 10u);
    EXPECT_EQ(label->getTextureAtlas()->getQuadCount(), 10u);
    EXPECT_STREQ(label->getString(), "0123012301");
    label->setString("12");
    // The shorter text draws two quads, although the atlas had grown to hold ten.
    EXPECT_EQ(label->getQuadsToDraw(), 2u);
}

TEST_F(LabelAtlasTest, RefusesATextureWithoutAWholeCell)
{
    auto* label = new SGLabelAtlas();
    EXPECT_FALSE(label->initWithString("0", plainTexture(kRed, 4), 10, 10, '0'));
    // The cast gives the null a type, so the call selects the form that takes a texture.
    EXPECT_FALSE(label->initWithString("0", static_cast<SGTexture2D*>(nullptr), 10, 10, 48));
    // With a width of 0 the number of columns, 40 / 0, would have no value.
    EXPECT_FALSE(label->initWithString("0", cellTexture(), 0, 10, '0'));
    // This label was never autoreleased, and a refused init leaves it with the caller.
    label->release();
    EXPECT_EQ(SGLabelAtlas::create("0", "no-such-map.png", 10, 10, '0'), nullptr);
}

TEST_F(LabelAtlasTest, BlendingFollowsPremultipliedAlpha)
{
    SGLabelAtlas* premultiplied = makeLabel("0", cellTexture(true));
    EXPECT_EQ(premultiplied->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    EXPECT_TRUE(premultiplied->isOpacityModifyRGB());
    SGLabelAtlas* straight = makeLabel("0", cellTexture(false));
    EXPECT_EQ(straight->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    EXPECT_EQ(straight->getBlendFunc().dst, static_cast<unsigned int>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_FALSE(straight->isOpacityModifyRGB());

    // With premultiplied colours, opacity scales the colour; getColor gives it unscaled.
    premultiplied->setColor({200, 100, 50});
    premultiplied->setOpacity(128);
    EXPECT_EQ(premultiplied->getColor(), (sgColor3B{200, 100, 50}));
    // The qualified call goes past the label's own getColor to the stored colour: 200 * 128 / 255
    // is 100 in whole numbers, and 100 and 50 become 50 and 25 likewise.
    EXPECT_EQ(premultiplied->SGNode::getColor(), (sgColor3B{100, 50, 25}));
}

TEST_F(LabelAtlasTest, ContentScaleAppliesToTextureCoordinatesOnly)
{
    // Set before the labels are made, as their texture coordinates are worked out on creation. The
    // director is shared, so the test puts the factor back to 1 at its end.
    director->setContentScaleFactor(2.0f);
    // Cells of 5 points are 10 pixels: the second cell starts a quarter in.
    const sgQuad* scaled = makeLabel("01", cellTexture(), 5)->getTextureAtlas()->getQuadArray();
    EXPECT_FLOAT_EQ(scaled[1].tl.texCoords.u, 0.25f);
    // The position stays in points, one cell of 5 along, while u came from 5 * 2 = 10 pixels of
    // 40.
    EXPECT_FLOAT_EQ(scaled[1].tl.vertices.x, 5.0f);
    // Cells given in pixels are used as they are.
    const sgQuad* pixels =
        makeLabel("01", cellTexture(), 10, true)->getTextureAtlas()->getQuadArray();
    EXPECT_FLOAT_EQ(pixels[1].tl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(pixels[1].tl.vertices.x, 10.0f);
    director->setContentScaleFactor(1.0f);
}

TEST_F(LabelAtlasTest, DrawsItsCells)
{
    SGLabelAtlas* label = makeLabel("3210", cellTexture());
    label->setPosition(SGPoint(10, 10));
    scene->addChild(label);
    drawFrame();
    // Cells start at x 10 and are 10 wide, so the samples at 15, 25, 35 and 45 are their centres.
    // The text ends at 50, and 55 shows the background.
    EXPECT_TRUE(pixelNear(15, 15, rgba(kWhite)));
    EXPECT_TRUE(pixelNear(25, 15, rgba(kBlue)));
    EXPECT_TRUE(pixelNear(35, 15, rgba(kGreen)));
    EXPECT_TRUE(pixelNear(45, 15, rgba(kRed)));
    EXPECT_TRUE(pixelNear(55, 15, Rgba8{0, 0, 0, 255}));
}

TEST_F(LabelAtlasTest, FontDescriptionNamesAnImageBesideIt)
{
    TempFolder folder;
    folder.makeFolder("fonts");
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 10; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            pixels.insert(pixels.end(), {255, 0, 0, 255});
        }
    }
    SGImage image;
    ASSERT_TRUE(image.initWithRGBAData(pixels.data(), 40, 10, 8));
    ASSERT_TRUE(image.saveToFile(folder.file("fonts/digits.png").c_str(), false));
    // The two sizes are written as different elements, integer and string, and both must read as
    // numbers.
    const std::string entries =
        "<key>version</key><string>1</string>"
        "<key>textureFilename</key><string>digits.png</string>"
        "<key>itemWidth</key><integer>10</integer><key>itemHeight</key><string>10</string>";
    auto plist = [](const std::string& body)
    {
        return toBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" +
                       body + "</dict></plist>");
    };
    // 48 is the code of "0". The entry is kept apart so that the incomplete description can be the
    // same one without it.
    const std::string firstChar = "<key>firstChar</key><string>48</string>";
    folder.write("fonts/digits.plist", plist(entries + firstChar));
    folder.write("fonts/incomplete.plist", plist(entries));
    // The dict is still open when the plist ends.
    folder.write("fonts/broken.plist", toBytes("<plist><dict><key>version</key></plist>"));

    SGLabelAtlas* label = SGLabelAtlas::create("0123", folder.file("fonts/digits.plist").c_str());
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 40.0f);

    // A description that gives no label logs one line, naming the file and the cause.
    struct Case
    {
        const char* file;
        const char* cause;
    };
    const Case cases[] = {
        {"fonts/none.plist", "not found"},
        {"fonts/incomplete.plist", "has no \"firstChar\""},
        {"fonts/broken.plist", "is not closed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Made anew in each round, so it holds the lines of one create call alone.
        LogLines log;
        EXPECT_EQ(SGLabelAtlas::create("0", folder.file(c.file).c_str()), nullptr);
        const std::string text = log.text();
        // No line break means at most one line; the two searches below fail on an empty text, so
        // together they demand exactly one.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 0) << text;
        EXPECT_NE(text.find(folder.file(c.file)), std::string::npos) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
    }
}

} // namespace
} // namespace engine2d_test
