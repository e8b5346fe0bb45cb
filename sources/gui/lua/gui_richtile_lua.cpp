#include "gui/lua/gui_rich_cells_lua.h"

#include "gui/lua/gui_position_methods.h"
#include "gui/richtile/RichTile.h"
#include "gui/richtile/RichTileCellFrame.h"

#include "scripting/lua/tolua_fix.h"

namespace gui_lua
{

namespace
{

using gui::RichTile;

// rows, cols, gap x, gap y, cell width, cell height; flag.
int cellInfo(lua_State* L)
{
    auto* tile = self<RichTile>(L);
    int values[6];
    for (int i = 0; i < 6; ++i)
    {
        values[i] = static_cast<int>(checkInteger(L, i + 2));
    }
    tile->cellInfo(values[0], values[1], values[2], values[3], values[4], values[5], optFlag(L, 8));
    return 0;
}

// A function to call with each cell the tile grows by; any other value stands for none.
int setupCell(lua_State* L)
{
    auto* tile = self<RichTile>(L);
    const int handler = lua_isfunction(L, 2) ? toluafix_store_function(L, 2, 0) : 0;
    tile->setupCell(handler);
    return 0;
}

} // namespace

const luaL_Reg kRichTileMethods[] = {
    {"cellInfo", cellInfo},
    {"getCount", getIntegerMethod<&RichTile::getCount>},
    {"setCount", setIntegerMethod<&RichTile::setCount>},
    {"getFrame", getFrameMethod<&RichTile::getFrame>},
    {"getRows", getIntegerMethod<&RichTile::getRows>},
    {"getCols", getIntegerMethod<&RichTile::getCols>},
    {"getSelectIdx", getPositionMethod<&RichTile::getSelectIdx>},
    {"setSelectIdx", setPositionMethod<&RichTile::setSelectIdx>},
    {"setupCell", setupCell},
    {nullptr, nullptr},
};

} // namespace gui_lua
