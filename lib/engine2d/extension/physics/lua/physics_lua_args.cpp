/*
 * Checks the Lua arguments of one overload, reads them as C++ values, and holds helpers that
 * register a class and push results. The check steps walk the stack in order, sharing a cursor, a
 * passed flag and one error record. matches() closes the chain and fail() raises what was
 * recorded. Values are to be read after matches() has answered true, since the accessors rely on
 * the types having been checked.
 */
#include "extension/physics/lua/physics_lua_args.h"

#include "core/base/SGObject.h"
#include "scripting/lua/engine_object_push.h"
#include "scripting/lua/lua_numbers.h"
#include "scripting/lua/tolua_arg_check.h"
#include "scripting/lua/tolua_fix.h"

namespace engine2d
{

// Once cleared, the flag stays false for the rest of the chain. The cursor moves on even after a
// failure, so each step stands for exactly one argument position.
PhysicsArgs& PhysicsArgs::check(bool passed)
{
    if (m_passed && !passed)
    {
        m_passed = false;
    }
    ++m_next;
    return *this;
}

PhysicsArgs& PhysicsArgs::self(const char* type)
{
    // Remembered for matches(), which looks for a missing object behind argument 1 only for
    // methods, not for static functions.
    m_isMethod = true;
    return check(tolua_isusertype(m_state, m_next, type, 0, &m_error));
}

PhysicsArgs& PhysicsArgs::classTable(const char* type)
{
    return check(tolua_isusertable(m_state, m_next, type, 0, &m_error));
}

PhysicsArgs& PhysicsArgs::number(bool optional)
{
    // Testing m_passed first skips the tolua call after a failure, so m_error keeps describing the
    // earliest bad argument. The other typed steps guard themselves the same way.
    return check(m_passed && tolua_isnumber(m_state, m_next, optional ? 1 : 0, &m_error));
}

PhysicsArgs& PhysicsArgs::boolean(bool optional)
{
    return check(m_passed && tolua_isboolean(m_state, m_next, optional ? 1 : 0, &m_error));
}

PhysicsArgs& PhysicsArgs::string(bool optional)
{
    return check(m_passed && tolua_isstring(m_state, m_next, optional ? 1 : 0, &m_error));
}

PhysicsArgs& PhysicsArgs::object(const char* type, bool notNil)
{
    // tolua_isusertype accepts nil for any type, so refusing it needs this separate test, which
    // also fills m_error.
    if (m_passed && notNil && tolua_isvaluenil(m_state, m_next, &m_error))
    {
        return check(false);
    }
    return check(m_passed && tolua_isusertype(m_state, m_next, type, 0, &m_error));
}

PhysicsArgs& PhysicsArgs::table()
{
    return check(m_passed && !tolua_isvaluenil(m_state, m_next, &m_error) &&
                 toluafix_check_table_arg(m_state, m_next, "LUA_TABLE", 0, &m_error));
}

PhysicsArgs& PhysicsArgs::function()
{
    return check(m_passed && !tolua_isvaluenil(m_state, m_next, &m_error) &&
                 toluafix_check_function_arg(m_state, m_next, "LUA_FUNCTION", 0, &m_error));
}

PhysicsArgs& PhysicsArgs::anything()
{
    return check(true);
}

bool PhysicsArgs::matches()
{
    // The cursor now stands one past the last checked argument. For self and one number it is 3,
    // so a call with a third argument fails here and the caller can try another overload.
    if (m_passed && !tolua_isnoobj(m_state, m_next, &m_error))
    {
        m_passed = false;
    }
    // A nil self, or the value of an object the engine destroyed, passes the type check but
    // holds no object.
    if (m_passed && m_isMethod && tolua_tousertype(m_state, 1, nullptr) == nullptr)
    {
        raiseSelfError(m_state, m_function);
    }
    return m_passed;
}

int PhysicsArgs::fail()
{
    return raiseArgumentError(m_state, m_function, &m_error);
}

float PhysicsArgs::floatAt(int index, float fallback) const
{
    return static_cast<float>(tolua_tonumber(m_state, index, fallback));
}

int32_t PhysicsArgs::int32At(int index, int32_t fallback) const
{
    return luaNumberTo<int32_t>(tolua_tonumber(m_state, index, fallback));
}

bool PhysicsArgs::boolAt(int index, bool fallback) const
{
    return tolua_toboolean(m_state, index, fallback ? 1 : 0) != 0;
}

// The pointer is dereferenced unchecked, so the argument must have passed object("SGPoint", true)
// before.
SGPoint PhysicsArgs::pointAt(int index) const
{
    return *static_cast<SGPoint*>(tolua_tousertype(m_state, index, nullptr));
}

std::vector<float> PhysicsArgs::coordinatesAt(int index) const
{
    std::vector<float> coordinates;
    if (!lua_istable(m_state, index))
    {
        return coordinates;
    }
    for (int key = 1;; ++key)
    {
        lua_rawgeti(m_state, index, key);
        if (lua_isnil(m_state, -1))
        {
            lua_pop(m_state, 1);
            break;
        }
        // The type is tested before conversion, so the numeric string "20" also gives 0: {10,
        // "20", 30} reads as 10, 0, 30. Storing a 0 instead of skipping the entry keeps later
        // values in their x or y place.
        coordinates.push_back(lua_type(m_state, -1) == LUA_TNUMBER
                                  ? static_cast<float>(lua_tonumber(m_state, -1))
                                  : 0.0f);
        lua_pop(m_state, 1);
    }
    return coordinates;
}

void registerPhysicsClass(lua_State* L, const char* name, const char* base,
                          const luaL_Reg* begin, const luaL_Reg* end)
{
    tolua_cclass(L, name, name, base, nullptr);
    tolua_beginmodule(L, name);
    for (const luaL_Reg* entry = begin; entry != end; ++entry)
    {
        tolua_function(L, entry->name, entry->func);
    }
    tolua_endmodule(L);
}

void pushPhysicsObject(lua_State* L, SGObject* object, const char* typeName)
{
    pushEngineObject(L, object, typeName);
}

int pushPair(lua_State* L, const SGPoint& point)
{
    lua_pushnumber(L, point.x);
    lua_pushnumber(L, point.y);
    return 2;
}

int pushOwnedPoint(lua_State* L, const SGPoint& point)
{
    tolua_pushusertype(L, new SGPoint(point), "SGPoint");
    // Takes the userdata just pushed at the stack top, so it must follow the push directly.
    // Without it nothing would free the heap copy.
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

} // namespace engine2d
