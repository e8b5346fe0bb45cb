/*
 * Converts between Lua values and engine objects for the bridge. Script tables go through
 * TableConverter, which picks an array or a dictionary by the keys and recurses into nested
 * tables. Results go back through ObjectPusher, which picks the Lua form by the object's class,
 * and argumentFromObject unwraps a converted element into the BridgeValue a native method
 * receives. Both recursive classes share the nesting limit and report the first failure through
 * the caller's error string, while the entry functions restore the Lua stack.
 */
#include "scripting/lua/bridge/bridge_conversion.h"

#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGPrettyPrinter.h"
#include "core/base/SGString.h"
#include "core/support/utf_conversion.h"
#include "scripting/lua/bridge/BridgeNull.h"
#include "scripting/lua/bridge/script_function_ids.h"

#include <lua.hpp>

#include <cmath>
#include <string_view>

namespace engine2d
{

namespace
{

// This text is recognised only on the way in and kNullText is written only on the way out: a
// script string "<null>" converts to an ordinary string.
const char* const kNilText = "__nil__";
const char* const kNullText = "<null>";

// A negative index would shift with each push, so it is turned into a position from the bottom: -1
// with five values on the stack becomes 5. Pseudo-indices such as the registry stay as they are.
int absoluteIndex(lua_State* L, int index)
{
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

bool isUtf8(std::string_view text)
{
    const auto* start = reinterpret_cast<const unsigned char*>(text.data());
    return isLegalUtf8String(&start, start + text.size());
}

// Whole numbers that survive a round trip through single precision become integers, others
// floats. The range check keeps the int conversion defined: beyond it numbers are floats.
SGObject* numberToObject(lua_Number number)
{
    if (number > -2147483649.0 && number < 2147483648.0)
    {
        const int whole = static_cast<int>(number);
        // Both sides are compared as floats, so a fraction too small for single precision counts
        // as whole: 3.00000001 becomes the integer 3, while 2.5 stays a float. The integer itself
        // keeps all its digits, as with 16777217.
        if (static_cast<float>(whole) == static_cast<float>(number))
        {
            return SGInteger::create(whole);
        }
    }
    return SGFloat::create(static_cast<float>(number));
}

// Converts Lua values and tables into objects; the first failure stops it with a message.
class TableConverter
{
public:
    TableConverter(lua_State* L, std::string& error) : m_state(L), m_error(error)
    {
    }

    // The index must be absolute, since the traversal pushes keys and values above the table. The
    // outermost table has depth 1.
    bool convertTable(int index, int depth, SGObject*& object);

private:
    bool convertValue(int index, int depth, SGObject*& object);
    bool convertArray(int index, int depth, size_t count, SGObject*& object);
    bool convertDictionary(int index, int depth, SGObject*& object);
    bool readKeyText(int index, std::string& key);
    bool fail(const std::string& message);

    lua_State* m_state;
    std::string& m_error;
};

bool TableConverter::fail(const std::string& message)
{
    m_error = message;
    return false;
}

bool TableConverter::convertTable(int index, int depth, SGObject*& object)
{
    lua_State* L = m_state;
    // This also ends the recursion for a table that contains itself.
    if (depth > kMaxBridgeNesting)
    {
        return fail("tables nest deeper than " + std::to_string(kMaxBridgeNesting) + " levels");
    }
    // Outer levels keep their slots while a nested table converts, so room is requested again for
    // each table. A dictionary needs the most here: a key, its value and a copy of the key.
    if (!lua_checkstack(L, 4))
    {
        return fail("no room on the Lua stack");
    }
    // The first pass only counts keys and looks for one that is not a number. An empty table
    // therefore becomes an empty array, and a mixed one such as {5, x = 6} becomes a dictionary
    // with the keys "1" and "x".
    size_t count = 0;
    bool areKeysNumbers = true;
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        lua_pop(L, 1);
        if (lua_type(L, -1) != LUA_TNUMBER)
        {
            areKeysNumbers = false;
            // Leaving the traversal early means the key that lua_next would have consumed must be
            // removed here.
            lua_pop(L, 1);
            break;
        }
        ++count;
    }
    return areKeysNumbers ? convertArray(index, depth, count, object)
                          : convertDictionary(index, depth, object);
}

bool TableConverter::convertArray(int index, int depth, size_t count, SGObject*& object)
{
    lua_State* L = m_state;
    // count distinct whole keys from 1 to count are exactly 1..count. The elements are then
    // read in key order, whatever order the table's traversal gives.
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        lua_pop(L, 1);
        const lua_Number key = lua_tonumber(L, -1);
        // A gap shows up as a key above the count: with keys 1, 2 and 4 the count is 3, so 4 is
        // refused.
        if (!(key >= 1.0 && key <= static_cast<lua_Number>(count) && std::floor(key) == key))
        {
            lua_pushvalue(L, -1);
            const std::string keyText = lua_tostring(L, -1);
            // Removes the copy and the key; the text was copied into keyText first because Lua may
            // free its string once it is off the stack.
            lua_pop(L, 2);
            return fail("array key " + keyText + " is not a whole number from 1 to " +
                        std::to_string(count));
        }
    }
    SGArray* array = SGArray::createWithCapacity(static_cast<unsigned int>(count));
    for (size_t i = 1; i <= count; ++i)
    {
        lua_rawgeti(L, index, static_cast<int>(i));
        SGObject* element = nullptr;
        const bool isConverted = convertValue(lua_gettop(L), depth, element);
        // Popped before the result is tested, so the stack is level on both paths.
        lua_pop(L, 1);
        if (!isConverted)
        {
            return false;
        }
        array->addObject(element);
    }
    object = array;
    return true;
}

bool TableConverter::convertDictionary(int index, int depth, SGObject*& object)
{
    lua_State* L = m_state;
    SGDictionary* dictionary = SGDictionary::create();
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        std::string key;
        SGObject* value = nullptr;
        // The key lies just below its value. It is read first, and if that fails the value is not
        // converted, so the message about the key stands.
        if (!readKeyText(-2, key) || !convertValue(lua_gettop(L), depth, value))
        {
            lua_pop(L, 2);
            return false;
        }
        dictionary->setObject(value, key);
        // Only the value goes; lua_next needs the key to find the following entry.
        lua_pop(L, 1);
    }
    object = dictionary;
    return true;
}

