/*
 * Builds a small StageBuilder document in memory, loads it through the shared loader library and
 * checks the drawn pixels. The record helpers fill a sgbwriter document, writeSgbi turns it into
 * bytes, SGBReader makes the node tree, and the base fixture's scene draws it before pixels are
 * read back. The sprite frame must be in the shared cache before the load, since the sprite record
 * refers to it by name.
 */
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include "extension/sgb/reader/SGBReader.h"
#include "sgbwriter/SgbiWriter.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using sgbwriter::Field;
using Kind = sgb::PropertyKind;

namespace
{

sgbwriter::Property property(Kind kind, const std::string& name, sgbwriter::Fields value)
{
    return {static_cast<uint32_t>(kind), name, 0, std::move(value)};
}

// `type` picks how x and y are measured: 0 is points from the lower left, 2 is points from the
// parent's top right corner, so (32, 32) with type 2 in a 128 point parent lands on (96, 96).
sgbwriter::Property position(float x, float y, uint32_t type = 0)
{
    return property(Kind::kPosition, "position",
                    {Field::number(x), Field::number(y), Field::unsignedInt(type)});
}

sgbwriter::NodeRecord node(const std::string& className,
                           std::vector<sgbwriter::Property> properties)
{
    sgbwriter::NodeRecord record;
    record.className = className;
    record.properties = std::move(properties);
    return record;
}

// A StageBuilder document read through the default loaders and drawn by a director into the
// 128 × 128 headless surface.
class SgbDocumentDrawTest : public engine2d_test::SpriteSceneTest
{
protected:
    void TearDown() override
    {
        // The loader library is shared by the process, so it is dropped here, before the base
        // fixture takes down the rest.
        SGNodeLoaderLibrary::purgeSharedLoaderLibrary();
        SpriteSceneTest::TearDown();
    }

    // Whether a pixel of the square of `half` points around (x, y) is near white.
    bool hasWhitePixelNear(int x, int y, int half)
    {
        for (int py = y - half; py <= y + half; ++py)
        {
            for (int px = x - half; px <= x + half; ++px)
            {
                const engine2d_test::Rgba8 pixel = readPixel(px, py);
                // Glyph edges blend with the black background, so 160 per channel already counts
                // as white; asking it of all three channels rules out the red layer and the green
                // sprite.
                if (pixel.r > 160 && pixel.g > 160 && pixel.b > 160)
                {
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

TEST_F(SgbDocumentDrawTest, DrawsAColourLayerASpriteAndALabel)
{
    SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        SGSpriteFrame::createWithTexture(plainTexture(engine2d_test::kGreen), SGRect(0, 0, 4, 4)),
        "green.png");

    // The left half red; a green sprite 32 points wide at the top right (placed from the top
    // right corner); white text at the bottom right.
    sgbwriter::Document document;
    // Type 1 sizes are percent of the container: 100 gives the root 128 × 128, and the layer's 50
    // by 100 inside it gives 64 × 128.
    document.root =
        node("SGNode", {property(Kind::kSize, "contentSize",
                                 {Field::number(100), Field::number(100), Field::unsignedInt(1)})});
    document.root.children = {
        node("SGLayerColor",
             {property(Kind::kSize, "contentSize",
                       {Field::number(50), Field::number(100), Field::unsignedInt(1)}),
              property(Kind::kColor, "color", {Field::byte(255), Field::byte(0), Field::byte(0)}),
              property(Kind::kByte, "opacity", {Field::byte(255)})}),
        node("SGSprite", {position(32, 32, 2),
                          property(Kind::kSpriteFrame, "displayFrame",
                                   {Field::text("sheet.plist"), Field::text("green.png")}),
                          property(Kind::kLockedScale, "scale",
                                   {Field::number(8), Field::number(8), Field::unsignedInt(0)})}),
        node("SGLabelTTF",
             {position(96, 32), property(Kind::kText, "string", {Field::text("WW")}),
              property(Kind::kScaledFloat, "fontSize", {Field::number(28), Field::unsignedInt(0)}),
              property(Kind::kColor, "color",
                       {Field::byte(255), Field::byte(255), Field::byte(255)})})};
    const std::vector<uint8_t> bytes = sgbwriter::writeSgbi(document);
    Retained<SGData> data = Retained<SGData>::adopt(new SGData(bytes.data(), bytes.size()));
    Retained<SGBReader> reader =
        Retained<SGBReader>::adopt(new SGBReader(SGNodeLoaderLibrary::sharedLoaderLibrary()));
    SGNode* root = reader->loadFromData(data.get(), nullptr, SGSize(128, 128));
    ASSERT_NE(root, nullptr);
    scene->addChild(root);

    drawFrame();
    EXPECT_TRUE(pixelNear(10, 10, engine2d_test::rgba(engine2d_test::kRed)));
    EXPECT_TRUE(pixelNear(60, 120, engine2d_test::rgba(engine2d_test::kRed)));
    // x = 70 lies past the layer's right edge at 64 and left of the sprite, so the background must
    // show.
    EXPECT_TRUE(pixelNear(70, 64, engine2d_test::Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(96, 96, engine2d_test::rgba(engine2d_test::kGreen)));
    // The sprite covers 80 to 112 on both axes, so (81, 81) is just inside its corner and (78, 96)
    // just outside its left edge; a wrong scale or reference corner fails one of them.
    EXPECT_TRUE(pixelNear(81, 81, engine2d_test::rgba(engine2d_test::kGreen)));
    EXPECT_TRUE(pixelNear(78, 96, engine2d_test::Rgba8{0, 0, 0, 255}));
    // Glyph shapes depend on the font, so the search covers 82 to 110 by 18 to 46 instead of one
    // pixel.
    EXPECT_TRUE(hasWhitePixelNear(96, 32, 14)) << failureImagePath();
}
