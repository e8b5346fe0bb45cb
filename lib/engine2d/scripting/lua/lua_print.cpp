/*
 * Implements a print that writes one time-stamped line to the engine log. luaPrint starts the line
 * with secondsSinceStart, adds the arguments through appendValue and hands the result to SGLuaLog.
 * The clock and start time are file-wide variables, so all Lua states in the process share them,
 * and markScriptStartTime moves the zero point for all of them.
 */
#include "scripting/lua/lua_print.h"

#include "core/log/SGLog.h"
#include "core/platform/SGTime.h"
#include "scripting/lua/kit/run_guarded.h"

#include <lua.hpp>

#include <cstdio>
#include <string>

namespace engine2d
{

namespace
{

ScriptClock scriptClock = SGTime::gettimeofdayEngine2d;
bool hasStartTime = false;
sg_timeval startTime = {0, 0};

double secondsSinceStart()
{
    sg_timeval now = {0, 0};
    if (scriptClock(&now, nullptr) != 0)
    {
        return 0.0;
    }
    if (!hasStartTime)
    {
        // Without a recorded start, the first print becomes the zero point.
        startTime = now;
        hasStartTime = true;
        return 0.0;
    }
    // The microsecond difference may be negative and still adds up: from 10 s 900000 us to 12 s
    // 100000 us is 2 - 0.8 = 1.2.
    return (static_cast<double>(now.tv_sec) - startTime.tv_sec) +
           (static_cast<double>(now.tv_usec) - startTime.tv_usec) / 1000000.0;
}

void appendValue(lua_State* L, int index, std::string& line)
{
    switch (lua_type(L, index))
    {
    case LUA_TNONE:
        line += "none";
        return;
    case LUA_TNIL:
        line += "nil";
        return;
    case LUA_TBOOLEAN:
        line += lua_toboolean(L, index) ? "true" : "false";
        return;
    case LUA_TTABLE:
        line += "table";
        return;
    case LUA_TFUNCTION:
        line += "function";
        return;
    case LUA_TLIGHTUSERDATA:
        line += "lightuserdata";
        return;
    case LUA_TTHREAD:
        line += "thread";
        return;
    case LUA_TSTRING:
    case LUA_TNUMBER:
    {
        size_t length = 0;
        // This turns a number into a string in its own stack slot, which does no harm here because
        // the argument is not read again.
        const char* text = lua_tolstring(L, index, &length);
        line.append(text, length);
        return;
    }
    default:
        line += lua_typename(L, lua_type(L, index));
        return;
    }
}

} // namespace

void markScriptStartTime()
{
    sg_timeval now = {0, 0};
    // If the clock fails, no start is recorded and a later print sets it.
    hasStartTime = scriptClock(&now, nullptr) == 0;
    startTime = now;
}

void setScriptClock(ScriptClock clock)
{
    scriptClock = clock != nullptr ? clock : SGTime::gettimeofdayEngine2d;
}

int luaPrint(lua_State* L)
{
    return runGuarded(L, "print",
                      [L]()
                      {
                          char stamp[64];
                          std::snprintf(stamp, sizeof stamp, "[%.4f] ", secondsSinceStart());
                          std::string line = stamp;
                          const int count = lua_gettop(L);
                          for (int i = 1; i <= count; ++i)
                          {
                              appendValue(L, i, line);
                              if (i < count)
                              {
                                  line += "  ";
                              }
                          }
                          SGLuaLog(line.c_str());
                          return 0;
                      });
}

} // namespace engine2d
