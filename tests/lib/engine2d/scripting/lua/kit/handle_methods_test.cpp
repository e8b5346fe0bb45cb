/*
 * Checks the wrappers that HandleMethods generates from member function pointers, so that a class
 * gets Lua methods without handwritten glue. A Lamp and a Shade are pushed as retained handles,
 * and expressions then call the wrappers with good arguments, wrong types, a foreign class and a
 * handle already released. The retain counts at the start and end show that each handle gives back
 * exactly the reference it took.
 */
#include "scripting/lua/kit/handle_methods.h"

#include "core/base/SGObject.h"
#include "scripting/lua/kit/class_registration.h"
#include "support/lua/lua_eval.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace
{

using engine2d::ScriptFunction;

// Offers a member for each kind of wrapper in kLampMethods: boolean, integer, number, string,
// object and plain call.
class Lamp : public engine2d::SGObject
{
public:
    bool isOn() const
    {
        return m_isOn;
    }
    void setOn(bool isOn)
    {
        m_isOn = isOn;
    }
    int level() const
    {
        return m_level;
    }
    void setLevel(int level)
    {
        m_level = level;
    }
    float power() const
    {
        return m_power;
    }
    void setPower(float power)
    {
        m_power = power;
    }
    void setLabel(const std::string& label)
    {
        m_label = label;
    }
    // Not bound to Lua; the test reads it from C++ to compare the stored bytes.
    const std::string& label() const
    {
        return m_label;
    }
    void toggle()
    {
        m_isOn = !m_isOn;
    }
    Lamp* next() const
    {
        return m_next;
    }
    void setNext(Lamp* next)
    {
        // The pointer is stored without a retain, so a lamp set as its own next adds nothing to
        // its retain count.
        m_next = next;
    }

private:
    bool m_isOn = false;
    int m_level = 0;
    float m_power = 0;
    std::string m_label;
    Lamp* m_next = nullptr;
};

// A second handle class, used to pass a live object of the wrong type.
class Shade : public engine2d::SGObject
{
};

// The two names show up in different errors: kLampObject in "lamp expected", kLampClass in "the
// Lamp was freed". They are named arrays because a string literal cannot be a template argument.
constexpr char kLampObject[] = "lamp";
constexpr char kLampClass[] = "Lamp";
using LampMethods =
    engine2d::HandleMethods<kLampObject, engine2d::ArgumentCounting::kAfterSelfInMethodCalls>;

// The counting mode sets the index in errors: lamp:setLevel('x') blames argument #1, since the
// colon hides self, while lamp.setLevel(lamp) counts self and blames the absent #2.
const ScriptFunction kLampMethods[] = {
    {"isOn", LampMethods::getBoolean<&Lamp::isOn>},
    {"setOn", LampMethods::setBoolean<&Lamp::setOn>},
    {"level", LampMethods::getInteger<&Lamp::level>},
    {"setLevel", LampMethods::setInteger<&Lamp::setLevel>},
    {"power", LampMethods::getNumber<&Lamp::power>},
    {"setPower", LampMethods::setNumber<&Lamp::setPower>},
    {"setLabel", LampMethods::setString<&Lamp::setLabel>},
    {"toggle", LampMethods::call<&Lamp::toggle>},
    {"next", LampMethods::getObject<&Lamp::next, kLampClass>},
    {"setNext", LampMethods::setObject<&Lamp::setNext>},
};

void setHandle(lua_State* L, const char* global, engine2d::SGObject* object, const char* className)
{
    // The handle takes a reference of its own; the caller keeps the one it has from new.
    engine2d::pushHandle(L, object, className);
    lua_setglobal(L, global);
}

TEST(HandleMethods, CallMembersOfLiveHandlesAndNameTheirErrors)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    engine2d::registerMetatableClass(L, {kLampClass, engine2d::MetatableKind::kHandle, kLampMethods,
                                         engine2d::FunctionNaming::kNamed});
    engine2d::registerMetatableClass(L, {"Shade", engine2d::MetatableKind::kHandle, {}});
    auto* lamp = new Lamp();
    auto* shade = new Shade();
    setHandle(L, "lamp", lamp, kLampClass);
    setHandle(L, "shade", shade, "Shade");
    setHandle(L, "released", lamp, kLampClass);
    // Running __gc by hand empties this handle while its global stays readable. The outer
    // parentheses turn its empty result into nil, which evalLua can report.
    ASSERT_EQ(engine2d_test::evalLua(L, "(getmetatable(released).__gc(released))"), "nil");
    // The two left are the one from new and the one of the "lamp" handle.
    EXPECT_EQ(lamp->retainCount(), 2u) << "the released handle gave its reference back";

    struct Case
    {
        const char* expression;
        const char* expected;
    };
    // Setters return nothing, which counts as nil, so "setter or getter" runs both and yields the
    // getter's value. The order matters because the cases share one lamp: the level cut from 7.9
    // to 7 is read again later through next().
    const Case cases[] = {
        {"lamp:isOn()", "false"},
        {"lamp:toggle() or lamp:isOn()", "true"},
        {"lamp:setOn(false) or lamp:isOn()", "false"},
        {"lamp:setLevel(7.9) or lamp:level()", "7"},
        {"lamp:setPower(2.5) or lamp:power()", "2.5"},
        {"lamp:next()", "nil"},
        {"lamp:setNext(lamp) or lamp:next():level()", "7"},
        {"lamp:next() ~= lamp", "true"},
        {"lamp:setNext(nil) or lamp:next()", "nil"},
        {"lamp:setLevel('x')",
         "error: eval:1: bad argument #1 to 'setLevel' (number expected, got string)"},
        {"lamp.setLevel(lamp)",
         "error: eval:1: bad argument #2 to 'setLevel' (number expected, got no value)"},
        {"lamp:setOn(1)",
         "error: eval:1: bad argument #1 to 'setOn' (boolean expected, got number)"},
        {"lamp:setLabel({})",
         "error: eval:1: bad argument #1 to 'setLabel' (string expected, got table)"},
        {"lamp:setNext(shade)",
         "error: eval:1: bad argument #1 to 'setNext' (lamp expected, got userdata)"},
        {"lamp.toggle(shade)",
         "error: eval:1: bad argument #1 to 'toggle' (lamp expected, got userdata)"},
        {"lamp.level(5)", "error: eval:1: bad argument #1 to 'level' (lamp expected, got number)"},
        {"lamp.isOn(released)",
         "error: eval:1: invalid 'self' in function 'isOn' (the Lamp was freed)"},
        {"lamp:setNext(released)",
         "error: eval:1: bad argument #1 to 'setNext' (lamp expected, got userdata)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(engine2d_test::evalLua(L, c.expression), c.expected);
        EXPECT_EQ(lua_gettop(L), 0);
    }
    // The doubled backslash leaves the escape to Lua, which builds a label of three bytes with a
    // zero in the middle. Passing it on as a C string would keep just "a".
    engine2d_test::evalLua(L, "lamp:setLabel('a\\0b')");
    EXPECT_EQ(lamp->label(), std::string("a\0b", 3));

    // Closing the state also finalizes the handles that next() pushed, so the counts can be
    // checked exactly. The test's own references must last until then, or the counts would be read
    // from deleted objects.
    lua_close(L);
    EXPECT_EQ(lamp->retainCount(), 1u) << "every handle gave its reference back";
    EXPECT_EQ(shade->retainCount(), 1u);
    lamp->release();
    shade->release();
}

} // namespace
