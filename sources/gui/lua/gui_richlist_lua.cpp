/*
 * Builds the luaL_Reg table through which scripts use the rich list. Two functions are written
 * out, as one takes five values and the other returns two; the remaining entries are templates
 * over RichList members. Among these, the position templates turn a script's 1-based numbers into
 * 0-based ones.
 */
#include "gui/lua/gui_rich_cells_lua.h"

#include "gui/lua/gui_position_methods.h"
#include "gui/richlist/RichList.h"
#include "gui/richlist/RichListCellFrame.h"

namespace gui_lua
{

namespace
{

using gui::RichList;

// gap x, gap y, cell width, cell height; flag.
int cellInfo(lua_State* L)
{
    auto* list = self<RichList>(L);
    int values[4];
    for (int i = 0; i < 4; ++i)
    {
        // Index 1 holds the list itself, so i = 0 to 3 reads arguments 2 to 5, and the flag
        // follows at 6.
        values[i] = static_cast<int>(checkInteger(L, i + 2));
    }
    list->cellInfo(values[0], values[1], values[2], values[3], optFlag(L, 6));
    return 0;
}

int getUpdateIdx(lua_State* L)
{
    auto* list = self<RichList>(L);
    // Both numbers are pushed as the list gives them, the item first, with no shift by one.
    lua_pushinteger(L, list->getUpdateItem());
    lua_pushinteger(L, list->getUpdateCell());
    return 2;
}

} // namespace

// idx2CellIdx shifts only its argument: position 5 goes in as 4 and the cell comes back unshifted.
const luaL_Reg kRichListMethods[] = {
    {"cellInfo", cellInfo},
    {"getCount", getIntegerMethod<&RichList::getCount>},
    {"setMaxCount", setIntegerMethod<&RichList::setMaxCount>},
    {"getFrame", getFrameMethod<&RichList::getFrame>},
    {"getRows", getIntegerMethod<&RichList::getRows>},
    {"getCols", getIntegerMethod<&RichList::getCols>},
    {"getSelectIdx", getPositionMethod<&RichList::getSelectIdx>},
    {"setSelectIdx", setPositionMethod<&RichList::setSelectIdx>},
    {"setupCell", callMethod<&RichList::setupCell>},
    {"getUpdateIdx", getUpdateIdx},
    {"idx2CellIdx", positionToIntegerMethod<&RichList::idx2CellIdx>},
    {"insert", setPositionMethod<&RichList::insert>},
    {"remove", setPositionMethod<&RichList::remove>},
    {"pushBack", callMethod<&RichList::pushBack>},
    {"popBack", callMethod<&RichList::popBack>},
    {"scrollToBegin", callMethod<&RichList::scrollToBegin>},
    {"scrollToEnd", callMethod<&RichList::scrollToEnd>},
    {nullptr, nullptr},
};

} // namespace gui_lua
