#include "gui/image/Image.h"
#include "gui/image/Skin.h"
#include "gui/richlist/RichList.h"
#include "gui/richlist/RichListCellFrame.h"
#include "gui/scroll/Scroll.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

#include <map>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchCancelled;
using engine2d::kSGTouchEnded;

namespace
{

constexpr int kUpdateHandler = 1;
constexpr int kSelectHandler = 2;

// A rich list on a widget node with listeners for its two events. Each cell update is kept
// as "item@cell" (1-based item, cell number), and the item each cell number last got.
class RichListTest : public gui_test::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        onHandler = [this](int, const gui::Event& event)
        {
            if (event.type == gui::EVENT_RICHLIST_CELLUPDATE)
            {
                updates.push_back(std::to_string(list->getUpdateItem()) + "@" +
                                  std::to_string(list->getUpdateCell()));
                shownByCell[list->getUpdateCell()] = list->getUpdateItem();
            }
        };
    }

    // A list of the size, with a scroll bar of the direction, cells set up.
    void makeList(float width, float height, bool isVertical, int gapX, int gapY, int cellWidth,
                  int cellHeight)
    {
        list = make<gui::RichList>("list", 0, 0, width, height);
        isVertical ? list->enableVScroll() : list->enableHScroll();
        list->addEventListener(gui::EVENT_RICHLIST_CELLUPDATE, kUpdateHandler);
        list->addEventListener(gui::EVENT_RICHLIST_SELECTIDX_CHANGED, kSelectHandler);
        node->addWidget(list);
        list->cellInfo(gapX, gapY, cellWidth, cellHeight, false);
        list->setupCell();
        node->tick(0.0f);
    }

    std::string takeUpdates()
    {
        std::string text;
        for (const std::string& update : updates)
        {
            text += (text.empty() ? "" : " ") + update;
        }
        updates.clear();
        return text;
    }

    int countCellChildren() const
    {
        int count = 0;
        for (const engine2d::Retained<gui::Widget>& child : list->getChildren())
        {
            count += child->getName() == "frameCell" ? 1 : 0;
        }
        return count;
    }

    // Every slot in use shows, by the events, the item of its place; slots past the items
    // are hidden.
    void expectCellsShowTheirItems()
    {
        const int first = list->getFirstLine() * 2;
        for (int slot = 0; slot < list->getCount(); ++slot)
        {
            SCOPED_TRACE(slot);
            const int item = first + slot;
            gui::RichListCellFrame* frame = list->getFrame(slot);
            if (item >= list->getMaxCount())
            {
                EXPECT_FALSE(frame->getVisible());
                continue;
            }
            EXPECT_TRUE(frame->getVisible());
            const int cell = list->idx2CellIdx(item);
            EXPECT_EQ(shownByCell[cell], item + 1);
            EXPECT_EQ(frame->getPosition(false).y,
                      gui::roundUnit(static_cast<float>(slot / 2 * 30 - list->getLineOffset())));
        }
    }

    gui::RichList* list = nullptr;
    std::vector<std::string> updates;
    std::map<int, int> shownByCell;
};

TEST_F(RichListTest, CountChangesUpdateTheCellsInView)
{
    // Three lines of two 50 x 30 cells in view, and a spare line: 8 slots.
    makeList(100, 90, true, 0, 0, 50, 30);
    EXPECT_EQ(list->getRows(), 3);
    EXPECT_EQ(list->getCols(), 2);
    EXPECT_EQ(list->getCount(), 8);
    EXPECT_EQ(takeUpdates(), ""); // set-up leaves an empty list
    list->setMaxCount(100);
    EXPECT_EQ(takeUpdates(), "1@1 2@2 3@3 4@4 5@5 6@6 7@7 8@8");
    gui::Scroll* bar = list->getScrollBar();
    EXPECT_EQ(bar->getContentLength(), 50 * 30);
    EXPECT_EQ(bar->getViewLength(), 90);

    list->onScrollV(30);
    EXPECT_EQ(takeUpdates(), "9@1 10@2"); // the recycled line shows the next items
    EXPECT_EQ(list->getFrame(0)->getPosition(false).y, 0.0f);
    EXPECT_EQ(list->idx2CellIdx(2), 3);
    EXPECT_EQ(list->idx2CellIdx(0), 0);  // scrolled out
    EXPECT_EQ(list->idx2CellIdx(10), 0); // past the slots
    list->onScrollV(45);                 // within the line: no recycling, the cells move up
    EXPECT_EQ(takeUpdates(), "");
    EXPECT_EQ(list->getFrame(0)->getPosition(false).y, -14.0f); // -15 rounded as widgets do

    // Shrinking so that the view would lie past the end pulls the first line back.
    list->onScrollV(30 * 45);
    takeUpdates();
    list->setMaxCount(60);
    EXPECT_EQ(list->getFirstLine(), 30 - 3);
    EXPECT_EQ(takeUpdates(), "55@3 56@4 57@5 58@6 59@7 60@8");
    EXPECT_EQ(bar->getOffset(), 27.0f * 30.0f);
    EXPECT_EQ(bar->getContentLength(), 30 * 30);

    // Items that fit: the content is the view and the offset 0.
    list->setMaxCount(5);
    EXPECT_EQ(takeUpdates(), "1@3 2@4 3@5 4@6 5@7");
    EXPECT_EQ(bar->getContentLength(), 90);
    EXPECT_EQ(bar->getOffset(), 0.0f);
    EXPECT_TRUE(list->getFrame(4)->getVisible());
    EXPECT_FALSE(list->getFrame(5)->getVisible());
}

