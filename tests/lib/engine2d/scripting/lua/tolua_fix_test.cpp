/*
 * Tests the toluafix layer between engine objects and Lua: ids for stored script functions,
 * objects pushed as userdata, their removal, type names and argument checks. A pushed object is
 * recorded in two registry tables under its script ref id, one for the pointer and one for the
 * type name, and removal needs both. The tests push through pushAs, look at the value from scripts
 * through a global, and read the registry tables directly. Probes made with new belong to the
 * test, which must release them.
 */
#include "support/lua/LuaHostTest.h"

#include "core/base/TypeInfo.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{

using engine2d_test::LuaHostTest;

// No type name is registered for this class, so a push uses the fallback name it is given.
class Probe : public engine2d::SGObject
{
};

// A separate C++ type has its own type hash, so the name registered for it leaves Probe on its
// fallback.
class TaggedProbe : public engine2d::SGObject
{
};

using ToluaFixTest = LuaHostTest;

// The named table must already exist in the registry, since lua_next needs a table. The stack is
// left as it was found.
int countEntries(lua_State* L, const char* registryTable)
{
    lua_getfield(L, LUA_REGISTRYINDEX, registryTable);
    int count = 0;
    // Popping only the value leaves the key on top, where lua_next needs it for the next step. The
    // last lua_next pops the key itself, so just the table remains.
    for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1))
    {
        ++count;
    }
    lua_pop(L, 1);
    return count;
}

// Pushes the object as toluafix does for the bindings and stores it in the global.
int pushAs(lua_State* L, engine2d::SGObject* object, const char* typeName, const char* global)
{
    // The pointer to the object's ref id lets the push write the id into the object, which later
    // pushes and the removal rely on.
    const int result = toluafix_push_sgobject(L, static_cast<int>(object->getUniqueId()),
                                              object->getScriptRefIdPointer(), object, typeName);
    // Takes the pushed value off the stack, also when it is nil, so callers have nothing to clean
    // up.
    lua_setglobal(L, global);
    return result;
}

TEST_F(ToluaFixTest, HandlerIdsStartAtOneAndAreNeverReused)
{
    run("function twice() return 'called' end");
    lua_getglobal(L, "twice");
    // Storing the same function twice gives two ids, each with its own hold on it: below,
    // releasing 1 leaves 2 callable.
    EXPECT_EQ(toluafix_store_function(L, -1, 0), 1);
    EXPECT_EQ(toluafix_store_function(L, -1, 0), 2);
    EXPECT_EQ(lua_gettop(L), 1) << "the function stays on the stack";
    lua_pushinteger(L, 5);
    EXPECT_EQ(toluafix_store_function(L, -1, 0), 0) << "a number is no function";
    lua_settop(L, 0);

    toluafix_release_function(L, 1);
    toluafix_push_function(L, 1);
    EXPECT_TRUE(lua_isnil(L, -1));
    toluafix_push_function(L, 2);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "called");
    lua_settop(L, 0);

    lua_getglobal(L, "twice");
    EXPECT_EQ(toluafix_store_function(L, -1, 0), 3) << "released ids are not handed out again";
    lua_settop(L, 0);
}

