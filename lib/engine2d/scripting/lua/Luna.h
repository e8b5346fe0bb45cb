#pragma once

#include "scripting/lua/lua_guard.h"

#include <lua.hpp>

#include <cstdio>
#include <memory>

namespace engine2d
{

// Binds a native class to Lua under a named metatable. LunaTraits<T> gives the class name,
// the method table (ended by a null name) and the constructor, which reads the script's
// arguments from index 1 and returns a new object or null.
//
// Register makes the registry metatable <name> (__index and __metatable the methods table,
// __tostring "<name> (<address>)", __gc deleting the object) and the global <name>: the
// methods table, callable as <name>(...) and <name>:new(...); both forms drop the class table.
// Methods are called with ":"; a first argument that is not a <name> userdata raises a type
// error naming the class.
template <typename T> struct LunaTraits;

template <typename T> class Luna
{
public:
    // A method gets the object and the script's arguments from index 2; returns its result
    // count.
    using Method = int (*)(lua_State* L, T& object);
    struct MethodEntry
    {
        const char* name;
        Method method;
    };

    static void Register(lua_State* L)
    {
        using Traits = LunaTraits<T>;
        lua_newtable(L);
        const int methods = lua_gettop(L);
        luaL_newmetatable(L, Traits::kClassName);
        const int metatable = lua_gettop(L);

        lua_pushvalue(L, methods);
        lua_setglobal(L, Traits::kClassName);
        setField(L, metatable, "__metatable", methods);
        setField(L, metatable, "__index", methods);
        lua_pushcfunction(L, toString);
        lua_setfield(L, metatable, "__tostring");
        lua_pushcfunction(L, collect);
        lua_setfield(L, metatable, "__gc");

        lua_pushcfunction(L, construct);
        lua_setfield(L, methods, "new");
        lua_newtable(L);
        lua_pushcfunction(L, construct);
        lua_setfield(L, -2, "__call");
        lua_setmetatable(L, methods);

        for (const MethodEntry* entry = Traits::kMethods; entry->name != nullptr; ++entry)
        {
            lua_pushlightuserdata(L, const_cast<MethodEntry*>(entry));
            lua_pushcclosure(L, dispatch, 1);
            lua_setfield(L, methods, entry->name);
        }
        lua_pop(L, 2);
    }

    // The object of the userdata at `index`; raises a Lua type error otherwise.
    static T& check(lua_State* L, int index)
    {
        auto* slot = static_cast<T**>(luaL_checkudata(L, index, LunaTraits<T>::kClassName));
        if (*slot == nullptr)
        {
            luaL_error(L, "%s object already collected", LunaTraits<T>::kClassName);
        }
        return **slot;
    }

private:
    static void setField(lua_State* L, int table, const char* name, int valueIndex)
    {
        lua_pushvalue(L, valueIndex);
        lua_setfield(L, table, name);
    }

    static int construct(lua_State* L)
    {
        lua_remove(L, 1);
        return runGuarded(L, LunaTraits<T>::kClassName,
                          [L]
                          {
                              // The object is made before its userdata, so the constructor
                              // sees the script's arguments alone, absent ones included;
                              // should the userdata's allocation raise, the holder deletes it.
                              std::unique_ptr<T> object(LunaTraits<T>::construct(L));
                              if (object == nullptr)
                              {
                                  lua_pushnil(L);
                                  return 1;
                              }
                              T** slot = static_cast<T**>(lua_newuserdata(L, sizeof(T*)));
                              *slot = object.release();
                              luaL_getmetatable(L, LunaTraits<T>::kClassName);
                              lua_setmetatable(L, -2);
                              return 1;
                          });
    }

    static int dispatch(lua_State* L)
    {
        T& object = check(L, 1);
        const auto* entry = static_cast<const MethodEntry*>(lua_touserdata(L, lua_upvalueindex(1)));
        return entry->method(L, object);
    }

    static int toString(lua_State* L)
    {
        T& object = check(L, 1);
        char address[32];
        std::snprintf(address, sizeof(address), "%p", static_cast<void*>(&object));
        lua_pushfstring(L, "%s (%s)", LunaTraits<T>::kClassName, address);
        return 1;
    }

    static int collect(lua_State* L)
    {
        auto* slot = static_cast<T**>(luaL_checkudata(L, 1, LunaTraits<T>::kClassName));
        delete *slot;
        *slot = nullptr;
        return 0;
    }
};

} // namespace engine2d