bool TableConverter::readKeyText(int index, std::string& key)
{
    lua_State* L = m_state;
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
    {
        return fail(std::string("a dictionary key of type ") + lua_typename(L, type) +
                    " has no text");
    }
    // A copy takes the text, so that the key itself stays a number for lua_next.
    lua_pushvalue(L, index);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // Assigned with its length, so zero bytes inside a key are kept.
    key.assign(text, length);
    lua_pop(L, 1);
    if (!isUtf8(key))
    {
        return fail("a dictionary key is not UTF-8 text");
    }
    return true;
}

// Expects an absolute index and leaves the stack as it found it. The depth is that of the table
// holding the value, so only a nested table adds one.
bool TableConverter::convertValue(int index, int depth, SGObject*& object)
{
    lua_State* L = m_state;
    const int type = lua_type(L, index);
    switch (type)
    {
    case LUA_TBOOLEAN:
        object = SGBool::create(lua_toboolean(L, index) != 0);
        return true;
    case LUA_TNUMBER:
        object = numberToObject(lua_tonumber(L, index));
        return true;
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* bytes = lua_tolstring(L, index, &length);
        const std::string_view text(bytes, length);
        // Compares the full length, so only the exact text counts as null.
        if (text == kNilText)
        {
            object = BridgeNull::sharedNull();
            return true;
        }
        if (!isUtf8(text))
        {
            return fail("a string value is not UTF-8 text");
        }
        object = SGString::create(std::string(text));
        return true;
    }
    case LUA_TTABLE:
        return convertTable(index, depth + 1, object);
    case LUA_TFUNCTION:
    {
        // A function travels as a plain integer id, which native code can use to call it back. An
        // id of 0 means none could be given.
        const int functionId = retainScriptFunction(L, index);
        if (functionId == 0)
        {
            return fail("no function id left");
        }
        object = SGInteger::create(functionId);
        return true;
    }
    default:
        return fail(std::string("a value of type ") + lua_typename(L, type) +
                    " has no object form");
    }
}

// Pushes objects as Lua values, refusing nesting beyond the limit.
class ObjectPusher
{
public:
    ObjectPusher(lua_State* L, std::string& error) : m_state(L), m_error(error)
    {
    }

    // Leaves exactly one value on success. After a failure unfinished tables may remain on the
    // stack, and pushObject removes them.
    bool push(SGObject* object, int depth);

private:
    bool isWithinNesting(int depth);
    bool pushArray(const SGArray* array, int depth);
    bool pushDictionary(const SGDictionary* dictionary, int depth);

    lua_State* m_state;
    std::string& m_error;
};