TEST_F(RichListTest, ItemEditsChangeOnlyTheCount)
{
    makeList(100, 90, true, 0, 0, 50, 30);
    list->setMaxCount(3);
    list->remove(3); // the count as index: nothing
    EXPECT_EQ(list->getMaxCount(), 3);
    list->insert(3); // appends
    EXPECT_EQ(list->getMaxCount(), 4);
    list->insert(9);
    list->remove(-1);
    EXPECT_EQ(list->getMaxCount(), 4);
    list->remove(0);
    list->popBack();
    list->pushBack();
    EXPECT_EQ(list->getMaxCount(), 3);
    // A negative count sticks.
    list->setMaxCount(-2);
    for (const auto& edit : std::vector<std::function<void()>>{[this] { list->setMaxCount(4); },
                                                               [this] { list->insert(0); },
                                                               [this] { list->pushBack(); },
                                                               [this] { list->popBack(); },
                                                               [this] { list->setupCell(); }})
    {
        edit();
        EXPECT_EQ(list->getMaxCount(), -2);
    }
}

TEST_F(RichListTest, AThousandItemsScrollThroughRecycledCells)
{
    makeList(100, 90, true, 0, 0, 50, 30);
    list->setMaxCount(1000);
    const int frames = countCellChildren();
    EXPECT_EQ(frames, 8);
    // Drag the content up in steps, a frame after each move, then back down.
    for (int round = 0; round < 6; ++round)
    {
        drag(50, 80, 0, -70, 7);
        SCOPED_TRACE(round);
        expectCellsShowTheirItems();
    }
    EXPECT_GT(list->getFirstLine(), 6);
    drag(50, 10, 0, 70, 7);
    expectCellsShowTheirItems();

    list->scrollToEnd();
    EXPECT_EQ(list->getFirstLine(), (500 * 30 - 90) / 30);
    EXPECT_EQ(list->getLineOffset(), (500 * 30 - 90) % 30);
    expectCellsShowTheirItems();
    EXPECT_EQ(shownByCell[list->idx2CellIdx(999)], 1000);
    list->onScrollV(0); // line by line back to the top, one event per recycled cell
    updates.clear();
    expectCellsShowTheirItems();
    list->scrollToEnd();
    updates.clear();
    list->scrollToBegin();
    EXPECT_EQ(takeUpdates().substr(0, 2), "1@");
    EXPECT_EQ(list->getScrollBar()->getOffset(), 0.0f);
    expectCellsShowTheirItems();
    EXPECT_EQ(countCellChildren(), frames);
}

TEST_F(RichListTest, SelectionFollowsTheSlotAndFiresOnChange)
{
    makeList(100, 90, true, 0, 0, 50, 30);
    list->setMaxCount(20);
    node->tick(0.0f);
    takeCalls();
    EXPECT_EQ(list->getSelectIdx(), -1);

    touch(kSGTouchBegan, 75, 40); // slot 3: second line, right
    touch(kSGTouchEnded, 75, 40);
    EXPECT_EQ(list->getSelectIdx(), 3);
    EXPECT_TRUE(list->getFrame(3)->getChecked());
    EXPECT_EQ(takeCalls(), "2:18 list>list");
    touch(kSGTouchBegan, 75, 40); // the same slot: no event
    touch(kSGTouchEnded, 75, 40);
    EXPECT_EQ(takeCalls(), "");

    list->onScrollV(60); // the selection belongs to the slot
    EXPECT_EQ(list->getSelectIdx(), 7);
    takeCalls();
    list->setSelectIdx(4); // slot 0 now
    EXPECT_EQ(list->getSelectIdx(), 4);
    EXPECT_EQ(takeCalls(), "2:18 list>list");
    list->setSelectIdx(-3);
    EXPECT_EQ(list->getSelectIdx(), -1);
    list->setSelectIdx(100); // outside the slots
    EXPECT_EQ(list->getSelectIdx(), -1);
    touch(kSGTouchBegan, 75, 40);
    touch(kSGTouchCancelled, 75, 40);
    EXPECT_EQ(list->getSelectIdx(), -1);
}

