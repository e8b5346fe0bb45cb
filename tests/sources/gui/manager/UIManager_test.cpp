#include "gui/manager/UIManager.h"

#include "core/node/SGNode.h"
#include "gui/font/FontCache.h"
#include "gui/graphic/texture/texture_factories.h"
#include "gui/image/Image.h"
#include "gui/manager/UIView.h"
#include "sources/gui/gui_fixture.h"
#include "gui/text/LabelImage.h"

#include <gtest/gtest.h>

using gui::UIManager;

namespace
{

using UIManagerTest = gui_test::GuiTest;

TEST_F(UIManagerTest, FontCachesFollowTheScaleFactor)
{
    UIManager* manager = UIManager::sharedManager();
    EXPECT_EQ(manager->getFontCache(20), nullptr); // not initialised
    gui::setScaleFactor(1.5f);
    manager->init(gui_test::kLatinFont);
    const int expected[] = {27, 33, 36, 45};
    for (int row = 0; row < gui::kFontCacheRows; ++row)
    {
        EXPECT_EQ(gui::getFontCacheRow(row).scaledSize, expected[row]);
        // Cells grow past the size to hold its wide glyphs, and stop at twice the size.
        const int cellSize = manager->getFontCacheOfRow(row)->getCellSize();
        EXPECT_GT(cellSize, expected[row] + 2);
        EXPECT_LE(cellSize, 2 * expected[row] + 2);
        EXPECT_EQ(manager->getFontCacheOfRow(row)->getTexture()->getLayer(), 100);
    }
    EXPECT_EQ(manager->getFontCache(34), manager->getFontCacheOfRow(2));
    // A size past the last row gets a cache whose cells hold its whole glyphs; nearby sizes
    // share it.
    auto* large = static_cast<gui::FontCache*>(manager->getFontCache(50));
    EXPECT_NE(large, manager->getFontCacheOfRow(3));
    EXPECT_GE(large->getCellSize(), 50 * 1.16);
    EXPECT_EQ(manager->getFontCache(49), large);
    EXPECT_EQ(large->getTexture()->getLayer(), 100);
    EXPECT_EQ(manager->getFontCache(1), manager->getFontCacheOfRow(0));
    EXPECT_EQ(manager->getFontShader()->getLayer(), 100);

    // A second init resets the caches to the current table and scale.
    gui::LabelImage* label = gui::LabelImage::create();
    label->setFontSize(20, false);
    label->setText(L"abc");
    EXPECT_EQ(manager->getFontCacheCount(0), 3);
    EXPECT_EQ(manager->getFontCacheCount(7), 0);
    gui::setScaleFactor(1.0f);
    gui::setFontCacheSize(0, 16, 512, 512);
    gui::setFontCacheSize(9, 1, 1, 1); // ignored
    manager->init(gui_test::kLatinFont);
    EXPECT_GT(manager->getFontCacheOfRow(0)->getCellSize(), 16 + 2);
    EXPECT_LE(manager->getFontCacheOfRow(0)->getCellSize(), 2 * 16 + 2);
    EXPECT_EQ(manager->getFontCacheOfRow(0)->getTexture()->getWidth(), 512);
    EXPECT_EQ(manager->getFontCacheCount(0), 0);

    // A row first used after a change of the table is made as the table was at init.
    manager->uninit();
    manager->init(gui_test::kLatinFont);
    gui::setFontCacheSize(1, 22, 256, 256);
    EXPECT_EQ(manager->getFontCacheOfRow(1)->getTexture()->getWidth(), 1024);
}

TEST_F(UIManagerTest, TexturesAreKeptUnderNames)
{
    UIManager* manager = UIManager::sharedManager();
    auto* texture = new gui::CTexture();
    manager->addTexture(texture, "bg");
    texture->release();
    // Storing the same texture again must not free it on the way.
    manager->addTexture(texture, "bg");
    EXPECT_EQ(manager->findTexture("bg"), texture);
    EXPECT_EQ(texture->retainCount(), 1u);
    manager->addTexture(nullptr, "bg");
    EXPECT_EQ(manager->findTexture("bg"), texture);
    EXPECT_EQ(manager->findTexture("other"), nullptr);
}

TEST_F(UIManagerTest, ColourImagesShareOneWhiteTexture)
{
    UIManager* manager = UIManager::sharedManager();
    manager->init(gui_test::kLatinFont);
    gui::Image* first = manager->createColorImage();
    gui::Image* second = manager->createColorImage();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getTexture(), manager->findTexture("colortexture"));
    EXPECT_EQ(first->getTexture()->getWidth(), 1);

    first->setColor({0, 0, 255, 255});
    first->setBlock({0, 0, 20, 20});
    gui::RenderLayer* layer = makeLayer();
    layer->begin();
    first->drawTo(layer, nullptr);
    layer->upload();
    layer->draw();
    EXPECT_TRUE(uiPixelNear(10, 10, engine2d_test::Rgba8{0, 0, 255, 255}));
    layer->release();

    // uninit drops it; the next colour image makes it again.
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    manager->uninit();
    EXPECT_EQ(manager->findTexture("colortexture"), nullptr);
    manager->init(gui_test::kLatinFont);
    ASSERT_NE(manager->createColorImage(), nullptr);
    EXPECT_NE(manager->findTexture("colortexture"), nullptr);
}

struct CountingView : gui::UIView
{
    explicit CountingView(int& created) : created(created)
    {
    }
    void onCreate() override
    {
        ++created;
    }
    int& created;
};

TEST_F(UIManagerTest, ViewsAreShownOnceAndHiddenAgain)
{
    UIManager* manager = UIManager::sharedManager();
    manager->init(gui_test::kLatinFont);
    int created = 0;
    manager->setViewFactory("bag", [&created] { return new CountingView(created); });
    auto* parent = new engine2d::SGNode();

    manager->showView("nothing", parent); // no view, no factory
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    manager->showView("bag", parent);
    manager->showView("bag", parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(created, 1);
    gui::UIView* view = manager->findView("bag");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isShown());

    manager->hideView("bag");
    manager->hideView("bag");
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    manager->showView("bag", parent);
    EXPECT_EQ(created, 1); // the node is made once
    EXPECT_EQ(parent->getChildrenCount(), 1u);

    // A name keeps its first view.
    auto* other = new CountingView(created);
    manager->addView(other, "bag");
    EXPECT_EQ(manager->findView("bag"), view);
    delete other;

    manager->uninit();
    EXPECT_EQ(manager->findView("bag"), nullptr);
    parent->release();
}

TEST_F(UIManagerTest, InitUninitCyclesLeaveNothingDangling)
{
    UIManager* manager = UIManager::sharedManager();
    gui::RenderLayer* layer = makeLayer();
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE(cycle);
        manager->init(gui_test::kCjkFont);
        ASSERT_TRUE(manager->isInitialised());
        auto* label = new gui::LabelImage();
        label->setBlock({0, 0, 100, 40});
        label->setText(L"\u4E2D\u6587 text");
        layer->begin();
        label->drawTo(layer, nullptr);
        layer->upload();
        layer->draw();
        // The caches go while the label still holds its glyphs; letting go afterwards must
        // touch nothing that went with them.
        manager->uninit();
        EXPECT_EQ(manager->getWidgetShader(), nullptr);
        label->setText(L"again"); // laid out with no caches: nothing
        label->drawTo(layer, nullptr);
        label->release();
        layer->begin(); // drops the buffer of the old atlas
    }
    // The layer still maps the atlases of earlier cycles; it never reads them again.
    layer->release();
}

} // namespace
