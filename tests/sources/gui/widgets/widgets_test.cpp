/*
 * Checks the simpler widgets by what they draw, post and lay out. Each test builds one widget,
 * gives it its images, adds it to the node and ticks, so that the redraw and the posted events are
 * done before anything is compared. Only the static image test reads real pixels; the progress bar
 * and the package cell use fake images and look at the block each image was given, which is in
 * absolute screen units.
 */
#include "gui/image/Image.h"
#include "gui/text/LabelImage.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/PackageCell.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/StaticImage.h"
#include "sources/gui/fake_image.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchEnded;

namespace
{

using WidgetsTest = gui_test::WidgetTest;

TEST_F(WidgetsTest, StaticImagesDrawInsideTheirParent)
{
    gui::CTexture* texture = makeSolidTexture(0, 255, 0);
    gui::Image* green = gui::Image::create(texture, gui::Pixmap{0, 0, 2, 2});
    // The image has to keep the texture alive by itself from here on, as it is drawn further down.
    texture->release();
    gui::Widget* parent = make("parent", 10, 10, 40, 40);
    gui::StaticImage* image = make<gui::StaticImage>("image", 20, 20, 60, 60);
    image->setImage(green);
    parent->addWidget(image);
    node->addWidget(parent);
    node->tick(0.0f);
    // Makes every pixel that is not drawn read as zero, which the two empty checks need.
    clearSurface();
    node->visit();
    // The parent covers 10 to 50 and the image 30 to 90, so only 30 to 50 may be green. 55 is
    // inside the image but outside the parent; 25 is inside the parent but before the image.
    EXPECT_TRUE(uiPixelNear(45, 45, {0, 255, 0, 255}));
    EXPECT_TRUE(uiPixelNear(55, 55, {0, 0, 0, 0})); // clipped to the parent
    EXPECT_TRUE(uiPixelNear(25, 25, {0, 0, 0, 0}));
}

TEST_F(WidgetsTest, ProgressBarsClampAndAlwaysPost)
{
    gui::ProgressBar* bar = make<gui::ProgressBar>("bar", 0, 0, 100, 10);
    std::string log;
    auto* fill = gui_test::FakeImage::create("fill", &log);
    bar->setProgress(fill);
    bar->addEventListener(gui::EVENT_PROGERSSBAR_PERCENT_CHANGED, 13);
    node->addWidget(bar);
    EXPECT_EQ(bar->getPercent(), 0.5f);
    // Values are held between 0 and 1. The repeated 0.25 is there on purpose: it changes nothing
    // and must still post.
    const float values[] = {1.5f, -1.0f, 0.25f, 0.25f};
    const float stored[] = {1.0f, 0.0f, 0.25f, 0.25f};
    for (int i = 0; i < 4; ++i)
    {
        bar->setPercent(values[i]);
        EXPECT_EQ(bar->getPercent(), stored[i]);
    }
    node->tick(0.0f);
    // Posts are queued and not merged, so one tick delivers all four.
    EXPECT_EQ(calls.size(), 4u);
    // The fill takes its share of the bar's width: 100 * 0.25 = 25.
    EXPECT_EQ(fill->getBlock().width, 25.0f);
}

TEST_F(WidgetsTest, LabelsReportResizesOnEachRedrawUntilTold)
{
    gui::Label* label = make<gui::Label>("label", 0, 0, 60, 20);
    auto* text = gui::LabelImage::create();
    text->setFontSize(16, false);
    text->setResizable(true);
    label->setTextImage(text);
    label->addEventListener(gui::EVENT_LABEL_RESIZE, 25);
    node->addWidget(label);
    node->tick(0.0f);
    // With no text set yet, the first redraw reports no resize.
    EXPECT_EQ(takeCalls(), "");
    label->setText(std::string("one two three four five six seven"));
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "25:25 label>label");
    // The text needs more than the label's height of 20, and the difference is kept for the owner
    // to read.
    EXPECT_GT(label->getDeltaH(false), 0);
    label->setColor({255, 0, 0, 255}); // another redraw: the delta still stands
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "25:25 label>label");
    // This call ends the reports: the next colour change redraws the label and posts nothing.
    label->setResizeble(false);
    label->setColor({0, 255, 0, 255});
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "");
    EXPECT_EQ(*label->getText(), "one two three four five six seven");
    // A label that was never given a text image answers null and 0 instead of failing.
    EXPECT_EQ(gui::Label::create()->getText(), nullptr);
    EXPECT_EQ(gui::Label::create()->getTextHeight(true), 0);
}

TEST_F(WidgetsTest, PackageCellsToggleAndPlaceTheirParts)
{
    gui::PackageCell* cell = make<gui::PackageCell>("cell", 10, 20, 80, 40);
    std::string log;
    gui::Skin* skin = gui::Skin::create();
    for (int index = 1; index <= 6; ++index)
    {
        // Each fake image is named after its state index, so the name of the current image tells
        // which state the cell shows.
        skin->setStateImage(gui_test::FakeImage::create(std::to_string(index), &log), index);
    }
    cell->setSkin(skin);
    auto* icon = gui_test::FakeImage::create("icon", &log);
    cell->setIconImage(icon);
    auto* text = gui::LabelImage::create();
    cell->setTextImage(text);
    EXPECT_EQ(text->getHAlign(), gui::ha_left);
    cell->setIconPos({4.0f, 5.0f}, false);
    cell->setTextPos({30.0f, 2.0f}, false);
    cell->addEventListener(gui::EVENT_PACKAGECELL_CHECKED, 15);
    cell->addEventListener(gui::EVENT_PACKAGECELL_UNCHECKED, 16);
    node->addWidget(cell);

    touch(kSGTouchBegan, 20, 30);
    touch(kSGTouchEnded, 20, 30);
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "15:15 cell>cell");
    EXPECT_EQ(static_cast<gui_test::FakeImage*>(cell->getCurrentImage())->name, "5");
    // The parts are placed from the cell's corner and fill what is left of it: x is 10 + 4 = 14
    // and the width 80 - 4 = 76. For the text, x is 10 + 30 = 40 and the height 40 - 2 = 38.
    EXPECT_EQ(icon->getBlock().x, 14.0f);
    EXPECT_EQ(icon->getBlock().width, 76.0f);
    EXPECT_EQ(text->getBlock().x, 40.0f);
    EXPECT_EQ(text->getBlock().height, 38.0f);
    // A second tap on the same spot undoes the first, with its own event and another state image.
    touch(kSGTouchBegan, 20, 30);
    touch(kSGTouchEnded, 20, 30);
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "16:16 cell>cell");
    EXPECT_EQ(static_cast<gui_test::FakeImage*>(cell->getCurrentImage())->name, "2");
}

} // namespace
