/*
 * Checks that node loaders turn the properties of a document into the state of the loaded node.
 * Small helpers build property records, node() collects them, and loadChild() writes them into a
 * document under an SGLayer root, reads it back through SGBReader and returns the child in its
 * expected class. The tests then compare getters with the values written, and use LogLines to tell
 * accepted property names from unexpected ones. One fixture supplies the reader, the cached sprite
 * frames and the cleanup of shared state.
 */
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include "core/color_layers/SGLayerColor.h"
#include "core/color_layers/SGLayerGradient.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/menu_nodes/SGMenu.h"
#include "core/menu_nodes/SGMenuItemImage.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControlButton.h"
#include "extension/scale9/SGScale9Sprite.h"
#include "extension/scroll_table/SGScrollView.h"
#include "extension/sgb/loaders/SGSpriteLoader.h"
#include "extension/sgb/reader/SGBReader.h"
#include "sgbwriter/SgbiWriter.h"
#include "support/LogLines.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using sgbwriter::Field;
using Kind = sgb::PropertyKind;

namespace
{

// The record stores the kind as a number, and its platform is 0 for all properties built here. The
// fields must follow the layout of the kind, because the writer returns an empty document when
// they do not match.
sgbwriter::Property property(Kind kind, const std::string& name, sgbwriter::Fields value)
{
    return {static_cast<uint32_t>(kind), name, 0, std::move(value)};
}

// Channels are bytes from 0 to 255 here, unlike those of a colour range, which are floats.
sgbwriter::Property color(const std::string& name, uint8_t r, uint8_t g, uint8_t b)
{
    return property(Kind::kColor, name, {Field::byte(r), Field::byte(g), Field::byte(b)});
}

sgbwriter::Property byte(const std::string& name, uint8_t value)
{
    return property(Kind::kByte, name, {Field::byte(value)});
}

sgbwriter::Property flag(const std::string& name, bool value)
{
    return property(Kind::kFlag, name, {Field::flag(value)});
}

sgbwriter::Property number(const std::string& name, float value)
{
    return property(Kind::kFloat, name, {Field::number(value)});
}

// Covers the kinds that hold two floats: points, pairs and ranges. For a range, x is the base
// value and y its variance.
sgbwriter::Property pair(Kind kind, const std::string& name, float x, float y)
{
    return property(kind, name, {Field::number(x), Field::number(y)});
}

// The trailing 0 is the size type for absolute values, so width and height do not depend on the
// container.
sgbwriter::Property size(const std::string& name, float width, float height)
{
    return property(Kind::kSize, name,
                    {Field::number(width), Field::number(height), Field::unsignedInt(0)});
}

// The sheet cannot be loaded, so a name resolves through the cache that SetUp fills: "red.png" and
// "green.png" are found, "none.png" is not.
sgbwriter::Property frame(const std::string& name, const std::string& frameName)
{
    return property(Kind::kSpriteFrame, name, {Field::text("sheet.plist"), Field::text(frameName)});
}

sgbwriter::Property labeled(const std::string& name, int value)
{
    return property(Kind::kLabeledInteger, name, {Field::signedInt(value)});
}

// Both factors are 1, so a test can read back either src or dst.
sgbwriter::Property blendFunc()
{
    return property(Kind::kBlendFunc, "blendFunc", {Field::unsignedInt(1), Field::unsignedInt(1)});
}

// The properties stay in the order given, which matters where a later one rebuilds or overrides
// what an earlier one set.
sgbwriter::NodeRecord node(const std::string& className,
                           std::vector<sgbwriter::Property> properties)
{
    sgbwriter::NodeRecord record;
    record.className = className;
    record.properties = std::move(properties);
    return record;
}

// A director scene with the frames "red.png" and "green.png" in the sprite frame cache, which
// documents name through a sheet file that does not exist.
class NodeLoadersTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        SGSpriteFrameCache* frames = SGSpriteFrameCache::sharedSpriteFrameCache();
        // The cache finds the frames by name; the members red and green serve to compare with what
        // a node displays.
        red =
            SGSpriteFrame::createWithTexture(plainTexture(engine2d_test::kRed), SGRect(0, 0, 4, 4));
        frames->addSpriteFrame(red, "red.png");
        green = SGSpriteFrame::createWithTexture(plainTexture(engine2d_test::kGreen),
                                                 SGRect(0, 0, 4, 4));
        frames->addSpriteFrame(green, "green.png");
    }
    void TearDown() override
    {
        // The reader is let go before the library it was built with, and the base fixture is torn
        // down last. The resolution scale is static and one test sets it to 2, so without the
        // reset to 1 it would carry over into later tests.
        reader.reset();
        SGNodeLoaderLibrary::purgeSharedLoaderLibrary();
        SGBReader::setResolutionScale(1.0f);
        SpriteSceneTest::TearDown();
    }

    // The root's one child, of the class.
    template <typename Node> Node* loadChild(sgbwriter::NodeRecord child)
    {
        // The child makes a full round trip through bytes, so a failure here can come from the
        // writer, the reader or the loader.
        sgbwriter::Document document;
        document.root.className = "SGLayer";
        document.root.children.push_back(std::move(child));
        const std::vector<uint8_t> bytes = sgbwriter::writeSgbi(document);
        // adopt() takes over the reference that new created without adding another, so this
        // function's hold on the data ends when it returns.
        Retained<SGData> data = Retained<SGData>::adopt(new SGData(bytes.data(), bytes.size()));
        SGNode* root = reader->loadFromData(data.get(), nullptr, SGSize(480, 320));
        EXPECT_NE(root, nullptr);
        // EXPECT_NE does not stop the function, so the null root is tested again before it is
        // used. Returning null leaves it to the caller's ASSERT_NE to end the test.
        if (root == nullptr || root->getChildrenCount() != 1)
        {
            return nullptr;
        }
        auto* loaded =
            dynamic_cast<Node*>(static_cast<SGNode*>(root->getChildren()->objectAtIndex(0)));
        // The cast is dynamic, so a loader that built an unrelated class gives null and a failure
        // here, while a subclass of Node passes.
        EXPECT_NE(loaded, nullptr);
        return loaded;
    }

    SGSpriteFrame* red = nullptr;
    SGSpriteFrame* green = nullptr;
    // Created together with the fixture, before SetUp runs, on the shared library. A test may load
    // several documents through it, one per loadChild() call.
    Retained<SGBReader> reader =
        Retained<SGBReader>::adopt(new SGBReader(SGNodeLoaderLibrary::sharedLoaderLibrary()));
};

} // namespace

