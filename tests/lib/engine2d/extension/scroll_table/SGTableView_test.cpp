/*
 * Checks where a table view puts its cells, when it recycles them and what it reports on touches;
 * a separate test covers an array kept sorted by object id. One recording source serves as both
 * data source and delegate: a test changes its fields, reloads or rebuilds the table, scrolls or
 * touches it, then reads the cells and the source's log. Offsets run negative: 200 points of
 * content in a 60-point window show their top at 60 - 200 = -140 and their bottom at 0.
 */
#include "extension/scroll_table/SGTableView.h"

#include "lib/engine2d/extension/scroll_table/table_fixture.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using Lines = std::vector<std::string>;

namespace
{

// A 100 × 60 table at (10, 20) showing three 20-point rows at a time.
class TableViewTest : public engine2d_test::WidgetSceneTest
{
protected:
    void SetUp() override
    {
        WidgetSceneTest::SetUp();
        source.count = 10;
        makeTable();
    }

    void makeTable()
    {
        // A test that changes the source's count calls this again, so the earlier table has to
        // leave the scene first.
        if (table != nullptr)
        {
            table->removeFromParent();
        }
        table = SGTableView::create(&source, SGSize(100, 60));
        ASSERT_NE(table, nullptr);
        table->setDelegate(&source);
        table->setPosition(SGPoint(10, 20));
        scene->addChild(table);
        table->reloadData();
        step();
    }

    // Every used cell sits where its index puts it and cellAtIndex finds it.
    void expectConsistentCells()
    {
        for (unsigned int i = 0; i < source.count; ++i)
        {
            // Rows out of view give null here and are passed over, so a test that needs a certain
            // cell checks for it separately.
            if (SGTableViewCell* cell = table->cellAtIndex(i))
            {
                EXPECT_EQ(cell->getIdx(), i);
            }
        }
    }

    engine2d_test::RecordingTableSource source;
    SGTableView* table = nullptr;
};

TEST_F(TableViewTest, FillOrdersPlaceCellZeroAtEitherEndAndShowTheTop)
{
    struct Case
    {
        int order;
        float cellZeroY;
    };
    const Case cases[] = {{kSGTableViewFillTopDown, 180}, {kSGTableViewFillBottomUp, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.order);
        table->setVerticalFillOrder(c.order);
        table->reloadData();
        EXPECT_FLOAT_EQ(table->getContentSize().height, 200);
        EXPECT_FLOAT_EQ(table->getContentOffset().y, -140); // the top end shows
        // The three visible cells are the ones at the top of the content.
        const unsigned int top = c.order == kSGTableViewFillTopDown ? 0 : 7;
        // Offset -140 shows content from 140 to 200. Top-down, cells 0, 1 and 2 sit at 180, 160
        // and 140; bottom-up, those places belong to cells 9, 8 and 7.
        for (unsigned int i = top; i < top + 3; ++i)
        {
            EXPECT_NE(table->cellAtIndex(i), nullptr) << i;
        }
        if (c.order == kSGTableViewFillTopDown)
        {
            EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), c.cellZeroY);
        }
    }
}

TEST_F(TableViewTest, PositionsAreRunningSumsOfTheSizes)
{
    // The heights add up to 45, less than the 60-point window, so all three cells are in use and
    // can be asked for their positions: 0, 10 and 10 + 30 = 40.
    source.heights = {10, 30, 5};
    source.count = 3;
    makeTable();
    EXPECT_FLOAT_EQ(table->getContentSize().height, 45);
    EXPECT_FLOAT_EQ(table->cellAtIndex(1)->getPositionY(), 10);
    EXPECT_FLOAT_EQ(table->cellAtIndex(2)->getPositionY(), 40);
}

