#include "gui/lua/gui_methods_lua.h"

#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/richlist/RichList.h"
#include "gui/richlist/RichListCellFrame.h"
#include "gui/richtile/RichTile.h"
#include "gui/richtile/RichTileCellFrame.h"
#include "scripting/lua/kit/listeners.h"
#include "scripting/lua/kit/ownership.h"

#include <array>

namespace gui_lua
{

namespace
{

using gui::RichList;
using gui::RichTile;

// The rich tile and the rich list count their cells, frames and items from 1 in the scripts
// and from 0 in the widgets.

// The frame at the position in argument 2, as a "gui.Frame" handle or nil.
template <typename Cells> int getFrame(lua_State* L)
{
    const GuiArgs args(L);
    auto* cells = args.self<Cells>();
    engine2d::pushHandle(L, cells->getFrame(static_cast<int>(args.integer(2) - 1)), kFrameClass);
    return 1;
}

// The selected position; 0 for none.
template <typename Cells> int getSelectIdx(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(GuiArgs(L).self<Cells>()->getSelectIdx()) + 1);
    return 1;
}

template <typename Cells> int setSelectIdx(lua_State* L)
{
    const GuiArgs args(L);
    auto* cells = args.self<Cells>();
    cells->setSelectIdx(static_cast<int>(args.integer(2) - 1));
    return 0;
}

// The integers of arguments 2 to N + 1.
template <size_t N> std::array<int, N> cellMeasures(const GuiArgs& args)
{
    std::array<int, N> values{};
    for (size_t i = 0; i < N; ++i)
    {
        values[i] = static_cast<int>(args.integer(static_cast<int>(i) + 2));
    }
    return values;
}

// rows, cols, gap x, gap y, cell width, cell height; flag.
int tileCellInfo(lua_State* L)
{
    const GuiArgs args(L);
    auto* tile = args.self<RichTile>();
    const std::array<int, 6> values = cellMeasures<6>(args);
    tile->cellInfo(values[0], values[1], values[2], values[3], values[4], values[5],
                   args.flag(8, true));
    return 0;
}

// A function to call with each cell the tile grows by; any other value stands for none.
int tileSetupCell(lua_State* L)
{
    auto* tile = GuiArgs(L).self<RichTile>();
    tile->setupCell(engine2d::optScriptHandler(L, 2));
    return 0;
}

// gap x, gap y, cell width, cell height; flag.
int listCellInfo(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<RichList>();
    const std::array<int, 4> values = cellMeasures<4>(args);
    list->cellInfo(values[0], values[1], values[2], values[3], args.flag(6, true));
    return 0;
}

int listGetUpdateIdx(lua_State* L)
{
    auto* list = GuiArgs(L).self<RichList>();
    lua_pushinteger(L, list->getUpdateItem());
    lua_pushinteger(L, list->getUpdateCell());
    return 2;
}

// The cell that shows the item at the position in argument 2.
int listIdx2CellIdx(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<RichList>();
    lua_pushinteger(L, list->idx2CellIdx(static_cast<int>(args.integer(2) - 1)));
    return 1;
}

// Inserts or removes the item at the position in argument 2.
template <void (RichList::*Edit)(int)> int listEdit(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<RichList>();
    (list->*Edit)(static_cast<int>(args.integer(2) - 1));
    return 0;
}

const engine2d::ScriptFunction kRichTileMethodList[] = {
    {"cellInfo", tileCellInfo},
    {"getCount", GuiMethods::getInteger<&RichTile::getCount>},
    {"setCount", GuiMethods::setInteger<&RichTile::setCount>},
    {"getFrame", getFrame<RichTile>},
    {"getRows", GuiMethods::getInteger<&RichTile::getRows>},
    {"getCols", GuiMethods::getInteger<&RichTile::getCols>},
    {"getSelectIdx", getSelectIdx<RichTile>},
    {"setSelectIdx", setSelectIdx<RichTile>},
    {"setupCell", tileSetupCell},
};

const engine2d::ScriptFunction kRichListMethodList[] = {
    {"cellInfo", listCellInfo},
    {"getCount", GuiMethods::getInteger<&RichList::getCount>},
    {"setMaxCount", GuiMethods::setInteger<&RichList::setMaxCount>},
    {"getFrame", getFrame<RichList>},
    {"getRows", GuiMethods::getInteger<&RichList::getRows>},
    {"getCols", GuiMethods::getInteger<&RichList::getCols>},
    {"getSelectIdx", getSelectIdx<RichList>},
    {"setSelectIdx", setSelectIdx<RichList>},
    {"setupCell", GuiMethods::call<&RichList::setupCell>},
    {"getUpdateIdx", listGetUpdateIdx},
    {"idx2CellIdx", listIdx2CellIdx},
    {"insert", listEdit<&RichList::insert>},
    {"remove", listEdit<&RichList::remove>},
    {"pushBack", GuiMethods::call<&RichList::pushBack>},
    {"popBack", GuiMethods::call<&RichList::popBack>},
    {"scrollToBegin", GuiMethods::call<&RichList::scrollToBegin>},
    {"scrollToEnd", GuiMethods::call<&RichList::scrollToEnd>},
};

} // namespace

const engine2d::ScriptFunctions kRichTileMethods = kRichTileMethodList;
const engine2d::ScriptFunctions kRichListMethods = kRichListMethodList;

} // namespace gui_lua
