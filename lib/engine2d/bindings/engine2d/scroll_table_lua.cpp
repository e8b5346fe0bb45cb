/*
 * Lets Lua functions act as the delegate and data source of scroll and table views. Scripts
 * register a handler for each event kind, and its id is stored on the view. The C++ delegates and
 * data source hold no state: on each call they look up the id by view and kind, then run the
 * handler through the script engine. The view's user object keeps these helpers alive: a scroll
 * view holds its delegate directly, while a table view holds a dictionary with both helpers in it.
 */
#include "bindings/engine2d/scroll_table_lua.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/base/SGScriptEngineProtocol.h"
#include "extension/scroll_table/SGTableView.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{
namespace
{

using extension::SGScrollView;
using extension::SGTableView;
using extension::SGTableViewCell;

// Separate keys let the delegate and the data source share one dictionary without displacing each
// other.
constexpr const char* kDelegateKey = "TableViewDelegate";
constexpr const char* kDataSourceKey = "TableViewDataSource";

// Returns 0 for "no handler", also for a null view, so callers can pass on the result of a failed
// cast.
int handlerFor(SGScrollView* view, int kind)
{
    return view != nullptr ? view->getScriptHandler(kind) : 0;
}

// Forwards a table view's events to the handlers it keeps.
class LuaTableViewDelegate : public SGObject, public extension::SGTableViewDelegate
{
public:
    void scrollViewDidScroll(SGScrollView* view) override
    {
        // The callback carries a plain scroll view; one that is no table view casts to null, finds
        // no handler and is ignored.
        forward(SGTableView::kTableViewScroll, dynamic_cast<SGTableView*>(view), nullptr);
    }
    void scrollViewDidZoom(SGScrollView* view) override
    {
        forward(SGTableView::kTableViewZoom, dynamic_cast<SGTableView*>(view), nullptr);
    }
    void tableCellTouched(SGTableView* table, SGTableViewCell* cell) override
    {
        forwardCell(SGTableView::kTableCellTouched, table, cell);
    }
    void tableCellHighlight(SGTableView* table, SGTableViewCell* cell) override
    {
        forwardCell(SGTableView::kTableCellHighLight, table, cell);
    }
    void tableCellUnhighlight(SGTableView* table, SGTableViewCell* cell) override
    {
        forwardCell(SGTableView::kTableCellUnhighLight, table, cell);
    }
    void tableCellWillRecycle(SGTableView* table, SGTableViewCell* cell) override
    {
        forwardCell(SGTableView::kTableCellWillRecycle, table, cell);
    }

private:
    // Cell events without a cell are dropped here. Scroll and zoom call forward directly, since
    // they have no cell to give.
    static void forwardCell(int kind, SGTableView* table, SGTableViewCell* cell)
    {
        if (cell != nullptr)
        {
            forward(kind, table, cell);
        }
    }

    static void forward(int kind, SGTableView* table, SGTableViewCell* cell)
    {
        const int handler = handlerFor(table, kind);
        if (handler != 0)
        {
            SGLuaEngine::sharedEngine()->handleTableViewEvent(kind, handler, table, cell, 0,
                                                              nullptr);
        }
    }
};

// Asks a table view's handlers for its cells; their results come back last-first.
class LuaTableViewDataSource : public SGObject, public extension::SGTableViewDataSource
{
public:
    // Expects exactly two numbers, height first and width second, because results arrive reversed:
    // a script returning 40, 200 yields 200 at position 0 and 40 at position 1, a size of 200 x
    // 40. Anything else gives a zero size.
    SGSize tableCellSizeForIndex(SGTableView* table, unsigned int index) override
    {
        SGArray* results = ask(SGTableView::kTableCellSizeForIndex, table, index);
        auto* width = results != nullptr && results->count() == 2
                          ? dynamic_cast<SGDouble*>(results->objectAtIndex(0))
                          : nullptr;
        // The second result is read only when the first was a number, which also guards against
        // null results.
        auto* height =
            width != nullptr ? dynamic_cast<SGDouble*>(results->objectAtIndex(1)) : nullptr;
        if (height == nullptr)
        {
            return SGSize(0, 0);
        }
        return SGSize(static_cast<float>(width->getValue()),
                      static_cast<float>(height->getValue()));
    }