TEST_F(NodeLoadersTest, BaseLoaderAppliesNodePropertiesAndKeepsCustomOnes)
{
    // Capturing starts before the load, because unexpected names are reported while the document
    // is read.
    LogLines log;
    SGNode* plain = loadChild<SGNode>(
        node("SGNode", {
                           pair(Kind::kPoint, "anchorPoint", 0.25f, 0.75f),
                           size("contentSize", 30, 40),
                           property(Kind::kLockedScale, "scale",
                                    {Field::number(0.5f), Field::number(2), Field::unsignedInt(0)}),
                           pair(Kind::kFloatPair, "skew", 5, 6),
                           property(Kind::kDegrees, "rotationX", {Field::number(10)}),
                           property(Kind::kDegrees, "rotationY", {Field::number(20)}),
                           flag("ignoreAnchorPointForPosition", true),
                           flag("visible", false),
                           property(Kind::kPosition, "offset",
                                    {Field::number(7), Field::number(8), Field::unsignedInt(0)}),
                           byte("opacity", 3),
                       }));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getAnchorPoint(), SGPoint(0.25f, 0.75f));
    EXPECT_EQ(plain->getContentSize(), SGSize(30, 40));
    // The two numbers of the scale go to X and Y separately; scale type 0 leaves them as stored.
    EXPECT_EQ(plain->getScaleX(), 0.5f);
    EXPECT_EQ(plain->getScaleY(), 2.0f);
    EXPECT_EQ(plain->getSkewX(), 5.0f);
    EXPECT_EQ(plain->getSkewY(), 6.0f);
    EXPECT_EQ(plain->getRotationX(), 10.0f);
    EXPECT_EQ(plain->getRotationY(), 20.0f);
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(plain->isVisible());
    // A position under another name still moves the node, then logs; so does an unknown byte.
    EXPECT_EQ(plain->getPosition(), SGPoint(7, 8));
    // The stored 3 must not reach the node: opacity is not a name that a plain node's loader
    // takes, so the default of 255 stays.
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_TRUE(log.contains("Unexpected property: 'offset'!")) << log.text();
    EXPECT_TRUE(log.contains("Unexpected property: 'opacity'!")) << log.text();
}

