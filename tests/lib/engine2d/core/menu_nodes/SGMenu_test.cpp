/*
 * Sends touches through the director to a menu in a running scene and compares what its items
 * report. Selection changes go into the fixture's own log and activations into the script log;
 * takeItemEvents joins both into one string and empties them, so each check covers only what
 * happened since the last one. The layout tests skip touches: they call an align method and
 * compare positions, which are relative to the window centre (240, 160).
 */
#include "core/base/SGArray.h"
#include "core/base/SGInteger.h"
#include "core/menu_nodes/SGMenu.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "core/script/SGScriptHandlePair.h"
#include "support/DirectorTest.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace engine2d::test
{
namespace
{

// An item that logs its selection changes; activation reaches the script log through its
// menu-click listener.
class LoggingItem : public SGMenuItem
{
public:
    // The item has no target, so its activation shows only through the listener. The log is kept
    // by reference and must outlive the item.
    LoggingItem(std::vector<std::string>& log, std::string name) : m_log(log), m_name(name)
    {
        initWithTarget(nullptr, nullptr);
    }

    void selected() override
    {
        SGMenuItem::selected();
        m_log.push_back("select " + m_name);
    }

    void unselected() override
    {
        SGMenuItem::unselected();
        m_log.push_back("unselect " + m_name);
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class MenuTest : public DirectorTest
{
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        SGScene* scene = makeScene("scene");
        director->runWithScene(scene);
        menu = named(SGMenu::create(), "menu");
        scene->addChild(menu);
        tick();
        // Drops the events of starting the scene, so that each test begins with an empty log.
        takeEvents();
    }

    // An item of the size, centred at the point of the menu (whose origin is the window's
    // centre).
    LoggingItem* addItem(const std::string& name, SGRect box, SGNode* parent = nullptr)
    {
        auto* item = named(new LoggingItem(itemLog, name), name);
        item->release();
        item->addNodeEventListener(MENU_ITEM_CLICKED_EVENT, 1);
        item->setContentSize(box.size);
        item->setPosition(box.origin);
        (parent != nullptr ? parent : menu)->addChild(item);
        return item;
    }

    // Touches in window points from the bottom left.
    void down(float x, float y)
    {
        // Touches are measured from the top of the window, so y is flipped: with a height of 320,
        // a y of 10 goes in as 310.
        touchesBegin({1}, {x}, {kHeight - y});
    }

    void move(float x, float y)
    {
        touchesMove({1}, {x}, {kHeight - y});
    }

    void up(float x, float y)
    {
        touchesEnd({1}, {x}, {kHeight - y});
    }

    // Item selection and activation lines, then cleared.
    std::string takeItemEvents()
    {
        // Selections come first and activations after them. The order inside each log is kept, but
        // the joined string does not show how the two logs interleaved.
        std::vector<std::string> lines = itemLog;
        for (const std::string& line : log.events)
        {
            if (line.compare(0, 4, "menu") == 0)
            {
                // Cutting the four letters of "menu" keeps the space after it, so "menu a" becomes
                // "activate a".
                lines.push_back("activate" + line.substr(4));
            }
        }
        itemLog.clear();
        log.events.clear();
        return joinLines(lines);
    }

    static SGArray* counts(std::initializer_list<int> values)
    {
        SGArray* array = SGArray::create();
        for (int value : values)
        {
            array->addObject(SGInteger::create(value));
        }
        return array;
    }

    SGMenu* menu = nullptr;
    std::vector<std::string> itemLog;
};

TEST_F(MenuTest, TakesATouchOnlyOnAnEnabledVisibleItem)
{
    // The menu's origin is the window centre (240, 160).
    LoggingItem* plain = addItem("plain", SGRect(0, 0, 40, 40));
    LoggingItem* disabled = addItem("disabled", SGRect(100, 0, 40, 40));
    LoggingItem* hidden = addItem("hidden", SGRect(-100, 0, 40, 40));
    disabled->setEnabled(false);
    hidden->setVisible(false);
    struct Case
    {
        float x;
        float y;
        bool isTaken;
    };
    const Case cases[] = {
        {10, 10, false},                     // outside every item
        {340, 160, false},                   // the disabled item
        {140, 160, false},                   // the hidden item
        {240, 160, true},  {260, 180, true}, // the item's corner: edges count
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        down(c.x, c.y);
        // The swallow flag is set anew by each touch: after a taken touch, the next refused one
        // must find it cleared.
        EXPECT_EQ(menu->isTouchSwallowEnabled(), c.isTaken);
        EXPECT_EQ(menu->getState(), c.isTaken ? kSGMenuStateTrackingTouch : kSGMenuStateWaiting);
        up(c.x, c.y);
        EXPECT_EQ(menu->getState(), kSGMenuStateWaiting);
        EXPECT_EQ(takeItemEvents(),
                  c.isTaken ? "select plain, unselect plain, activate plain" : "");
    }
    EXPECT_FALSE(plain->isSelected());
}

TEST_F(MenuTest, TracksTheFingerAcrossItems)
{
    addItem("a", SGRect(0, 0, 40, 40));
    addItem("b", SGRect(0, 0, 40, 40)); // overlaps a: the earlier child wins
    addItem("c", SGRect(100, 0, 40, 40));
    down(240, 160);
    // The item at menu x 100 lies at window x 240 + 100 = 340, so this move leaves a and enters c
    // in one step.
    move(340, 160);
    up(340, 160);
    EXPECT_EQ(takeItemEvents(), "select a, unselect a, select c, unselect c, activate c");

    // Moving off every item and lifting activates nothing.
    down(240, 160);
    move(10, 10);
    up(10, 10);
    EXPECT_EQ(takeItemEvents(), "select a, unselect a");
}

TEST_F(MenuTest, RefusesTouchesInsideAnInvisibleParentOrWhileDisabled)
{
    addItem("a", SGRect(0, 0, 40, 40));
    menu->setEnabled(false);
    down(240, 160);
    up(240, 160);
    menu->setEnabled(true);
    // The menu itself stays visible and enabled here; only the scene above it is hidden, so the
    // menu has to look at its ancestors too.
    menu->getParent()->setVisible(false);
    down(240, 160);
    up(240, 160);
    EXPECT_EQ(takeItemEvents(), "");
}

TEST_F(MenuTest, ExitAndRemovalForgetTheSelectedItem)
{
    LoggingItem* a = addItem("a", SGRect(0, 0, 40, 40));
    down(240, 160);
    // Removing the item in mid-touch clears the selection without calling unselected(), so the log
    // ends at "select a" and lifting the finger activates nothing.
    menu->removeChild(a, true);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    up(240, 160);
    EXPECT_EQ(takeItemEvents(), "select a");

    addItem("b", SGRect(0, 0, 40, 40));
    down(240, 160);
    // Unlike removal, leaving the scene in mid-touch does unselect the item, as the log below
    // shows.
    menu->onExit();
    EXPECT_EQ(menu->getState(), kSGMenuStateWaiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(takeItemEvents(), "select b, unselect b");
    // Balances the direct onExit call, so that the menu is entered again as the running scene
    // expects.
    menu->onEnter();
}

TEST_F(MenuTest, ColumnLayoutSpreadsRowsOverTheWindow)
{
    SGNode* a = addItem("a", SGRect(0, 0, 30, 40));
    SGNode* b = addItem("b", SGRect(0, 0, 30, 40));
    SGNode* c = addItem("c", SGRect(0, 0, 30, 40));
    // A row of n items splits the width 480 into n + 1 parts: two items stand at 160 and 320, less
    // 240 gives -80 and 80, and a single one stands at 0. The total height is -5 + 45 + 45 = 85,
    // which would centre the rows at 22.5 and -22.5; the expected values are the whole numbers 22
    // and -23.
    menu->alignItemsInColumnsWithArray(counts({2, 1}));
    EXPECT_EQ(a->getPosition(), SGPoint(-80, 22));
    EXPECT_EQ(b->getPosition(), SGPoint(80, 22));
    EXPECT_EQ(c->getPosition(), SGPoint(0, -23));

    // Counts that run out leave the remaining items where they are.
    c->setPosition(SGPoint(7, 7));
    menu->alignItemsInColumnsWithArray(counts({2}));
    EXPECT_EQ(c->getPosition(), SGPoint(7, 7));
    menu->alignItemsInColumnsWithArray(counts({}));
    // This position comes from the layout with one row of two, centred at height 0; the empty list
    // that followed moved nothing.
    EXPECT_EQ(a->getPosition(), SGPoint(-80, 0));
}

TEST_F(MenuTest, RowLayoutPlacesColumnsSideBySide)
{
    SGNode* a = addItem("a", SGRect(0, 0, 30, 40));
    SGNode* b = addItem("b", SGRect(0, 0, 50, 20));
    SGNode* c = addItem("c", SGRect(0, 0, 20, 40));
    menu->alignItemsInRowsWithArray(counts({2, 1}));
    // Widths 50 and 20: width = -10 + 60 + 30 = 80, x from -40. Heights: -5 + 45 + 25 = 65
    // and -5 + 45 = 40.
    EXPECT_EQ(a->getPosition(), SGPoint(-40 + 25, 65 - 160));
    // The second item of a column goes 50 lower, the height 40 of the first plus 10. The 160 taken
    // off is half the window height.
    EXPECT_EQ(b->getPosition(), SGPoint(-40 + 25, 65 - 50 - 160));
    // The second column starts 55 further right, the first one's width 50 plus 5, and half of its
    // own width 20 adds 10, which gives x = 25.
    EXPECT_EQ(c->getPosition(), SGPoint(-40 + 55 + 10, 40 - 160));

    // An incomplete last column was never measured: its items stay.
    c->setPosition(SGPoint(7, 7));
    menu->alignItemsInRowsWithArray(counts({2, 5}));
    EXPECT_EQ(c->getPosition(), SGPoint(7, 7));
}

TEST_F(MenuTest, VerticalAndHorizontalLayoutsUseScaledSizes)
{
    SGNode* a = addItem("a", SGRect(0, 0, 30, 40));
    SGNode* b = addItem("b", SGRect(0, 0, 50, 20));
    b->setScale(2.0f);
    menu->alignItemsVertically();
    // Height -5 + 45 + 45 = 85.
    EXPECT_EQ(a->getPosition(), SGPoint(0, 22.5f));
    // Scaled by 2, b counts as 40 high: from the top at 42.5, a takes 45 and half of b another 20,
    // which gives -22.5.
    EXPECT_EQ(b->getPosition(), SGPoint(0, -22.5f));
    menu->alignItemsHorizontallyWithPadding(10);
    // Width -10 + 40 + 110 = 140.
    EXPECT_EQ(a->getPosition(), SGPoint(-55, 0));
    // From the left edge at -70, a takes 30 + 10 and half of b's scaled width 100 adds 50, which
    // gives 20.
    EXPECT_EQ(b->getPosition(), SGPoint(20, 0));
}

} // namespace
} // namespace engine2d::test
