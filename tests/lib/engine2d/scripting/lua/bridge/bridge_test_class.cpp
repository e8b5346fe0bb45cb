/*
 * Supplies the native methods that the bridge tests call and the fixture that resets the bridge's
 * shared state around them. Some methods turn what they receive into text, others return or throw
 * a result chosen by name, so both directions of the conversion can be checked by comparing simple
 * values. The methods that read arguments[0] do not check that it exists; they rely on selectors
 * with a colon being called with a matching number of values. Registration must follow the
 * fixture's SetUp, which empties the registry.
 */
#include "bridge_test_class.h"

#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGSet.h"
#include "core/base/SGString.h"
#include "scripting/lua/bridge/BridgeNull.h"
#include "scripting/lua/bridge/BridgeRegistry.h"
#include "scripting/lua/bridge/bridge_conversion.h"
#include "scripting/lua/bridge/script_function_ids.h"

#include <lua.hpp>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine2d_test
{

using engine2d::BridgeRegistry;
using engine2d::BridgeValue;
using engine2d::SGObject;

namespace
{

// Nine significant digits are enough to tell any two floats apart: 0.5 prints as "0.5", but the
// float nearest to 0.1 prints as "0.100000001". The longest such text fits well within the 32
// bytes.
std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

// Tries the known classes one after the other and calls itself for the contents of arrays and
// dictionaries. An array of the integer 1 and the string "a" becomes "array[int:1,string:a]". A
// class not tried here gives "other".
std::string describeObject(SGObject* object)
{
    using namespace engine2d;
    // Null has two forms, a missing pointer and the shared null object. Both are handled before
    // the casts, as the null object would otherwise end up as "other".
    if (object == nullptr || object == BridgeNull::sharedNull())
    {
        return "null";
    }
    if (auto* value = dynamic_cast<SGBool*>(object))
    {
        return value->getValue() ? "bool:true" : "bool:false";
    }
    if (auto* value = dynamic_cast<SGInteger*>(object))
    {
        return "int:" + std::to_string(value->getValue());
    }
    if (auto* value = dynamic_cast<SGFloat*>(object))
    {
        return "float:" + numberText(value->getValue());
    }
    if (auto* value = dynamic_cast<SGString*>(object))
    {
        return "string:" + value->getString();
    }
    if (auto* array = dynamic_cast<SGArray*>(object))
    {
        std::string text = "array[";
        for (SGObject* element : *array)
        {
            // A text that still ends in the opening bracket has no element yet, so no comma is
            // added.
            text += (text.back() == '[' ? "" : ",") + describeObject(element);
        }
        return text + "]";
    }
    if (auto* dictionary = dynamic_cast<SGDictionary*>(object))
    {
        // Sorted, as the dictionary keeps the table's traversal order.
        std::map<std::string, std::string> entries;
        for (const SGDictElement& element : *dictionary)
        {
            entries[element.getStringKey()] = describeObject(element.getObject());
        }
        // Integers 2 under "b" and 1 under "a" give "dict{a=int:1,b=int:2}", whichever was stored
        // first.
        std::string text = "dict{";
        for (const auto& [key, value] : entries)
        {
            text += (text.back() == '{' ? "" : ",") + key + "=" + value;
        }
        return text + "}";
    }
    return "other";
}

// Plain values get the same prefixes as their object forms, so an int reads "int:5" whether it
// came as a number or as an SGInteger. Kinds not listed give "unexpected", which makes a test's
// comparison fail.
std::string describeArgument(const BridgeValue& value)
{
    switch (value.getType())
    {
    case BridgeValue::Type::kBool:
        return value.getBool() ? "bool:true" : "bool:false";
    case BridgeValue::Type::kInt:
        return "int:" + std::to_string(value.getInt());
    case BridgeValue::Type::kFloat:
        return "float:" + numberText(value.getFloat());
    case BridgeValue::Type::kObject:
        return describeObject(value.getObject());
    default:
        return "unexpected";
    }
}

// Serves selectors of one, two and three arguments, as it takes their number from the vector. The
// descriptions are joined by single spaces: two ints of 1 give "int:1 int:1".
BridgeValue describe(lua_State*, const std::vector<BridgeValue>& arguments)
{
    std::string text;
    for (const BridgeValue& argument : arguments)
    {
        text += (text.empty() ? "" : " ") + describeArgument(argument);
    }
    return BridgeValue::makeObject(engine2d::SGString::create(text));
}

// An array nested one level deeper than the bridge converts.
SGObject* makeDeepArray()
{
    auto* outer = engine2d::SGArray::create();
    auto* inner = outer;
    // The outer array is level 1 and the loop adds kMaxBridgeNesting more, so a limit of 100 gives
    // 101 levels, the smallest depth that must be refused.
    for (int level = 1; level <= engine2d::kMaxBridgeNesting; ++level)
    {
        auto* next = engine2d::SGArray::create();
        inner->addObject(next);
        inner = next;
    }
    return outer;
}

// Puts one of each convertible kind into a single result, so one call covers them all. The integer
// key sits in a dictionary of its own, as the outer one is keyed by strings.
SGObject* makeResultObject()
{
    using namespace engine2d;
    SGDictionary* byNumber = SGDictionary::create();
    byNumber->setObject(SGString::create("five"), 5);
    SGSet* set = SGSet::create();
    set->addObject(SGString::create("member"));
    SGDictionary* result = SGDictionary::create();
    result->setObject(byNumber, "byNumber");
    result->setObject(SGDouble::create(0.1), "double");
    result->setObject(BridgeNull::sharedNull(), "null");
    result->setObject(set, "set");
    result->setObject(SGArray::createWithObjects(SGBool::create(false), SGInteger::create(-3),
                                                 SGFloat::create(0.5f), nullptr),
                      "list");
    return result;
}

// The first argument names the kind of result. An argument that is not a string counts as an empty
// name, matches no branch and reaches the error at the end.
BridgeValue makeResult(lua_State*, const std::vector<BridgeValue>& arguments)
{
    auto* kind = dynamic_cast<engine2d::SGString*>(arguments[0].getObject());
    const std::string name = kind != nullptr ? kind->getString() : "";
    if (name == "void")
    {
        return BridgeValue();
    }
    if (name == "bool")
    {
        return BridgeValue::makeBool(true);
    }
    if (name == "int")
    {
        return BridgeValue::makeInt(-42);
    }
    if (name == "float")
    {
        return BridgeValue::makeFloat(0.1f);
    }
    if (name == "double")
    {
        return BridgeValue::makeDouble(0.1);
    }
    if (name == "null")
    {
        return BridgeValue::makeNull();
    }
    if (name == "object")
    {
        return BridgeValue::makeObject(makeResultObject());
    }
    if (name == "deep")
    {
        return BridgeValue::makeObject(makeDeepArray());
    }
    if (name == "error")
    {
        // This error is returned as a value, while "throw" below leaves through a C++ exception.
        // Callers of the bridge get the same code, -4, for both.
        return BridgeValue::makeError("refused");
    }
    if (name == "throw")
    {
        throw std::runtime_error("boom");
    }
    return BridgeValue::makeError("no result kind " + name);
}

BridgeValue callFunction(lua_State* L, const std::vector<BridgeValue>& arguments)
{
    // Scripts pass functions as integer ids, so the function has to be looked up and pushed before
    // it can be called. An unknown id becomes an error result.
    if (!engine2d::pushScriptFunction(L, arguments[0].getInt()))
    {
        return BridgeValue::makeError("no function with id " +
                                      std::to_string(arguments[0].getInt()));
    }
    // The protected call turns a Lua error into a bridge error; unprotected, it would jump out
    // through the C++ frames above.
    if (lua_pcall(L, 0, 1, 0) != 0)
    {
        return BridgeValue::makeError(lua_tostring(L, -1));
    }
    const char* text = lua_tostring(L, -1);
    // lua_tostring gives null for nil, booleans and tables, which all come back as "nil"; numbers
    // arrive as their text.
    return BridgeValue::makeObject(engine2d::SGString::create(text != nullptr ? text : "nil"));
}

// A default BridgeValue is void, which the script sees as success with a nil result.
BridgeValue ping(lua_State*, const std::vector<BridgeValue>&)
{
    return BridgeValue();
}

BridgeValue echo(lua_State*, const std::vector<BridgeValue>& arguments)
{
    return arguments[0];
}

BridgeValue releaseFunction(lua_State* L, const std::vector<BridgeValue>& arguments)
{
    return BridgeValue::makeInt(engine2d::releaseScriptFunction(L, arguments[0].getInt()));
}

// Removes the registry entry through which it is being called, to show that the bridge can finish
// a call whose class is already gone. Tests that need the class afterwards must register it again.
BridgeValue unregisterSelf(lua_State*, const std::vector<BridgeValue>&)
{
    BridgeRegistry::sharedRegistry()->unregisterClass("BridgeTest");
    return BridgeValue::makeInt(1);
}

// Leaves a string and a table behind on purpose: the bridge must still hand the script 7 and not
// one of these values.
BridgeValue leaveStack(lua_State* L, const std::vector<BridgeValue>&)
{
    lua_pushstring(L, "left over");
    lua_newtable(L);
    return BridgeValue::makeInt(7);
}

} // namespace

// May be called repeatedly, as registering a selector again replaces its function.
void registerBridgeTestClass()
{
    BridgeRegistry* registry = BridgeRegistry::sharedRegistry();
    const char* const className = "BridgeTest";
    registry->registerMethod(className, "ping", ping);
    // Each colon stands for one argument, so the same function is reached with one, two or three.
    for (const char* selector : {"describe:", "describe:and:", "describe:and:and:"})
    {
        registry->registerMethod(className, selector, describe);
    }
    registry->registerMethod(className, "echo:", echo);
    registry->registerMethod(className, "result:", makeResult);
    registry->registerMethod(className, "call:", callFunction);
    registry->registerMethod(className, "release:", releaseFunction);
    registry->registerMethod(className, "unregisterSelf", unregisterSelf);
    registry->registerMethod(className, "leaveStack", leaveStack);
}

void BridgeTestBase::SetUp()
{
    BridgeRegistry::purgeSharedRegistry();
    // Ids start from 1 again, which lets tests expect exact numbers.
    engine2d::resetScriptFunctionIds();
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
}

void BridgeTestBase::TearDown()
{
    // The pools go first, so objects left by the test are released before the registry and the ids
    // are cleared. Fixtures built on this one close their Lua state before they call it.
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    BridgeRegistry::purgeSharedRegistry();
    engine2d::resetScriptFunctionIds();
}

} // namespace engine2d_test