TEST_F(ToluaFixTest, PushesOneUserdataPerObjectAndRecordsItOnce)
{
    auto* probe = new Probe();
    // The count before the push is the baseline, so the checks hold whatever the host has already
    // recorded.
    const int tablesBefore = countEntries(L, "toluafix_refid_ptr_mapping");
    EXPECT_EQ(pushAs(L, probe, "SGTestProbe", "first"), 0);
    EXPECT_EQ(probe->getScriptRefId(), static_cast<int32_t>(probe->getUniqueId()));
    EXPECT_EQ(pushAs(L, probe, "SGTestProbe", "second"), 0);
    EXPECT_EQ(eval("rawequal(first, second)"), "true");
    EXPECT_EQ(eval("first:getTag()"), std::to_string(probe->getUniqueId()));
    EXPECT_EQ(countEntries(L, "toluafix_refid_ptr_mapping"), tablesBefore + 1);
    EXPECT_EQ(countEntries(L, "toluafix_refid_type_mapping"), tablesBefore + 1);

    // Dropped by the script, the value survives a collection with the fields it was given.
    run("first.note = 'kept'; first = nil; second = nil; collectgarbage(); collectgarbage()");
    // No script variable held the value during the collections, so finding the note again shows
    // that it was kept while the object lived.
    EXPECT_EQ(pushAs(L, probe, "SGTestProbe", "again"), 0);
    EXPECT_EQ(eval("again.note"), "kept");
    probe->release();
}

TEST_F(ToluaFixTest, DestroyedObjectLeavesAValueWithoutObject)
{
    auto* probe = new Probe();
    ASSERT_EQ(pushAs(L, probe, "SGTestProbe", "node"), 0);
    run("node.note = 'peer'");
    // Must be read before the release, which destroys the probe.
    const int refId = probe->getScriptRefId();
    probe->release();

    EXPECT_EQ(eval("type(node)"), "userdata");
    EXPECT_NE(eval("node:getTag()").find("invalid 'self' in function 'getTag'"), std::string::npos);
    EXPECT_EQ(eval("node.note"), "nil") << "the peer table was reset";
    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_ptr_mapping");
    // The same id is looked up in both tables, since an entry left in either would outlive the
    // object.
    lua_rawgeti(L, -1, refId);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_type_mapping");
    lua_rawgeti(L, -1, refId);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, 0);
    EXPECT_EQ(toluafix_remove_sgobject(L, refId), -2) << "a second removal finds nothing";
}

TEST_F(ToluaFixTest, ScriptDeleteIsQuietAndLeavesAValueWithoutObject)
{
    // Removal errors are printed to stdout, so empty output shows that delete found all it had to
    // remove.
    testing::internal::CaptureStdout();
    run("camera = SGCamera:new(); camera.note = 'peer'; camera:delete()");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(eval("camera:isDirty()").find("invalid 'self' in function 'isDirty'"),
              std::string::npos);
    EXPECT_EQ(eval("camera.note"), "nil") << "the peer table was reset";
    EXPECT_EQ(countEntries(L, "toluafix_refid_ptr_mapping"), 0);
}

TEST_F(ToluaFixTest, RemovalReportsEachMissingPiece)
{
    // Ref id 0 means the object was never pushed and gives -1; an id without a pointer entry gives
    // -2.
    EXPECT_EQ(toluafix_remove_sgobject(L, 0), -1);
    EXPECT_EQ(toluafix_remove_sgobject(L, 987654), -2);

    // A pointer entry without a type entry.
    Probe untyped;
    // The entry is written by hand, because a normal push would record the type as well. The value
    // is on top, so the table is at -2 for lua_rawseti.
    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_ptr_mapping");
    lua_pushlightuserdata(L, &untyped);
    lua_rawseti(L, -2, 4242);
    lua_pop(L, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(toluafix_remove_sgobject(L, 4242), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "[LUA ERROR] remove SGObject with NULL type, refid: 4242"),
              std::string::npos);

    // Both entries, but tolua++ has no userdata for the address.
    Probe unboxed;
    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_ptr_mapping");
    lua_pushlightuserdata(L, &unboxed);
    lua_rawseti(L, -2, 4343);
    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_type_mapping");
    lua_pushstring(L, "SGTestProbe");
    lua_rawseti(L, -2, 4343);
    lua_pop(L, 2);
    // GetCapturedStdout ended the earlier capture, so a new one is started. Its text can be
    // fetched once, hence the variable for the two checks.
    testing::internal::CaptureStdout();
    EXPECT_EQ(toluafix_remove_sgobject(L, 4343), -3);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("[LUA ERROR] remove SGObject with NULL ubox, refid: 4343"),
              std::string::npos);
    EXPECT_NE(output.find("type: SGTestProbe\n"), std::string::npos) << output;
    // The failing removals must leave nothing on the stack either.
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ToluaFixTest, NothingToPushGivesNil)
{
    Probe probe;
    int32_t refId = 0;
    // The three calls lack the ref id pointer, the object and a known type in turn. Each still
    // pushes one nil, so a binding has a value to return.
    EXPECT_EQ(toluafix_push_sgobject(L, 1, nullptr, &probe, "SGTestProbe"), -1);
    EXPECT_EQ(toluafix_push_sgobject(L, 1, &refId, nullptr, "SGTestProbe"), -1);
    EXPECT_EQ(toluafix_push_sgobject(L, 1, &refId, &probe, "NoSuchType"), -1);
    EXPECT_EQ(lua_gettop(L), 3);
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_TRUE(lua_isnil(L, i)) << i;
    }
    EXPECT_EQ(refId, 0) << "nothing was recorded";
    lua_settop(L, 0);
}

