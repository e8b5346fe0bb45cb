/*
 * Gives scripts the device functions as calls on the SGNative class table, with no object behind
 * them. A binding checks its arguments, calls the static method of the same name and pushes what
 * it returns. An alert takes several calls in order: createAlert, addAlertButton for each further
 * button, then showAlert with the function that hears the choice.
 */
#include "services/lua/extra_lua_parts.h"
#include "services/native/SGNative.h"
#include "scripting/lua/kit/binding_kit.h"

#include <string>

namespace engine2d
{

namespace
{

using extra::SGNative;

constexpr char kNativeClass[] = "SGNative";

int pushText(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int showActivityIndicator(lua_State* L)
{
    ToluaArgs(L, "showActivityIndicator").classTable(kNativeClass).require();
    SGNative::showActivityIndicator();
    return 0;
}

int hideActivityIndicator(lua_State* L)
{
    ToluaArgs(L, "hideActivityIndicator").classTable(kNativeClass).require();
    SGNative::hideActivityIndicator();
    return 0;
}

int createAlert(lua_State* L)
{
    ToluaArgs args(L, "createAlert");
    args.classTable(kNativeClass).string().string().string().require();
    SGNative::createAlert(args.textAt(2), args.textAt(3), args.textAt(4));
    return 0;
}

// The script gets an index from 0, while the listener's buttonIndex counts from 1. With a cancel
// title given, the first added button returns 1 here and reports 2 when chosen.
int addAlertButton(lua_State* L)
{
    ToluaArgs args(L, "addAlertButton");
    args.classTable(kNativeClass).string().require();
    lua_pushnumber(L, SGNative::addAlertButton(args.textAt(2)));
    return 1;
}

int showAlert(lua_State* L)
{
    ToluaArgs(L, "showAlert").classTable(kNativeClass).kinds("f").require();
    // Slot 2 is the script function; its stored handler goes to the alert built before, which
    // releases it on removal.
    SGNative::showAlert(storeScriptHandler(L, 2));
    return 0;
}

int cancelAlert(lua_State* L)
{
    ToluaArgs(L, "cancelAlert").classTable(kNativeClass).require();
    SGNative::cancelAlert();
    return 0;
}

int getOpenUDID(lua_State* L)
{
    ToluaArgs(L, "getOpenUDID").classTable(kNativeClass).require();
    return pushText(L, SGNative::getOpenUDID());
}

// Nothing goes back to the script, so a refused URL shows only in the log.
int openURL(lua_State* L)
{
    ToluaArgs args(L, "openURL");
    args.classTable(kNativeClass).string().require();
    SGNative::openURL(args.textAt(2));
    return 0;
}

// The three texts are checked, though the answer is an empty string whatever they are.
int getInputText(lua_State* L)
{
    ToluaArgs args(L, "getInputText");
    args.classTable(kNativeClass).string().string().string().require();
    return pushText(L, SGNative::getInputText(args.textAt(2), args.textAt(3), args.textAt(4)));
}

int getDeviceName(lua_State* L)
{
    ToluaArgs(L, "getDeviceName").classTable(kNativeClass).require();
    return pushText(L, SGNative::getDeviceName());
}

int vibrate(lua_State* L)
{
    ToluaArgs(L, "vibrate").classTable(kNativeClass).require();
    SGNative::vibrate();
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"showActivityIndicator", showActivityIndicator},
    {"hideActivityIndicator", hideActivityIndicator},
    {"createAlert", createAlert},
    {"addAlertButton", addAlertButton},
    {"showAlert", showAlert},
    {"cancelAlert", cancelAlert},
    {"getOpenUDID", getOpenUDID},
    {"openURL", openURL},
    {"getInputText", getInputText},
    {"getDeviceName", getDeviceName},
    {"vibrate", vibrate},
};

} // namespace

void registerNativeClass(lua_State* L)
{
    registerToluaClass(L, {kNativeClass, "", nullptr, kFunctions, {}});
}

} // namespace engine2d
