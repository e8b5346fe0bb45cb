/*
 * Checks the widgets that only show something: image view, the three labels and the loading bar.
 * The common theme is which size wins. A widget that ignores its size takes that of its content,
 * and one with a fixed size scales its renderer to fit. Further checks cover settings made before
 * a font or texture exists, and bad input that must leave the earlier state alone. Renderers are
 * read directly, since scale, crop and anchor show there.
 */
#include "core/label_nodes/SGLabelTTF.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/scale9/SGScale9Sprite.h"
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/LabelBMFont.h"
#include "extension/ui/widgets/LoadingBar.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

using DisplayWidgetTest = WidgetSceneTest;

TEST_F(DisplayWidgetTest, ImageViewTakesTheImageSizeOrScalesToItsOwn)
{
    const std::string file = imageFile("image.png", 20, 10);
    ImageView* image = ImageView::create();
    image->loadTexture(file.c_str());
    EXPECT_TRUE(image->getSize().equals(SGSize(20, 10)));
    image->ignoreContentAdaptWithSize(false);
    // The 20 × 10 image is stretched on each axis by itself: 60 / 20 = 3 and 40 / 10 = 4.
    image->setSize(SGSize(60, 40));
    EXPECT_FLOAT_EQ(image->getVirtualRenderer()->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(image->getVirtualRenderer()->getScaleY(), 4.0f);

    // Nine-slice turns ignoring off and back on, and takes the size as preferred size.
    image->ignoreContentAdaptWithSize(true);
    image->setScale9Enabled(true);
    EXPECT_FALSE(image->isIgnoreContentAdaptWithSize());
    image->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(image->isIgnoreContentAdaptWithSize());
    // Nine-slice replaces the renderer with one of another class, so a renderer pointer fetched
    // earlier must not be used after the switch.
    auto* nine = dynamic_cast<extension::SGScale9Sprite*>(image->getVirtualRenderer());
    ASSERT_NE(nine, nullptr);
    image->setTextureRect(SGRect(0, 0, 1, 1)); // ignored with nine-slice
    image->setScale9Enabled(false);
    EXPECT_TRUE(image->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(image->getSize().equals(SGSize(20, 10)));
    // An empty path is ignored and the size of the loaded image stays.
    image->loadTexture("");
    EXPECT_TRUE(image->getSize().equals(SGSize(20, 10)));
}

TEST_F(DisplayWidgetTest, LabelReportsItsOwnFontAndGrowsWhilePressed)
{
    Label* label = Label::create();
    EXPECT_STREQ(label->getFontName(), "Thonburi");
    EXPECT_EQ(label->getFontSize(), 10);
    label->setText("\xC3\xA9\xC3\xA9\xC3\xA9"); // three two-byte characters
    // The length is in bytes: three characters of two bytes give 6.
    EXPECT_EQ(label->getStringLength(), 6);
    EXPECT_TRUE(label->getSize().equals(label->getVirtualRenderer()->getContentSize()));
    label->setTouchScaleChangeEnabled(true);
    // Pressing adds half to the normal scale of 1, but only because touch scaling was turned on
    // above.
    label->setFocused(true);
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 1.5f);
    label->setFocused(false);
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 1.0f);
}

TEST_F(DisplayWidgetTest, LabelKeepsItsTextAreaThroughSizeChanges)
{
    Label* label = Label::create();
    label->setText("a text long enough to wrap");
    label->setTextAreaSize(SGSize(40, 30));
    EXPECT_TRUE(label->getTextAreaSize().equals(SGSize(40, 30)));
    SGNode* renderer = label->getVirtualRenderer();
    const SGSize wrapped = renderer->getContentSize();
    EXPECT_TRUE(label->getSize().equals(wrapped)) << "a label ignoring its size takes its text's";
    // The label still ignores its size, so this must not disturb the text area set before.
    label->setSize(SGSize(70, 70));
    EXPECT_TRUE(label->getTextAreaSize().equals(SGSize(40, 30)));

    label->ignoreContentAdaptWithSize(false);
    // With a fixed size the text keeps its wrapping at 40 × 30 and the finished picture is scaled
    // to 80 × 60.
    label->setSize(SGSize(80, 60));
    EXPECT_TRUE(label->getTextAreaSize().equals(SGSize(40, 30)));
    // The factors below divide by the wrapped size, so the test stops here if the text was laid
    // out anew.
    ASSERT_TRUE(renderer->getContentSize().equals(wrapped));
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 80.0f / wrapped.width);
    EXPECT_FLOAT_EQ(renderer->getScaleY(), 60.0f / wrapped.height);

    label->setTextAreaSize(SGSize()); // the text area follows the size again
    EXPECT_TRUE(label->getTextAreaSize().equals(SGSize(80, 60)));
}

TEST_F(DisplayWidgetTest, AtlasAndBitmapLabelsWaitForTheirFont)
{
    LabelAtlas* atlas = LabelAtlas::create();
    group->addWidget(atlas);
    drawFrame(); // draws nothing without a character map
    EXPECT_EQ(static_cast<UISGLabelAtlas*>(atlas->getVirtualRenderer())->getTextureAtlas(),
              nullptr);

    LabelBMFont* label = LabelBMFont::create();
    // The text is stored without a font, and neither an empty nor a null font file may clear it.
    label->setText("waiting");
    EXPECT_STREQ(label->getStringValue(), "waiting");
    label->setFntFile("");
    label->setFntFile(nullptr);
    EXPECT_STREQ(label->getStringValue(), "waiting");
}

TEST_F(DisplayWidgetTest, LoadingBarShowsItsPercentOfTheImage)
{
    LoadingBar* bar = LoadingBar::create();
    bar->setPercent(50); // no texture, no size: kept for the image
    EXPECT_EQ(bar->getPercent(), 50);
    const std::string file = imageFile("bar.png", 100, 10);
    // The percent set earlier is applied as soon as the image arrives: half of 100 pixels gives a
    // crop of 50.
    bar->loadTexture(file.c_str());
    auto* sprite = static_cast<SGSprite*>(bar->getVirtualRenderer());
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 50.0f);
    // Out-of-range values are refused and the old 50 stays, unlike the slider, which clamps to 0
    // or 100.
    for (int refused : {101, -1})
    {
        bar->setPercent(refused);
        EXPECT_EQ(bar->getPercent(), 50);
    }
    bar->setDirection(LoadingBarTypeRight);
    bar->setPercent(30);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 30.0f);
    // The mirrored bar ends at the widget's right edge.
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->getAnchorPoint().equals(SGPoint(1, 0.5f)));
    // The widget's middle is at 0 and the image is 100 wide, so the right edge is at 50. With the
    // anchor on that edge the bar shrinks towards the right.
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 50.0f);
}

} // namespace
