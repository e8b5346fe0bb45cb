#include "gui/lua/gui_functions_lua.h"

#include "gui/graphic/render/matrix.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/widget/Widget.h"

#include <unordered_set>

namespace gui_lua
{

namespace
{

// Matrices are light userdata over 16 floats that only matrix_del frees. Only the live ones
// are written through: a freed or foreign pointer raises an argument error, and nil is
// skipped.
std::unordered_set<const float*>& liveMatrices()
{
    static std::unordered_set<const float*> matrices;
    return matrices;
}

float* toMatrix(const GuiArgs& args, int index)
{
    lua_State* L = args.state();
    if (lua_isnoneornil(L, index))
    {
        return nullptr;
    }
    auto* matrix = static_cast<float*>(lua_touserdata(L, index));
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA || liveMatrices().count(matrix) == 0)
    {
        args.fail(index, "matrix");
    }
    return matrix;
}

float toFloat(lua_State* L, int index)
{
    return static_cast<float>(lua_tonumber(L, index));
}

int matrixNew(lua_State* L)
{
    auto* matrix = new float[16];
    liveMatrices().insert(matrix);
    lua_pushlightuserdata(L, matrix);
    return 1;
}

// Widgets that still use the matrix keep a copy of it.
int matrixDel(lua_State* L)
{
    const GuiArgs args(L);
    float* matrix = toMatrix(args, 1);
    if (matrix != nullptr)
    {
        gui::Widget::forgetLocalMatrix(matrix);
        liveMatrices().erase(matrix);
        delete[] matrix;
    }
    return 0;
}

int matrixIdentity(lua_State* L)
{
    const GuiArgs args(L);
    if (float* m = toMatrix(args, 1))
    {
        gui::matrixIdentity(m);
    }
    return 0;
}

int matrixTransform2D(lua_State* L)
{
    const GuiArgs args(L);
    if (float* m = toMatrix(args, 1))
    {
        gui::matrixTranslate2D(m, toFloat(L, 2), toFloat(L, 3));
    }
    return 0;
}

int matrixScale2D(lua_State* L)
{
    const GuiArgs args(L);
    if (float* m = toMatrix(args, 1))
    {
        gui::matrixScale2D(m, toFloat(L, 2), toFloat(L, 3), toFloat(L, 4), toFloat(L, 5));
    }
    return 0;
}

int matrixRotation2D(lua_State* L)
{
    const GuiArgs args(L);
    if (float* m = toMatrix(args, 1))
    {
        gui::matrixRotate2D(m, toFloat(L, 2), toFloat(L, 3), toFloat(L, 4));
    }
    return 0;
}

// The product goes through a copy, so an output that is also an input still comes out right.
int matrixMult4x4(lua_State* L)
{
    const GuiArgs args(L);
    float* out = toMatrix(args, 1);
    const float* a = toMatrix(args, 2);
    const float* b = toMatrix(args, 3);
    if (out != nullptr && a != nullptr && b != nullptr)
    {
        gui::matrixMultiply(out, a, b);
    }
    return 0;
}

} // namespace

const float* matrixOrNil(const GuiArgs& args, int index)
{
    return toMatrix(args, index);
}

const engine2d::ScriptFunction kMatrixFunctionList[] = {
    {"matrix_new", matrixNew},           {"matrix_del", matrixDel},
    {"matrix_identity", matrixIdentity}, {"matrix_transform_2d", matrixTransform2D},
    {"matrix_scale_2d", matrixScale2D},  {"matrix_rotation_2d", matrixRotation2D},
    {"matrix_mult4x4", matrixMult4x4},
};
const engine2d::ScriptFunctions kMatrixFunctions = kMatrixFunctionList;

} // namespace gui_lua
