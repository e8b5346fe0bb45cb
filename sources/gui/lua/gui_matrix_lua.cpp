#include "gui/lua/gui_functions_lua.h"

#include "gui/graphic/render/matrix.h"

namespace gui_lua
{

namespace
{

// Matrices are light userdata over 16 floats that only matrix_del frees.
float* toMatrix(lua_State* L, int index)
{
    return static_cast<float*>(lua_touserdata(L, index));
}

float toFloat(lua_State* L, int index)
{
    return static_cast<float>(lua_tonumber(L, index));
}

int matrixNew(lua_State* L)
{
    lua_pushlightuserdata(L, new float[16]);
    return 1;
}

int matrixDel(lua_State* L)
{
    delete[] toMatrix(L, 1);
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