bool ObjectPusher::push(SGObject* object, int depth)
{
    lua_State* L = m_state;
    // Enough for a table, a key and a value; each nested push asks again for its own.
    if (!lua_checkstack(L, 3))
    {
        m_error = "no room on the Lua stack";
        return false;
    }
    if (object == nullptr)
    {
        lua_pushnil(L);
    }
    else if (object == BridgeNull::sharedNull())
    {
        lua_pushstring(L, kNullText);
    }
    else if (const auto* boolean = dynamic_cast<const SGBool*>(object))
    {
        lua_pushboolean(L, boolean->getValue() ? 1 : 0);
    }
    else if (const auto* integer = dynamic_cast<const SGInteger*>(object))
    {
        lua_pushinteger(L, integer->getValue());
    }
    else if (const auto* single = dynamic_cast<const SGFloat*>(object))
    {
        lua_pushnumber(L, single->getValue());
    }
    else if (const auto* wide = dynamic_cast<const SGDouble*>(object))
    {
        // Numbers other than ints travel at single precision.
        lua_pushnumber(L, static_cast<float>(wide->getValue()));
    }
    else if (const auto* string = dynamic_cast<const SGString*>(object))
    {
        lua_pushlstring(L, string->getString().data(), string->getString().size());
    }
    else if (const auto* array = dynamic_cast<const SGArray*>(object))
    {
        // The outermost container gets depth 1, matching tableToObject. Checking before any
        // element is pushed also stops a container that holds itself.
        return isWithinNesting(depth + 1) && pushArray(array, depth + 1);
    }
    else if (const auto* dictionary = dynamic_cast<const SGDictionary*>(object))
    {
        return isWithinNesting(depth + 1) && pushDictionary(dictionary, depth + 1);
    }
    else
    {
        // Objects of other classes have no Lua counterpart here, so the script gets their printed
        // description as text.
        SGPrettyPrinter printer;
        object->acceptDataVisitor(printer);
        const std::string text = printer.getResult();
        lua_pushlstring(L, text.data(), text.size());
    }
    return true;
}

bool ObjectPusher::isWithinNesting(int depth)
{
    if (depth > kMaxBridgeNesting)
    {
        m_error = "containers nest deeper than " + std::to_string(kMaxBridgeNesting) + " levels";
        return false;
    }
    return true;
}

bool ObjectPusher::pushArray(const SGArray* array, int depth)
{
    lua_State* L = m_state;
    lua_createtable(L, static_cast<int>(array->count()), 0);
    int position = 0;
    for (SGObject* element : *array)
    {
        if (!push(element, depth))
        {
            return false;
        }
        // Stores the element just pushed into the table beneath it and pops it. The increment
        // comes first because Lua arrays start at 1.
        lua_rawseti(L, -2, ++position);
    }
    return true;
}

bool ObjectPusher::pushDictionary(const SGDictionary* dictionary, int depth)
{
    lua_State* L = m_state;
    const bool hasIntegerKeys = dictionary->getKeyKind() == SGDictionary::KeyKind::kInteger;
    lua_createtable(L, 0, static_cast<int>(dictionary->count()));
    for (const SGDictElement& element : *dictionary)
    {
        if (hasIntegerKeys)
        {
            // Integer keys become text, so a script finds the entry for 7 under "7", not under the
            // number 7.
            const std::string key = std::to_string(element.getIntKey());
            lua_pushlstring(L, key.data(), key.size());
        }
        else
        {
            lua_pushlstring(L, element.getStringKey().data(), element.getStringKey().size());
        }
        if (!push(element.getObject(), depth))
        {
            return false;
        }
        // Pops the key and the value, leaving the table on top for the next entry.
        lua_rawset(L, -3);
    }
    return true;
}

} // namespace

// The index must refer to a table. On failure the object is left unassigned and error holds the
// reason.
bool tableToObject(lua_State* L, int index, SGObject*& object, std::string& error)
{
    index = absoluteIndex(L, index);
    const int top = lua_gettop(L);
    TableConverter converter(L, error);
    const bool isConverted = converter.convertTable(index, 1, object);
    lua_settop(L, top);
    return isConverted;
}

// On success the stack has grown by one value; on failure it is back at its old height.
bool pushObject(lua_State* L, SGObject* object, std::string& error)
{
    const int top = lua_gettop(L);
    ObjectPusher pusher(L, error);
    if (!pusher.push(object, 0))
    {
        lua_settop(L, top);
        return false;
    }
    return true;
}

BridgeValue argumentFromObject(SGObject* object)
{
    if (object == BridgeNull::sharedNull())
    {
        return BridgeValue::makeNull();
    }
    if (const auto* boolean = dynamic_cast<const SGBool*>(object))
    {
        return BridgeValue::makeBool(boolean->getValue());
    }
    if (const auto* integer = dynamic_cast<const SGInteger*>(object))
    {
        return BridgeValue::makeInt(integer->getValue());
    }
    if (const auto* single = dynamic_cast<const SGFloat*>(object))
    {
        return BridgeValue::makeFloat(single->getValue());
    }
    if (const auto* wide = dynamic_cast<const SGDouble*>(object))
    {
        // Doubles are narrowed just as push narrows them, so 0.1 arrives as about 0.10000000149.
        return BridgeValue::makeFloat(static_cast<float>(wide->getValue()));
    }
    // Strings, arrays and dictionaries pass through as objects, and a null pointer ends here too,
    // giving a null argument.
    return BridgeValue::makeObject(object);
}

} // namespace engine2d