TEST_F(ToluaFixTest, DynamicClassNameWinsOverTheFallbackAndTheFirstRegistrationStays)
{
    const uint32_t hash = engine2d::hashTypeInfoName(typeid(TaggedProbe));
    toluafix_register_type_name(hash, "SGMenuItem");
    // This second name for the same hash is ignored, and the first stays in force.
    toluafix_register_type_name(hash, "SGTableView");
    EXPECT_STREQ(toluafix_find_type_name(hash), "SGMenuItem");

    auto* tagged = new TaggedProbe();
    auto* plain = new Probe();
    ASSERT_EQ(pushAs(L, tagged, "SGTestProbe", "tagged"), 0);
    ASSERT_EQ(pushAs(L, plain, "SGTestProbe", "plain"), 0);
    // tolua++ keeps class metatables in the registry under their type names, so comparing them
    // shows which class each value got.
    run("assert(getmetatable(tagged) == debug.getregistry().SGMenuItem)\n"
        "assert(getmetatable(plain) == debug.getregistry().SGTestProbe)\n");
    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_type_mapping");
    // The recorded type must be the dynamic name too, not the fallback passed to the push.
    lua_rawgeti(L, -1, tagged->getScriptRefId());
    EXPECT_STREQ(lua_tostring(L, -1), "SGMenuItem");
    lua_settop(L, 0);
    tagged->release();
    plain->release();
}

TEST_F(ToluaFixTest, ArgumentChecks)
{
    run("function f() end");
    // Builds the argument list: 1 is a number, 2 a function, 3 a table. Index 4 lies past the top
    // and stands for a missing argument.
    lua_pushinteger(L, 1);
    lua_getglobal(L, "f");
    lua_newtable(L);
    tolua_Error error = {};
    EXPECT_TRUE(toluafix_check_function_arg(L, 2, "LUA_FUNCTION", 0, &error));
    for (int index : {1, 4})
    {
        SCOPED_TRACE(index);
        // Cleared before each check, so values left by an earlier failure can't satisfy the
        // expectations.
        error = {};
        EXPECT_FALSE(toluafix_check_function_arg(L, index, "LUA_FUNCTION", 0, &error));
        EXPECT_EQ(error.index, index);
        EXPECT_EQ(error.array, 0);
        EXPECT_STREQ(error.type, "[not function]");
    }
    EXPECT_TRUE(toluafix_check_table_arg(L, 3, "LUA_TABLE", 0, &error));
    error = {};
    EXPECT_FALSE(toluafix_check_table_arg(L, 1, "LUA_TABLE", 0, &error));
    EXPECT_STREQ(error.type, "table");
    EXPECT_EQ(toluafix_table_arg_index(L, 3, 0), 3);
    lua_settop(L, 0);
}

} // namespace
