#include "gui/lua/gui_rich_cells_lua.h"

#include "gui/lua/gui_method_templates.h"
#include "gui/richlist/RichList.h"
#include "gui/richtile/RichTile.h"
#include "gui/richtile/cell_setup.h"
#include "gui/widgets/Frame.h"

#include "scripting/lua/SGLuaStack.h"

namespace gui_lua
{

namespace
{

inline constexpr char kRichTileClass[] = "gui.RichTile";
inline constexpr char kRichListClass[] = "gui.RichList";

template <typename T, const char* ClassName> int create(lua_State* L)
{
    pushHandle(L, T::create(), ClassName);
    return 1;
}

} // namespace

const luaL_Reg kRichCellConstructors[] = {
    {"createRichTile", create<gui::RichTile, kRichTileClass>},
    {"createRichList", create<gui::RichList, kRichListClass>},
    {nullptr, nullptr},
};

void installCellSetupCaller(lua_State* L)
{
    engine2d::SGLuaStack* stack = engine2d::SGLuaStack::fromState(L);
    if (stack == nullptr)
    {
        return;
    }
    gui::setCellSetupCaller(
        [stack](int handler, gui::Frame* frame, int position)
        {
            lua_State* state = stack->getLuaState();
            pushHandle(state, frame, kFrameClass);
            lua_pushinteger(state, position);
            stack->callFunctionByHandler(handler, 2);
        });
}

} // namespace gui_lua