TEST_F(RichListTest, CellsDrawTheirSkinStateWhereTheyAreScrolled)
{
    gui::Skin* skin = gui::Skin::create();
    const auto addSolid = [skin](int state, unsigned char r, unsigned char g)
    {
        gui::CTexture* texture = makeSolidTexture(r, g, 0);
        skin->setStateImage(gui::Image::create(texture, gui::Pixmap{0, 0, 2, 2}), state);
        texture->release();
    };
    addSolid(2, 0, 255); // normal: green
    addSolid(5, 255, 0); // selected: red
    list = make<gui::RichList>("list", 0, 0, 100, 90);
    list->setSkin(skin);
    list->enableVScroll();
    node->addWidget(list);
    list->cellInfo(0, 0, 50, 30, false);
    list->setupCell();
    list->setMaxCount(20);
    list->setSelectIdx(3);
    const auto draw = [this]
    {
        node->tick(0.0f);
        clearSurface();
        node->visit();
    };
    draw();
    EXPECT_TRUE(uiPixelNear(75, 45, {255, 0, 0, 255}));
    EXPECT_TRUE(uiPixelNear(25, 45, {0, 255, 0, 255}));
    list->onScrollV(15);
    draw();
    EXPECT_TRUE(uiPixelNear(75, 20, {255, 0, 0, 255}));
    EXPECT_TRUE(uiPixelNear(75, 50, {0, 255, 0, 255}));
    EXPECT_TRUE(uiPixelNear(25, 85, {0, 255, 0, 255})); // the spare line, in view
    EXPECT_TRUE(uiPixelNear(25, 100, {0, 0, 0, 0}));    // clipped to the list
}

TEST_F(RichListTest, HorizontalListsRunAlongX)
{
    // Two rows of two columns in view: lines are columns of two cells.
    makeList(60, 60, false, 0, 0, 30, 30);
    EXPECT_EQ(list->getCount(), 6);
    list->setMaxCount(9);
    EXPECT_EQ(list->getScrollBar()->getContentLength(), 5 * 30);
    takeUpdates();
    list->onScrollH(40);
    EXPECT_EQ(takeUpdates(), "7@1 8@2");
    EXPECT_EQ(list->getFrame(1)->getPosition(false).x, -9.0f); // -10 rounded
    EXPECT_EQ(list->getFrame(1)->getPosition(false).y, 30.0f);
}

TEST_F(RichListTest, UnusableGeometryChangesNothing)
{
    // No scroll bar.
    list = make<gui::RichList>("list", 0, 0, 100, 90);
    node->addWidget(list);
    list->cellInfo(0, 0, 50, 30, false);
    list->setupCell();
    EXPECT_EQ(list->getCount(), 0);
    list->setMaxCount(10);
    list->onScrollV(30);
    list->scrollToEnd();
    EXPECT_EQ(list->getMaxCount(), 0);

    // A zero pitch, and a widget too narrow for a column.
    list->enableVScroll();
    list->cellInfo(0, 0, 0, 0, false);
    EXPECT_EQ(list->getCount(), 0);
    list->setSize(engine2d::SGSize(0, 90), false);
    list->cellInfo(0, 0, 50, 30, false);
    list->setupCell();
    list->setMaxCount(10);
    list->setSelectIdx(1);
    touch(kSGTouchBegan, 1, 1);
    list->onScrollV(30);
    EXPECT_EQ(list->getSelectIdx(), -1);
    EXPECT_EQ(countCellChildren(), 0);

    // A view that would need more cells than memory allows.
    list->setSize(engine2d::SGSize(1.0e9f, 1.0e9f), false);
    list->cellInfo(0, 0, 1, 1, false);
    EXPECT_EQ(list->getCount(), 0);
}

TEST_F(RichListTest, SettingUpAgainReplacesTheFrames)
{
    makeList(100, 90, true, 0, 0, 50, 30);
    gui::RichListCellFrame* old = list->getFrame(0);
    old->retain();
    list->setupCell();
    EXPECT_EQ(countCellChildren(), 8);
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    // A frame taken out of the tree by a script still holds its slot.
    list->removeWidget(list->getFrame(0));
    gui_test::drainPool();
    list->setMaxCount(30);
    list->onScrollV(45);
    touch(kSGTouchBegan, 75, 40);
    EXPECT_EQ(list->getSelectIdx(), 2 + 3); // first line 1, slot 3
    list->cellInfo(0, 0, 100, 90, false);   // one cell and a spare
    EXPECT_EQ(countCellChildren(), 0);
    EXPECT_EQ(list->getCount(), 2);
}

} // namespace