TEST_F(NodeLoadersTest, LayerLoadersApplyTheirProperties)
{
    LogLines log;
    auto* layer = loadChild<SGLayer>(
        node("SGLayer", {flag("isTouchEnabled", true), flag("isAccelerometerEnabled", true),
                         flag("isMouseEnabled", true), flag("isKeyboardEnabled", true)}));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isAccelerometerEnabled());
    // The empty log also covers the mouse and keyboard flags, which have no getter call here:
    // their names were accepted. It has to be checked at this point, since the gradient below adds
    // a line to the same capture.
    EXPECT_EQ(log.text(), "");

    auto* colour = loadChild<SGLayerColor>(
        node("SGLayerColor", {color("color", 10, 20, 30), byte("opacity", 40), blendFunc(),
                              flag("isTouchEnabled", true)}));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor().b, 30);
    EXPECT_EQ(colour->getOpacity(), 40);
    EXPECT_EQ(colour->getBlendFunc().dst, 1u);
    EXPECT_TRUE(colour->isTouchEnabled());

    // vector and anchorPoint have the same kind, so they are told apart by name. Their values, (0,
    // 1) and (1, 0), would show a mix-up, as would the distinct numbers of the two colours and
    // opacities.
    auto* gradient = loadChild<SGLayerGradient>(
        node("SGLayerGradient",
             {color("startColor", 1, 2, 3), color("endColor", 4, 5, 6), byte("startOpacity", 7),
              byte("endOpacity", 8), pair(Kind::kPoint, "vector", 0, 1),
              pair(Kind::kPoint, "anchorPoint", 1, 0), byte("opacity", 9)}));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getStartColor().r, 1);
    EXPECT_EQ(gradient->getEndColor().b, 6);
    EXPECT_EQ(gradient->getStartOpacity(), 7);
    EXPECT_EQ(gradient->getEndOpacity(), 8);
    EXPECT_EQ(gradient->getVector(), SGPoint(0, 1));
    EXPECT_EQ(gradient->getAnchorPoint(), SGPoint(1, 0));
    // A gradient's plain opacity is not one of its names.
    EXPECT_TRUE(log.contains("Unexpected property: 'opacity'!")) << log.text();
    EXPECT_EQ(gradient->getOpacity(), 255);
}

TEST_F(NodeLoadersTest, SpriteAndLabelLoadersApplyTheirProperties)
{
    auto* sprite = loadChild<SGSprite>(node(
        "SGSprite", {frame("displayFrame", "green.png"),
                     property(Kind::kFlipPair, "flip", {Field::flag(true), Field::flag(false)}),
                     color("color", 1, 2, 3), byte("opacity", 4), blendFunc()}));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(green));
    // The two flags differ, so exchanged axes would be noticed.
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_EQ(sprite->getColor().g, 2);
    EXPECT_EQ(sprite->getOpacity(), 4);
    EXPECT_EQ(sprite->getBlendFunc().src, 1u);

    // A frame the cache does not hold leaves the sprite's frame as it was.
    auto* unframed = loadChild<SGSprite>(node("SGSprite", {frame("displayFrame", "none.png")}));
    ASSERT_NE(unframed, nullptr);
    EXPECT_FALSE(unframed->isFrameDisplayed(green));

    auto* bitmapLabel = loadChild<SGLabelBMFont>(
        node("SGLabelBMFont", {color("color", 5, 6, 7), byte("opacity", 8), blendFunc()}));
    ASSERT_NE(bitmapLabel, nullptr);
    EXPECT_EQ(bitmapLabel->getColor().r, 5);
    EXPECT_EQ(bitmapLabel->getOpacity(), 8);
    EXPECT_EQ(bitmapLabel->getBlendFunc().dst, 1u);

    // Set after the sprites and the bitmap label are loaded, so of the nodes here it affects just
    // the TTF label. The font size has scale type 1 and becomes 10 * 2 = 20, while the dimensions
    // have size type 0 and stay 100 x 40.
    SGBReader::setResolutionScale(2.0f);
    auto* label = loadChild<SGLabelTTF>(
        node("SGLabelTTF",
             {property(Kind::kFontName, "fontName", {Field::text("Sans")}),
              property(Kind::kScaledFloat, "fontSize", {Field::number(10), Field::unsignedInt(1)}),
              property(Kind::kText, "string", {Field::text("Hi")}),
              labeled("horizontalAlignment", 2), labeled("verticalAlignment", 1),
              size("dimensions", 100, 40), size("contentSize", 1, 2), color("color", 9, 9, 9)}));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getFontName(), "Sans");
    EXPECT_EQ(label->getFontSize(), 20.0f);
    EXPECT_STREQ(label->getString(), "Hi");
    // The labeled integers are stored as plain numbers and come back as enum values, hence the
    // casts.
    EXPECT_EQ(static_cast<int>(label->getHorizontalAlignment()), 2);
    EXPECT_EQ(static_cast<int>(label->getVerticalAlignment()), 1);
    // contentSize follows dimensions in the document and must not replace them.
    EXPECT_EQ(label->getDimensions(), SGSize(100, 40));
    EXPECT_EQ(label->getColor().b, 9);
}