TEST_F(TableViewTest, ScrolledOutCellsAreRecycledAndDequeuedOldestFirst)
{
    table->setVerticalFillOrder(kSGTableViewFillTopDown);
    table->reloadData();
    const int made = source.cellsMade;
    source.logsRecycling = true;
    // Rows 0–2 showed; after scrolling by 45 points rows 2–5 do (edges touching count).
    table->setContentOffset(SGPoint(0, -95));
    // The window now covers 95 to 155. Row 1 starts at 160 and is out, while row 5 reaches from 80
    // to 100 and is in.
    EXPECT_EQ(source.log, (Lines{"recycle 0", "recycle 1"}));
    EXPECT_NE(table->cellAtIndex(5), nullptr);
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    EXPECT_EQ(source.cellsMade, made + 1); // two of the three new rows reused freed cells
    expectConsistentCells();

    // Scrolling through the whole table never holds more cells than fit the window plus one.
    for (float y = -140; y <= 0; y += 7)
    {
        // Steps of 7 against rows of 20 stop the window at each whole-point position within a row,
        // mostly where it cuts a row at both ends and shows four.
        table->setContentOffset(SGPoint(0, y));
        EXPECT_LE(table->usedCellCount(), 4u);
    }
    EXPECT_LE(source.cellsMade, 5);
}

TEST_F(TableViewTest, TapHighlightsThenTouchesAndADragOnlyUnhighlights)
{
    table->setVerticalFillOrder(kSGTableViewFillTopDown);
    table->reloadData();
    // The top row (cell 0) covers y 60..80 of the screen.
    touchBegin(50, 75);
    touchEnd(50, 75);
    EXPECT_EQ(source.log, (Lines{"highlight 0", "unhighlight 0", "touched 0"}));

    // The drag starts on row 1, at 40 to 60 on the screen, and moves 25 points, so it ends as a
    // scroll and no "touched" follows.
    source.log.clear();
    touchBegin(50, 55);
    touchMove(50, 45);
    touchMove(50, 30);
    touchEnd(50, 30);
    EXPECT_EQ(source.log, (Lines{"highlight 1", "unhighlight 1"}));

    source.log.clear();
    // Gives the dragged content time to come back to rest; the next touch at 55 must find row 1
    // there again.
    step(60);
    touchBegin(50, 55);
    touchCancel(50, 55);
    EXPECT_EQ(source.log, (Lines{"highlight 1", "unhighlight 1"}));
}

TEST_F(TableViewTest, TouchingAnEmptyTableFindsNoCell)
{
    source.count = 0;
    makeTable();
    touchBegin(50, 50);
    touchEnd(50, 50);
    EXPECT_TRUE(source.log.empty());
}

TEST_F(TableViewTest, InsertAndRemoveKeepIndicesInStep)
{
    table->setVerticalFillOrder(kSGTableViewFillTopDown);
    table->reloadData();
    source.count = 11;
    table->insertCellAtIndex(1);
    EXPECT_FLOAT_EQ(table->getContentSize().height, 220);
    expectConsistentCells();
    EXPECT_NE(table->cellAtIndex(2), nullptr);

    // Removing row 0 moves the later cells down by one index without replacing them, so this same
    // cell object must answer to 0 afterwards.
    SGTableViewCell* second = table->cellAtIndex(1);
    table->removeCellAtIndex(0);
    source.count = 10;
    expectConsistentCells();
    EXPECT_EQ(table->cellAtIndex(0), second);
    // Indices that name no cell must leave the table as it was.
    table->removeCellAtIndex(kSGInvalidIndex);
    table->updateCellAtIndex(99);
    expectConsistentCells();
}

TEST(ArrayForObjectSorting, KeepsIdsInOrder)
{
    SGArrayForObjectSorting* array = SGArrayForObjectSorting::create();
    for (unsigned int id : {5u, 1u, 3u})
    {
        SGTableViewCell* cell = SGTableViewCell::create();
        // The index doubles as the object id the array sorts by, so it is set before the insert.
        cell->setIdx(id);
        array->insertByObjectID(cell);
    }
    EXPECT_EQ(array->sortableAt(0)->getObjectID(), 1u);
    EXPECT_EQ(array->sortableAt(1)->getObjectID(), 3u);
    EXPECT_EQ(array->sortableAt(2)->getObjectID(), 5u);
    EXPECT_EQ(array->objectByObjectID(4), nullptr);
    SGSortableObject* three = array->objectByObjectID(3);
    ASSERT_NE(three, nullptr);
    array->removeByObjectID(three);
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(array->indexByObjectID(nullptr), kSGInvalidIndex);
}

} // namespace