    SGTableViewCell* tableCellAtIndex(SGTableView* table, unsigned int index) override
    {
        // The cell itself is asked for under kTableCellSizeAtIndex; sizes use
        // kTableCellSizeForIndex. Position 0 holds the last value the script returned.
        SGArray* results = ask(SGTableView::kTableCellSizeAtIndex, table, index);
        if (results == nullptr || results->count() == 0)
        {
            return nullptr;
        }
        return dynamic_cast<SGTableViewCell*>(results->objectAtIndex(0));
    }

    unsigned int numberOfCellsInTableView(SGTableView* table) override
    {
        // The count belongs to the whole table, so the index is just a filler.
        SGArray* results = ask(SGTableView::kNumberOfCellsInTableView, table, 0);
        auto* count = results != nullptr && results->count() > 0
                          ? dynamic_cast<SGDouble*>(results->objectAtIndex(0))
                          : nullptr;
        // Negative or absurd counts from a script make an empty table, not a huge one.
        if (count == nullptr || !(count->getValue() >= 0) || count->getValue() > 4294967295.0)
        {
            return 0;
        }
        // The value is in range here, and a fraction is cut off: 3.7 gives 3. NaN was turned away
        // above, because !(NaN >= 0) is true.
        return static_cast<unsigned int>(count->getValue());
    }

private:
    // Null means no handler is registered, while an empty array means the handler gave no result;
    // callers check for both. They read the array without releasing it.
    static SGArray* ask(int kind, SGTableView* table, unsigned int index)
    {
        const int handler = handlerFor(table, kind);
        if (handler == 0)
        {
            return nullptr;
        }
        SGArray* results = SGArray::create();
        SGLuaEngine::sharedEngine()->handleTableViewEvent(kind, handler, table, nullptr,
                                                          static_cast<int>(index), results);
        return results;
    }
};

// Forwards a scroll view's scroll and zoom to its handlers with the empty string.
class LuaScrollViewDelegate : public SGObject, public extension::SGScrollViewDelegate
{
public:
    void scrollViewDidScroll(SGScrollView* view) override
    {
        forward(view, SGScrollView::kScrollViewScroll);
    }
    void scrollViewDidZoom(SGScrollView* view) override
    {
        forward(view, SGScrollView::kScrollViewZoom);
    }

private:
    // Uses the general script engine interface, so it also checks that an engine is set.
    static void forward(SGScrollView* view, int kind)
    {
        const int handler = handlerFor(view, kind);
        SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine();
        if (handler != 0 && engine != nullptr)
        {
            engine->handleGenericEvent(handler, "", nullptr, nullptr);
        }
    }
};

// The table view's user-object dictionary, made and set when missing.
SGDictionary* keeperOf(SGTableView* table)
{
    // A user object of another class counts as missing and is replaced.
    auto* keeper = dynamic_cast<SGDictionary*>(table->getUserObject());
    if (keeper == nullptr)
    {
        keeper = SGDictionary::create();
        table->setUserObject(keeper);
    }
    return keeper;
}

void installDataSource(SGTableView* table)
{
    auto* source = new LuaTableViewDataSource();
    keeperOf(table)->setObject(source, kDataSourceKey);
    table->setDataSource(source);
    // Drops the creation reference only after the dictionary holds the source; the other way round
    // would free it before use.
    source->release();
}

// Accepts the call and does nothing: the delegate is installed by registerScriptHandler, not
// chosen by the script.
int ignoreDelegate(lua_State* /*L*/)
{
    return 0;
}

int scrollViewRegisterScriptHandler(lua_State* L)
{
    ToluaArgs args(L, "registerScriptHandler");
    args.self("SGScrollView").function().number().require();
    auto* view = args.selfObject<SGScrollView>();
    // The first registration installs the delegate; later ones only add handlers, and a delegate
    // already in place is kept.
    if (view->getDelegate() == nullptr)
    {
        auto* delegate = new LuaScrollViewDelegate();
        view->setUserObject(delegate);
        view->setDelegate(delegate);
        delegate->release();
    }
    // The function is at stack index 2 and the event kind at 3. It is stored only after the
    // argument check.
    const int handler = storeScriptHandler(L, 2);
    view->registerScriptHandler(handler, static_cast<int>(args.numberAt(3)));
    return 0;
}

int tableViewRegisterScriptHandler(lua_State* L)
{
    ToluaArgs args(L, "registerScriptHandler");
    args.self("SGTableView").function().number().require();
    auto* table = args.selfObject<SGTableView>();
    if (table->getDelegate() == nullptr)
    {
        auto* delegate = new LuaTableViewDelegate();
        // Goes into the dictionary and not straight into the user object, which may already hold
        // the data source.
        keeperOf(table)->setObject(delegate, kDelegateKey);
        table->setDelegate(delegate);
        delegate->release();
    }
    const int handler = storeScriptHandler(L, 2);
    table->registerScriptHandler(handler, static_cast<int>(args.numberAt(3)));
    return 0;
}

int tableViewSetDataSource(lua_State* L)
{
    ToluaArgs args(L, "setDataSource");
    args.self("SGTableView").require();
    installDataSource(args.selfObject<SGTableView>());
    return 0;
}

// SGTableView:create(size[, container]).
int tableViewCreate(lua_State* L)
{
    ToluaArgs args(L, "create");
    args.classTable("SGTableView").object("SGSize", true);
    // The container is checked only when given, so nil or nothing is accepted.
    if (!lua_isnoneornil(L, 3))
    {
        args.object("SGNode");
    }
    args.require();
    const SGSize size = *args.objectAt<SGSize>(2);
    auto* container = args.objectAt<SGNode>(3);
    auto* source = new LuaTableViewDataSource();
    SGTableView* table = SGTableView::create(source, size, container);
    if (table == nullptr)
    {
        // Nothing else keeps the source when creation fails, so this gives up its one reference.
        source->release();
        return 0;
    }
    // The source still lives by its creation reference here. A script can register handlers only
    // once it has the table, so this first load runs without them.
    table->reloadData();
    SGDictionary* keeper = SGDictionary::create();
    keeper->setObject(source, kDataSourceKey);
    table->setUserObject(keeper);
    source->release();
    pushEngineObject(L, table, "SGTableView");
    return 1;
}

int tableViewCellNew(lua_State* L)
{
    ToluaArgs(L, "new").classTable("SGTableViewCell").require();
    pushEngineObject(L, SGTableViewCell::create(), "SGTableViewCell");
    return 1;
}

const ScriptFunction kScrollViewFunctions[] = {
    {"setDelegate", ignoreDelegate},
    {"registerScriptHandler", scrollViewRegisterScriptHandler},
};

// Tables get their own registerScriptHandler, since the scroll view's would put its delegate in
// place of the dictionary that keeps the data source.
const ScriptFunction kTableViewFunctions[] = {
    {"setDelegate", ignoreDelegate},
    {"setDataSource", tableViewSetDataSource},
    {"create", tableViewCreate},
    {"registerScriptHandler", tableViewRegisterScriptHandler},
};

const ScriptFunction kTableViewCellFunctions[] = {{"new", tableViewCellNew}};

} // namespace

// Returns 0, as it leaves no results for Lua.
int registerScrollTableAdditions(lua_State* L)
{
    addFunctionsToToluaClass(L, "SGScrollView", kScrollViewFunctions);
    addFunctionsToToluaClass(L, "SGTableView", kTableViewFunctions);
    addFunctionsToToluaClass(L, "SGTableViewCell", kTableViewCellFunctions);
    return 0;
}

} // namespace engine2d