TEST_F(NodeLoadersTest, ExtensionLoadersApplyTheirProperties)
{
    LogLines log;
    // spriteFrame appears twice. The second names a frame that is not in the cache, and the size,
    // insets, colour and opacity set before it must survive. The spelling "preferedSize" is the
    // property's name in documents, so correcting it here would make it an unknown property.
    auto* nineSlice = loadChild<SGScale9Sprite>(
        node("SGScale9Sprite",
             {frame("spriteFrame", "red.png"), size("contentSize", 100, 40),
              size("preferedSize", 200, 60), number("insetLeft", 1), number("insetTop", 2),
              number("insetRight", 3), number("insetBottom", 4), color("color", 7, 7, 7),
              byte("opacity", 70), blendFunc(), frame("spriteFrame", "none.png")}));
    ASSERT_NE(nineSlice, nullptr);
    // The insets rebuild the slices after the preferred size; the size stays.
    EXPECT_EQ(nineSlice->getContentSize(), SGSize(200, 60));
    EXPECT_EQ(nineSlice->getInsetLeft(), 1.0f);
    EXPECT_EQ(nineSlice->getInsetBottom(), 4.0f);
    EXPECT_EQ(nineSlice->getColor().r, 7);
    EXPECT_EQ(nineSlice->getOpacity(), 70);

    auto* scroll = loadChild<SGScrollView>(node(
        "SGScrollView", {size("contentSize", 120, 80), flag("clipsToBounds", false),
                         flag("bounces", false), labeled("direction", 1), number("scale", 1.5f)}));
    ASSERT_NE(scroll, nullptr);
    // A scroll view takes contentSize as the size of its visible area, so the value is read back
    // from the view size.
    EXPECT_EQ(scroll->getViewSize(), SGSize(120, 80));
    EXPECT_FALSE(scroll->isClippingToBounds());
    EXPECT_FALSE(scroll->isBounceable());
    EXPECT_EQ(scroll->getDirection(), 1);
    // Here scale is a single float instead of the two numbers and type of a kLockedScale property;
    // the loader accepts it under the same name.
    EXPECT_EQ(scroll->getScale(), 1.5f);

    // The number after the bar selects the control state: 1 is normal, 2 highlighted and 3
    // disabled. These are positions in the document's numbering, not the values of the state
    // constants. Giving states 1 and 3 different titles shows that each reaches its own state.
    auto* button = loadChild<SGControlButton>(node(
        "SGControlButton",
        {property(Kind::kString, "title|1", {Field::text("Go")}),
         property(Kind::kString, "title|3", {Field::text("No")}),
         property(Kind::kFontName, "titleTTF|1", {Field::text("Sans")}),
         property(Kind::kScaledFloat, "titleTTFSize|1", {Field::number(14), Field::unsignedInt(0)}),
         color("titleColor|2", 1, 2, 3), pair(Kind::kPoint, "labelAnchorPoint", 0, 1),
         size("preferedSize", 80, 30), frame("backgroundSpriteFrame|1", "red.png"),
         flag("zoomOnTouchDown", false), flag("selected", true), flag("enabled", false)}));
    ASSERT_NE(button, nullptr);
    // "|3" names the disabled state, 4.
    ASSERT_NE(button->getTitleForState(SGControlStateDisabled), nullptr);
    EXPECT_STREQ(button->getTitleForState(SGControlStateDisabled)->getCString(), "No");
    EXPECT_STREQ(button->getTitleForState(SGControlStateNormal)->getCString(), "Go");
    EXPECT_STREQ(button->getTitleTTFForState(SGControlStateNormal), "Sans");
    // The size is stored with scale type 0, which keeps 14 unchanged.
    EXPECT_EQ(button->getTitleTTFSizeForState(SGControlStateNormal), 14.0f);
    EXPECT_EQ(button->getTitleColorForState(SGControlStateHighlighted).b, 3);
    EXPECT_EQ(button->getLabelAnchorPoint(), SGPoint(0, 1));
    EXPECT_EQ(button->getPreferredSize(), SGSize(80, 30));
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_TRUE(button->isSelected());
    EXPECT_FALSE(button->isEnabled());
    // Every name above is known; only the missing sheet file was reported.
    EXPECT_FALSE(log.contains("Unexpected property")) << log.text();
}

