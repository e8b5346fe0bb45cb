/*
 * Drives a grid tile widget through its calls: cellInfo lays out empty slots, setupCell fills them
 * with frames and stores a handler id, and setCount shows, hides or adds frames. The fixture turns
 * set-up calls into strings, so a test can tell which positions reached the handler and in what
 * order. Other tests cover selection by slot and by touch, the lifetime of frames and handlers
 * when the grid is set up again, and the skin image chosen for a frame's state. Slots count from
 * 0, handler positions from 1.
 */
#include "core/base/SGScriptEngineHolder.h"
#include "gui/image/Skin.h"
#include "gui/richtile/RichTile.h"
#include "gui/richtile/RichTileCellFrame.h"
#include "gui/richtile/cell_setup.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "sources/gui/fake_image.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchCancelled;

namespace
{

// Rich tiles on a widget node; the set-up handler is stood in for by a recorder of
// "handler:position" calls that also checks it got the frame in that slot.
class RichTileTest : public gui_test::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The lambda reads tile when it is called, not when it is installed, so it can be set
        // before tile is assigned below.
        gui::setCellSetupCaller(
            [this](int handler, gui::Frame* frame, int position)
            {
                setups.push_back(std::to_string(handler) + ":" + std::to_string(position));
                // Position 7 belongs to slot 6. The frame must already sit in its slot when the
                // handler runs, or getFrame would not return it here.
                EXPECT_EQ(frame, tile->getFrame(position - 1));
            });
        tile = make<gui::RichTile>("tile", 0, 0, 200, 100);
        node->addWidget(tile);
    }

    // Counts children by name instead of asking the slots, so a frame left in the tree after
    // losing its slot is counted too.
    int countCellChildren() const
    {
        int count = 0;
        for (const engine2d::Retained<gui::Widget>& child : tile->getChildren())
        {
            count += child->getName() == "frameCell" ? 1 : 0;
        }
        return count;
    }

    gui::RichTile* tile = nullptr;
    std::vector<std::string> setups;
};

TEST_F(RichTileTest, CellsFillTheGridAndGrowDownward)
{
    // Gaps of 2 and 4 around cells of 10 by 20 put a cell every 12 units across and every 24 down.
    tile->cellInfo(2, 3, 2, 4, 10, 20, false);
    EXPECT_EQ(tile->getSlotCount(), 6);
    EXPECT_EQ(tile->getFrame(0), nullptr); // empty until set up
    tile->setupCell(7);
    EXPECT_EQ(tile->getCount(), 6);
    EXPECT_TRUE(setups.empty()); // the first cells are not handed to the handler
    EXPECT_EQ(countCellChildren(), 6);
    // With three columns slot 4 is row 1, column 1, hence x = 12 and y = 24.
    gui::RichTileCellFrame* fifth = tile->getFrame(4);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->getPosition(false).x, 12.0f);
    EXPECT_EQ(fifth->getPosition(false).y, 24.0f);
    EXPECT_EQ(fifth->getSize(false).width, 10.0f);
    EXPECT_EQ(fifth->getSize(false).height, 20.0f);

    tile->setSelectIdx(2);
    tile->setCount(6); // the current count: the selection stays
    EXPECT_EQ(tile->getSelectIdx(), 2);

    tile->setCount(8);
    // Growing from 6 to 8 hands over just the two new cells, tagged with the id given to
    // setupCell.
    EXPECT_EQ(setups, (std::vector<std::string>{"7:7", "7:8"}));
    // Unlike the repeated count above, a changed count drops the selection.
    EXPECT_EQ(tile->getSelectIdx(), -1);
    // Slot 7 is row 2, column 1: x = 12, y = 2 × 24 = 48.
    EXPECT_EQ(tile->getFrame(7)->getPosition(false).x, 12.0f);
    EXPECT_EQ(tile->getFrame(7)->getPosition(false).y, 48.0f);
    EXPECT_EQ(tile->getSize(false).width, 200.0f);
    EXPECT_EQ(tile->getSize(false).height, 72.0f); // three grid rows

    tile->setCount(4);
    EXPECT_TRUE(tile->getFrame(3)->getVisible());
    EXPECT_FALSE(tile->getFrame(4)->getVisible());
    // Four cells need two rows of 24, the gap below the last row included.
    EXPECT_EQ(tile->getSize(false).height, 48.0f);
    tile->setCount(0);
    for (int slot = 0; slot < tile->getSlotCount(); ++slot)
    {
        EXPECT_FALSE(tile->getFrame(slot)->getVisible()) << slot;
    }
    EXPECT_EQ(tile->getSize(false).height, 0.0f);
    EXPECT_EQ(tile->getSlotCount(), 8); // hidden cells keep their slots
    // The grid keeps the rows given to cellInfo, even though eight cells took three.
    EXPECT_EQ(tile->getRows(), 2);
    EXPECT_EQ(tile->getCols(), 3);
}

