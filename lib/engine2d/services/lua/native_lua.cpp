#include "services/lua/extra_lua_parts.h"
#include "services/native/SGNative.h"
#include "scripting/lua/tolua_arg_check.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace engine2d
{

namespace
{

using extra::SGNative;

void check(lua_State* L, const char* name, const char* kinds)
{
    requireToluaArgs(L, "SGNative", true, name, kinds);
}

int pushText(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int showActivityIndicator(lua_State* L)
{
    check(L, "showActivityIndicator", "");
    SGNative::showActivityIndicator();
    return 0;
}

int hideActivityIndicator(lua_State* L)
{
    check(L, "hideActivityIndicator", "");
    SGNative::hideActivityIndicator();
    return 0;
}

int createAlert(lua_State* L)
{
    check(L, "createAlert", "sss");
    SGNative::createAlert(lua_tostring(L, 2), lua_tostring(L, 3), lua_tostring(L, 4));
    return 0;
}

int addAlertButton(lua_State* L)
{
    check(L, "addAlertButton", "s");
    lua_pushnumber(L, SGNative::addAlertButton(lua_tostring(L, 2)));
    return 1;
}

int showAlert(lua_State* L)
{
    check(L, "showAlert", "f");
    SGNative::showAlert(toluafix_store_function(L, 2, 0));
    return 0;
}

int cancelAlert(lua_State* L)
{
    check(L, "cancelAlert", "");
    SGNative::cancelAlert();
    return 0;
}

int getOpenUDID(lua_State* L)
{
    check(L, "getOpenUDID", "");
    return pushText(L, SGNative::getOpenUDID());
}

int openURL(lua_State* L)
{
    check(L, "openURL", "s");
    SGNative::openURL(lua_tostring(L, 2));
    return 0;
}

int getInputText(lua_State* L)
{
    check(L, "getInputText", "sss");
    return pushText(
        L, SGNative::getInputText(lua_tostring(L, 2), lua_tostring(L, 3), lua_tostring(L, 4)));
}

int getDeviceName(lua_State* L)
{
    check(L, "getDeviceName", "");
    return pushText(L, SGNative::getDeviceName());
}

int vibrate(lua_State* L)
{
    check(L, "vibrate", "");
    SGNative::vibrate();
    return 0;
}

} // namespace

void registerNativeFunctions(lua_State* L)
{
    tolua_function(L, "showActivityIndicator", showActivityIndicator);
    tolua_function(L, "hideActivityIndicator", hideActivityIndicator);
    tolua_function(L, "createAlert", createAlert);
    tolua_function(L, "addAlertButton", addAlertButton);
    tolua_function(L, "showAlert", showAlert);
    tolua_function(L, "cancelAlert", cancelAlert);
    tolua_function(L, "getOpenUDID", getOpenUDID);
    tolua_function(L, "openURL", openURL);
    tolua_function(L, "getInputText", getInputText);
    tolua_function(L, "getDeviceName", getDeviceName);
    tolua_function(L, "vibrate", vibrate);
}

} // namespace engine2d