TEST_F(NodeLoadersTest, MenuAndParticleLoadersApplyTheirProperties)
{
    // The item sits one level deeper than the nodes of the other tests, so loadChild() returns the
    // menu and the item is taken from its children.
    sgbwriter::NodeRecord menu = node("SGMenu", {flag("isTouchEnabled", false)});
    menu.children.push_back(node("SGMenuItemImage", {frame("normalSpriteFrame", "red.png"),
                                                     frame("selectedSpriteFrame", "none.png"),
                                                     flag("isEnabled", false)}));
    auto* loadedMenu = loadChild<SGMenu>(menu);
    ASSERT_NE(loadedMenu, nullptr);
    // Guards the objectAtIndex(0) below, which needs a child to be there.
    ASSERT_EQ(loadedMenu->getChildrenCount(), 1u);
    auto* item = dynamic_cast<SGMenuItemImage*>(
        static_cast<SGNode*>(loadedMenu->getChildren()->objectAtIndex(0)));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    auto* normal = dynamic_cast<SGSprite*>(item->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->isFrameDisplayed(red));
    // The frame "none.png" is not cached, so no image is created for the selected state, rather
    // than an empty sprite.
    EXPECT_EQ(item->getSelectedImage(), nullptr);

    // A range sets a base and its variance: life 3, 1 gives getLife() 3 and getLifeVar() 1. The
    // colour range holds eight floats, four channels of the base and then four of the variance, so
    // green is the second, 0.5, and its variance the sixth, 0.25.
    auto* particles = loadChild<SGParticleSystemQuad>(node(
        "SGParticleSystemQuad",
        {labeled("emitterMode", 0), pair(Kind::kPoint, "posVar", 3, 4),
         pair(Kind::kPoint, "gravity", 0, -10), number("emissionRate", 25), number("duration", -1),
         property(Kind::kInteger, "totalParticles", {Field::signedInt(50)}),
         pair(Kind::kFloatRange, "life", 3, 1), pair(Kind::kFloatRange, "speed", 40, 5),
         pair(Kind::kFloatRange, "rotatePerSecond", 0, 0),
         property(Kind::kColorRange, "startColor",
                  {Field::number(1), Field::number(0.5f), Field::number(0), Field::number(1),
                   Field::number(0), Field::number(0.25f), Field::number(0), Field::number(0)}),
         blendFunc()}));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getPosVar(), SGPoint(3, 4));
    EXPECT_EQ(particles->getGravity(), SGPoint(0, -10));
    EXPECT_EQ(particles->getEmissionRate(), 25.0f);
    EXPECT_EQ(particles->getDuration(), -1.0f);
    // The count is written as a signed integer and read back as unsigned.
    EXPECT_EQ(particles->getTotalParticles(), 50u);
    EXPECT_EQ(particles->getLife(), 3.0f);
    EXPECT_EQ(particles->getLifeVar(), 1.0f);
    EXPECT_EQ(particles->getSpeedVar(), 5.0f);
    EXPECT_EQ(particles->getStartColor().g, 0.5f);
    EXPECT_EQ(particles->getStartColorVar().g, 0.25f);
    EXPECT_EQ(particles->getBlendFunc().src, 1u);
}

TEST_F(NodeLoadersTest, LibraryKeepsTheFirstLoaderOfAName)
{
    // A library separate from the shared one, so registering and removing loaders here does not
    // touch what the reader uses.
    Retained<SGNodeLoaderLibrary> library(SGNodeLoaderLibrary::library());
    SGNodeLoader* first = SGSpriteLoader::loader();
    // "SGSprite" is registered by this call, offered again by the next, and is a name the default
    // loaders must not take over either. The first registration wins, so a custom loader has to be
    // in place before registerDefaultLoaders() to stand in for a default one.
    library->registerLoader("SGSprite", first);
    library->registerLoader("SGSprite", SGNodeLoader::loader());
    library->registerDefaultLoaders();
    EXPECT_EQ(library->getLoader("SGSprite"), first);
    EXPECT_NE(library->getLoader("SGParticleSystemQuad"), nullptr);
    // The defaults include no loader for a plain "SGMenuItem". An unregistered name gives null
    // instead of falling back to the base loader.
    EXPECT_EQ(library->getLoader("SGMenuItem"), nullptr);
    library->removeAllLoaders();
    // The library has let go of its loaders here, so first may no longer point to a live object
    // and is not used again.
    EXPECT_EQ(library->getLoader("SGSprite"), nullptr);
}