TEST_F(RichTileTest, SelectionBySlotAndByTouch)
{
    // Frames 10 wide every 5 units across: neighbours overlap.
    tile->cellInfo(1, 3, -5, 0, 10, 10, false);
    tile->setupCell(0);
    tile->setCount(3);
    node->tick(0.0f);

    // The frames span x 0 to 10, 5 to 15 and 10 to 20, so x = 7 misses slot 2.
    touch(kSGTouchBegan, 7, 5); // on slots 0 and 1: the later slot wins
    EXPECT_EQ(tile->getSelectIdx(), 1);
    EXPECT_TRUE(tile->getFrame(0)->getChecked()); // every frame hit shows as checked
    EXPECT_TRUE(tile->getFrame(1)->getChecked());
    EXPECT_FALSE(tile->getFrame(2)->getChecked());
    touch(kSGTouchCancelled, 7, 5);
    EXPECT_EQ(tile->getSelectIdx(), -1);
    EXPECT_FALSE(tile->getFrame(1)->getChecked());

    struct Case
    {
        int slot;
        int selected;
    };
    // Each bad slot follows a good one, so the test sees a real selection being cleared, not one
    // that was already -1.
    const Case cases[] = {{2, 2}, {3, -1}, {0, 0}, {-4, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        tile->setSelectIdx(c.slot);
        EXPECT_EQ(tile->getSelectIdx(), c.selected);
        for (int slot = 0; slot < 3; ++slot)
        {
            // When the selection is -1 no slot matches, so all three frames must be unchecked.
            EXPECT_EQ(tile->getFrame(slot)->getChecked(), slot == c.selected);
        }
    }
}

TEST_F(RichTileTest, EmptySlotsAndZeroColumnsAreSafe)
{
    // Before any set-up, and between cellInfo and setupCell, the slots are empty.
    tile->setCount(3);
    // The count is kept even though there is no slot to show it in.
    EXPECT_EQ(tile->getCount(), 3);
    tile->cellInfo(2, 2, 0, 0, 10, 10, false);
    tile->setSelectIdx(1);
    touch(kSGTouchBegan, 5, 5);
    touch(kSGTouchCancelled, 5, 5);
    tile->setCount(1);
    EXPECT_EQ(tile->getFrame(1), nullptr);

    // No columns: no slots; cells made later stack one per grid row.
    tile->cellInfo(2, 0, 0, 0, 10, 10, false);
    EXPECT_EQ(tile->getSlotCount(), 0);
    tile->setupCell(0);
    tile->setCount(3);
    EXPECT_EQ(tile->getFrame(2)->getPosition(false).x, 0.0f);
    // Without columns slot 2 falls in row 2, at 2 × 10, and three rows make the height of 30.
    EXPECT_EQ(tile->getFrame(2)->getPosition(false).y, 20.0f);
    EXPECT_EQ(tile->getSize(false).height, 30.0f);

    // Grids too large for memory are refused.
    tile->cellInfo(100000, 100000, 0, 0, 1, 1, false);
    // The product, 10,000,000,000, does not even fit a 32-bit int. The refused grid still clears
    // the three cells made before it.
    EXPECT_EQ(tile->getSlotCount(), 0);
    EXPECT_EQ(countCellChildren(), 0);
}

TEST_F(RichTileTest, SettingUpAgainReplacesTheFrames)
{
    tile->cellInfo(2, 2, 0, 0, 10, 10, false);
    tile->setupCell(0);
    gui::RichTileCellFrame* old = tile->getFrame(0);
    // The extra reference keeps the old frame alive, so its address cannot be reused for the new
    // one and its parent can still be read.
    old->retain();
    tile->setupCell(0);
    EXPECT_EQ(countCellChildren(), 4);
    EXPECT_NE(tile->getFrame(0), old);
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    // A frame taken out of the tree by a script still holds its slot.
    tile->removeWidget(tile->getFrame(1));
    // Draining lets go of references waiting in the pool, so the frame lives on only if its slot
    // holds one.
    gui_test::drainPool();
    tile->setCount(2);
    tile->setSelectIdx(1);
    EXPECT_TRUE(tile->getFrame(1)->getChecked());
    touch(kSGTouchBegan, 5, 5);
    EXPECT_EQ(tile->getSelectIdx(), 0);
    // cellInfo removes the cells and their frames.
    tile->cellInfo(1, 1, 0, 0, 10, 10, false);
    EXPECT_EQ(countCellChildren(), 0);
}

TEST_F(RichTileTest, SetUpHandlersAreReleasedWhenReplacedAndWithTheTile)
{
    engine2d::test::ScriptEngineLog log;
    engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(
        new engine2d::test::FakeScriptEngine(log));
    tile->cellInfo(1, 1, 0, 0, 10, 10, false);
    tile->setupCell(4);
    tile->setupCell(4);
    // Setting up with the same id again is not a replacement; releasing 4 here would leave the
    // tile with a dead handler.
    EXPECT_TRUE(log.removedHandlers.empty());
    tile->setupCell(9);
    EXPECT_EQ(log.removedHandlers, std::vector<int>{4});
    node->removeWidget(tile);
    gui_test::drainPool();
    EXPECT_EQ(log.removedHandlers, (std::vector<int>{4, 9}));
    // The engine writes to the local log, so it must not stay installed once the test returns.
    engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

TEST_F(RichTileTest, CellFramesTakeTheSkinImageOfTheirState)
{
    std::string log;
    gui::Skin* skin = gui::Skin::create();
    // States count from 1, so index 0 is only a filler. The checked images follow the plain ones,
    // three places further on.
    const char* names[] = {"",
                           "disabled",
                           "normal",
                           "hover",
                           "selected-disabled",
                           "selected-normal",
                           "selected-hover"};
    for (int state = 1; state <= 6; ++state)
    {
        skin->setStateImage(gui_test::FakeImage::create(names[state], &log), state);
    }
    tile->setSkin(skin);
    tile->cellInfo(1, 1, 0, 0, 10, 10, false);
    tile->setupCell(0);
    gui::RichTileCellFrame* frame = tile->getFrame(0);

    struct Case
    {
        bool enabled;
        int skinState;
        bool checked;
        const char* image;
    };
    // A disabled frame ignores its skin state. State 2 gives the hover image just as 1 does, while
    // the unknown state 7 falls back to the plain normal image even when checked.
    const Case cases[] = {
        {false, 0, false, "disabled"}, {false, 2, true, "selected-disabled"},
        {true, 1, false, "hover"},     {true, 2, true, "selected-hover"},
        {true, 0, false, "normal"},    {true, 0, true, "selected-normal"},
        {true, 7, true, "normal"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.image);
        frame->setEnabled(c.enabled);
        frame->setSkinState(c.skinState);
        frame->setChecked(c.checked);
        frame->updateSkin();
        auto* image = dynamic_cast<gui_test::FakeImage*>(frame->getImage());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->name, c.image);
    }
    // A skin without the state's image leaves the frame with none.
    gui::Skin* sparse = gui::Skin::create();
    frame->setSkin(sparse);
    frame->updateSkin();
    EXPECT_EQ(frame->getImage(), nullptr);
}

} // namespace
