#include "scripting/lua/bridge/objc_bridge_lua.h"

#include "core/base/SGArray.h"
#include "core/log/SGLog.h"
#include "scripting/lua/bridge/BridgeRegistry.h"
#include "scripting/lua/bridge/bridge_conversion.h"
#include "scripting/lua/kit/binding_kit.h"

#include <exception>
#include <string>
#include <vector>

namespace engine2d
{

namespace
{

int pushFailure(lua_State* L, int code)
{
    lua_pushboolean(L, 0);
    lua_pushinteger(L, code);
    return 2;
}

int reportException(lua_State* L, const std::string& message)
{
    SGLogError("EXCEPTION THROW: %s", message.c_str());
    return pushFailure(L, kBridgeException);
}

// Numbers count as names, in their text form; an empty text does not.
bool readName(lua_State* L, int index, std::string& name)
{
    if (!lua_isstring(L, index))
    {
        return false;
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    name.assign(text, length);
    return length > 0;
}

// Fills the arguments from the converted table: an array gives one argument per element and
// must have exactly as many elements as the method name has parts; a dictionary is the one
// argument. Returns 0 on success, else the number of values already pushed for the failure.
int fillArguments(lua_State* L, const std::string& methodName, SGObject* table,
                  std::vector<BridgeValue>& arguments)
{
    auto* array = dynamic_cast<SGArray*>(table);
    if (array == nullptr)
    {
        arguments[0] = BridgeValue::makeObject(table);
        return 0;
    }
    // "a:b" has two parts, and so has "a:", whose selector "a::" takes two arguments.
    const size_t partCount = arguments.size();
    // The messages read the other way round from the counts; they are kept word for word,
    // as whoever reads the logs knows them.
    if (partCount > array->count())
    {
        SGLogError("Arguments are too much in %s~", methodName.c_str());
        return pushFailure(L, kBridgeBadCall);
    }
    if (partCount < array->count())
    {
        SGLogError("Arguments are too less in %s~", methodName.c_str());
        return pushFailure(L, kBridgeBadCall);
    }
    for (size_t k = 0; k < partCount; ++k)
    {
        arguments[k] = argumentFromObject(array->objectAtIndex(static_cast<unsigned int>(k)));
    }
    return 0;
}

int pushResult(lua_State* L, const BridgeValue& result)
{
    if (result.getType() == BridgeValue::Type::kError)
    {
        return reportException(L, result.getErrorMessage());
    }
    lua_pushboolean(L, 1);
    switch (result.getType())
    {
    case BridgeValue::Type::kVoid:
        lua_pushnil(L);
        break;
    case BridgeValue::Type::kBool:
        lua_pushboolean(L, result.getBool() ? 1 : 0);
        break;
    case BridgeValue::Type::kInt:
        lua_pushinteger(L, result.getInt());
        break;
    case BridgeValue::Type::kFloat:
        lua_pushnumber(L, result.getFloat());
        break;
    case BridgeValue::Type::kObject:
    {
        std::string error;
        if (!pushObject(L, result.getObject(), error))
        {
            lua_pop(L, 1);
            return reportException(L, "result: " + error);
        }
        break;
    }
    case BridgeValue::Type::kDouble:
        // Doubles are the one result type the bridge does not carry; "d" is their encoding.
        SGLogError("not support return type = %s", "d");
        lua_pushnil(L);
        break;
    case BridgeValue::Type::kError:
        // Reported above; listed so that every type is handled.
        lua_pushnil(L);
        break;
    }
    return 2;
}

int callStaticMethod(lua_State* L)
{
    std::string className;
    std::string methodName;
    if (lua_gettop(L) != 3 || !readName(L, 1, className) || !readName(L, 2, methodName))
    {
        return pushFailure(L, kBridgeBadCall);
    }
    BridgeRegistry* registry = BridgeRegistry::sharedRegistry();
    if (!registry->hasClass(className))
    {
        return pushFailure(L, kBridgeNoClass);
    }
    if (!BridgeRegistry::isValidName(methodName))
    {
        return pushFailure(L, kBridgeNoSelector);
    }
    const bool hasTable = lua_istable(L, 3);
    const std::string selector = hasTable ? methodName + ":" : methodName;
    const BridgeRegistry::Method* found = registry->findMethod(className, selector);
    if (found == nullptr)
    {
        return pushFailure(L, kBridgeNoMethod);
    }
    // A copy, as the method may change the registry while it runs.
    const BridgeRegistry::Method method = *found;

    // Arguments the table does not fill stay null.
    std::vector<BridgeValue> arguments(BridgeRegistry::countArguments(selector),
                                       BridgeValue::makeNull());
    if (hasTable)
    {
        SGObject* table = nullptr;
        std::string error;
        if (!tableToObject(L, 3, table, error))
        {
            return reportException(L, "arguments: " + error);
        }
        const int pushed = fillArguments(L, methodName, table, arguments);
        if (pushed != 0)
        {
            return pushed;
        }
    }

    const int top = lua_gettop(L);
    BridgeValue result;
    std::string error;
    bool hasThrown = false;
    try
    {
        result = method(L, arguments);
    }
    catch (const std::exception& exception)
    {
        error = exception.what();
        hasThrown = true;
    }
    lua_settop(L, top);
    if (hasThrown)
    {
        return reportException(L, error);
    }
    return pushResult(L, result);
}

const ScriptFunction kFunctions[] = {{"callStaticMethod", callStaticMethod}};

} // namespace

int registerObjcBridge(lua_State* L)
{
    setGlobalTable(L, "SGLuaObjcBridge", kFunctions);
    return 0;
}

} // namespace engine2d
