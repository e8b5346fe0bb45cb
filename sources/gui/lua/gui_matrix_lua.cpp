#include "gui/lua/gui_functions_lua.h"

#include "gui/graphic/render/matrix.h"
#include "gui/lua/gui_lua_args.h"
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

float* toMatrix(lua_State* L, int index)
{
    if (lua_isnoneornil(L, index))
    {
        return nullptr;
    }
    auto* matrix = static_cast<float*>(lua_touserdata(L, index));
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA || liveMatrices().count(matrix) == 0)
    {
        argumentError(L, index, "matrix");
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
    float* matrix = toMatrix(L, 1);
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
    if (float* m = toMatrix(L, 1))
    {
        gui::matrixIdentity(m);
    }
    return 0;
}

int matrixTransform2D(lua_State* L)
{
    if (float* m = toMatrix(L, 1))
    {
        gui::matrixTranslate2D(m, toFloat(L, 2), toFloat(L, 3));
    }
    return 0;
}

int matrixScale2D(lua_State* L)
{
    if (float* m = toMatrix(L, 1))
    {
        gui::matrixScale2D(m, toFloat(L, 2), toFloat(L, 3), toFloat(L, 4), toFloat(L, 5));
    }
    return 0;
}

int matrixRotation2D(lua_State* L)
{
    if (float* m = toMatrix(L, 1))
    {
        gui::matrixRotate2D(m, toFloat(L, 2), toFloat(L, 3), toFloat(L, 4));
    }
    return 0;
}

// The product goes through a copy, so an output that is also an input still comes out right.
int matrixMult4x4(lua_State* L)
{
    float* out = toMatrix(L, 1);
    const float* a = toMatrix(L, 2);
    const float* b = toMatrix(L, 3);
    if (out != nullptr && a != nullptr && b != nullptr)
    {
        gui::matrixMultiply(out, a, b);
    }
    return 0;
}

} // namespace

const float* checkMatrixOrNil(lua_State* L, int index)
{
    return toMatrix(L, index);
}

const luaL_Reg kMatrixFunctions[] = {
    {"matrix_new", matrixNew},
    {"matrix_del", matrixDel},
    {"matrix_identity", matrixIdentity},
    {"matrix_transform_2d", matrixTransform2D},
    {"matrix_scale_2d", matrixScale2D},
    {"matrix_rotation_2d", matrixRotation2D},
    {"matrix_mult4x4", matrixMult4x4},
    {nullptr, nullptr},
};

} // namespace gui_lua
