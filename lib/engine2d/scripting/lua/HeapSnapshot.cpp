/*
 * Lists the objects reachable from a Lua registry with the names under which they are held. take
 * seeds a queue with the registry and walkPending empties it: each walk function passes the values
 * an object holds to record, which notes the referrer and queues objects seen for the first time.
 * The walked state's stack holds the queue and the current object, while the private state holds
 * the book tables that pushResult finally turns into text. The walk functions must leave both
 * stacks as found, because values are addressed by position.
 */
#include "scripting/lua/HeapSnapshot.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace engine2d
{

namespace
{

// Tables on the private state's stack, by index.
constexpr int kBookTables = 1;
constexpr int kBookFunctions = 2;
// Maps an address to the place a Lua function was defined or to a thread's stack. A function
// without an entry is reported as "cfunction".
constexpr int kBookDescriptions = 3;
constexpr int kBookThreads = 4;
constexpr int kBookUserdata = 5;
// Addresses already seen. This is kept apart from the type tables because a native function
// without upvalues is taken out of kBookFunctions and still must not be queued again.
constexpr int kBookMarked = 6;

// Buffer sizes of the generated names; longer names are cut.
constexpr size_t kKeyNameSize = 32;
constexpr size_t kLocalNameSize = 128;

// The book table of the type of an object, 0 for values that are not recorded.
int bookTableFor(int type)
{
    switch (type)
    {
    case LUA_TTABLE:
        return kBookTables;
    case LUA_TFUNCTION:
        return kBookFunctions;
    case LUA_TTHREAD:
        return kBookThreads;
    case LUA_TUSERDATA:
        return kBookUserdata;
    // Strings, numbers, booleans and light userdata end here: they hold no references to follow.
    default:
        return 0;
    }
}

// lua_pushlightuserdata wants a non-const pointer. The address serves as a table key and is not
// written through.
void* asKey(const void* address)
{
    return const_cast<void*>(address);
}

} // namespace

HeapSnapshot::HeapSnapshot(lua_State* L) : m_walked(L)
{
}

HeapSnapshot::~HeapSnapshot()
{
    if (m_book != nullptr)
    {
        lua_close(m_book);
    }
    // Restarts the collector only if take found it running, so one the script had stopped itself
    // stays stopped. The walked state must still be open here.
    if (m_wasCollecting)
    {
        lua_gc(m_walked, LUA_GCRESTART, 0);
    }
}

bool HeapSnapshot::take()
{
    m_book = luaL_newstate();
    if (m_book == nullptr || !lua_checkstack(m_book, 32))
    {
        return false;
    }
    // Created in ascending order on an empty stack, so each table lands on the index its constant
    // names.
    for (int table = kBookTables; table <= kBookMarked; ++table)
    {
        lua_newtable(m_book);
    }
    m_wasCollecting = lua_gc(m_walked, LUA_GCISRUNNING, 0) != 0;
    lua_gc(m_walked, LUA_GCSTOP, 0);

    luaL_checkstack(m_walked, 16, "heap snapshot");
    // The queue has to live in the walked state, since the objects cannot move to the separate
    // private state; that one holds only their addresses.
    lua_newtable(m_walked);
    m_pendingIndex = lua_gettop(m_walked);
    lua_pushvalue(m_walked, LUA_REGISTRYINDEX);
    // The registry has no referrer. A null light userdata is still a valid table key, whereas nil
    // as a key would raise an error.
    record(nullptr, "[registry]");
    walkPending();
    lua_pop(m_walked, 1);
    pushResult();
    return true;
}

void HeapSnapshot::record(const void* referrer, const char* name)
{
    record(referrer, name, std::strlen(name));
}

// Records the value on top of the walked stack as held by the referrer under the name, and
// pops it. A new object is queued for walking; a known one only gains the referrer, which
// replaces the name an earlier path from the same referrer gave.
void HeapSnapshot::record(const void* referrer, const char* name, size_t nameLength)
{
    const int bookTable = bookTableFor(lua_type(m_walked, -1));
    if (bookTable == 0)
    {
        lua_pop(m_walked, 1);
        return;
    }
    const void* address = lua_topointer(m_walked, -1);
    lua_pushlightuserdata(m_book, asKey(address));
    lua_rawget(m_book, kBookMarked);
    const bool isMarked = !lua_isnil(m_book, -1);
    lua_pop(m_book, 1);
    if (isMarked)
    {
        lua_pop(m_walked, 1);
        // Native functions without upvalues have no referrer list: they are not listed.
        lua_pushlightuserdata(m_book, asKey(address));
        lua_rawget(m_book, bookTable);
        if (lua_istable(m_book, -1))
        {
            lua_pushlightuserdata(m_book, asKey(referrer));
            lua_pushlstring(m_book, name, nameLength);
            lua_rawset(m_book, -3);
        }
        lua_pop(m_book, 1);
        return;
    }
    // Marking comes before the object is walked, so cycles end: a table that holds itself is
    // queued once, and meeting it again only adds a referrer.
    lua_pushlightuserdata(m_book, asKey(address));
    lua_pushboolean(m_book, 1);
    lua_rawset(m_book, kBookMarked);
    lua_pushlightuserdata(m_book, asKey(address));
    lua_createtable(m_book, 0, 1);
    lua_pushlightuserdata(m_book, asKey(referrer));
    lua_pushlstring(m_book, name, nameLength);
    lua_rawset(m_book, -3);
    lua_rawset(m_book, bookTable);
    // An explicit queue instead of recursion: deep structures cannot exhaust the C stack.
    lua_rawseti(m_walked, m_pendingIndex, ++m_pendingCount);
}

// Takes the newest entry first. The object stays on top of the walked stack while its walk
// function runs, which is why those functions find it at index -1. With entries 1 to 3 queued, 3
// is taken and cleared, and the first new object it leads to becomes the next entry 3.
void HeapSnapshot::walkPending()
{
    while (m_pendingCount > 0)
    {
        lua_rawgeti(m_walked, m_pendingIndex, m_pendingCount);
        lua_pushnil(m_walked);
        lua_rawseti(m_walked, m_pendingIndex, m_pendingCount);
        --m_pendingCount;
        luaL_checkstack(m_walked, 8, "heap snapshot");
        const void* self = lua_topointer(m_walked, -1);
        switch (lua_type(m_walked, -1))
        {
        case LUA_TTABLE:
            walkTable(self);
            break;
        case LUA_TFUNCTION:
            walkFunction(self);
            break;
        case LUA_TUSERDATA:
            walkUserdata(self);
            break;
        // record queues just four types, so what is left here is a thread.
        default:
            walkThread(self);
            break;
        }
        lua_pop(m_walked, 1);
    }
}

void HeapSnapshot::walkTable(const void* self)
{
    bool areKeysWeak = false;
    bool areValuesWeak = false;
    if (lua_getmetatable(m_walked, -1))
    {
        lua_pushliteral(m_walked, "__mode");
        lua_rawget(m_walked, -2);
        // A weak side does not keep its objects alive and so is not recorded as a reference: "k"
        // leaves out the keys, "v" the values and "kv" both.
        if (lua_type(m_walked, -1) == LUA_TSTRING)
        {
            const char* mode = lua_tostring(m_walked, -1);
            areKeysWeak = std::strchr(mode, 'k') != nullptr;
            areValuesWeak = std::strchr(mode, 'v') != nullptr;
        }
        lua_pop(m_walked, 1);
        record(self, "[metatable]");
    }
    recordTableEntries(self, areKeysWeak, areValuesWeak);
}

// Raw traversal: no metamethod runs during the walk.
void HeapSnapshot::recordTableEntries(const void* self, bool areKeysWeak, bool areValuesWeak)
{
    lua_pushnil(m_walked);
    // lua_next needs the current key on top for its next step, so each pass must remove the value,
    // by a pop or through record, and leave the key.
    while (lua_next(m_walked, -2) != 0)
    {
        if (areValuesWeak)
        {
            lua_pop(m_walked, 1);
        }
        else if (lua_type(m_walked, -2) == LUA_TSTRING)
        {
            size_t length = 0;
            const char* key = lua_tolstring(m_walked, -2, &length);
            record(self, key, length);
        }
        else
        {
            char name[kKeyNameSize];
            // Keys are formatted by type because lua_tolstring would turn a number key into a
            // string in place and confuse lua_next. The number 3 gives "[3]" and true gives
            // "[true]".
            switch (lua_type(m_walked, -2))
            {
            case LUA_TNUMBER:
                std::snprintf(name, sizeof(name), "[%lg]", lua_tonumber(m_walked, -2));
                break;
            case LUA_TBOOLEAN:
                std::snprintf(name, sizeof(name), "[%s]",
                              lua_toboolean(m_walked, -2) ? "true" : "false");
                break;
            case LUA_TNIL:
                std::snprintf(name, sizeof(name), "[nil]");
                break;
            default:
                std::snprintf(name, sizeof(name), "[%s:%p]", luaL_typename(m_walked, -2),
                              lua_topointer(m_walked, -2));
                break;
            }
            record(self, name);
        }
        if (!areKeysWeak)
        {
            // record pops what it is given, so it gets a copy and the key itself stays for
            // lua_next.
            lua_pushvalue(m_walked, -1);
            record(self, "[key]");
        }
    }
}

void HeapSnapshot::walkFunction(const void* self)
{
    lua_getfenv(m_walked, -1);
    if (lua_istable(m_walked, -1))
    {
        record(self, "[environment]");
    }
    else
    {
        lua_pop(m_walked, 1);
    }
    int upvalue = 1;
    for (const char* name; (name = lua_getupvalue(m_walked, -1, upvalue)) != nullptr; ++upvalue)
    {
        // lua_getupvalue reports the upvalues of native functions with an empty name.
        record(self, name[0] != '\0' ? name : "[upvalue]");
    }
    if (lua_iscfunction(m_walked, -1))
    {
        // The loop ends one past the last upvalue, so 1 means there were none. Setting the entry
        // to nil drops the function from the listing, while its mark remains.
        if (upvalue == 1)
        {
            lua_pushlightuserdata(m_book, asKey(self));
            lua_pushnil(m_book);
            lua_rawset(m_book, kBookFunctions);
        }
        return;
    }
    lua_Debug info;
    // With ">" lua_getinfo pops the function it describes, so it gets a copy and walkPending still
    // finds the original.
    lua_pushvalue(m_walked, -1);
    lua_getinfo(m_walked, ">S", &info);
    lua_pushlightuserdata(m_book, asKey(self));
    lua_pushfstring(m_book, "%s:%d", info.short_src, info.linedefined);
    lua_rawset(m_book, kBookDescriptions);
}

void HeapSnapshot::walkUserdata(const void* self)
{
    if (lua_getmetatable(m_walked, -1))
    {
        record(self, "[metatable]");
    }
    lua_getfenv(m_walked, -1);
    if (lua_istable(m_walked, -1))
    {
        record(self, "[uservalue]");
    }
    else
    {
        lua_pop(m_walked, 1);
    }
}

// Describes the thread's stack level by level and walks the locals of every level. The
// thread taking the snapshot starts at level 1, skipping the snapshot function.
void HeapSnapshot::walkThread(const void* self)
{
    lua_State* thread = lua_tothread(m_walked, -1);
    lua_pushliteral(m_book, "");
    lua_Debug info;
    for (int level = thread == m_walked ? 1 : 0; lua_getstack(thread, level, &info); ++level)
    {
        lua_getinfo(thread, "Sl", &info);
        if (info.currentline >= 0)
        {
            lua_pushfstring(m_book, "%s:%d ", info.short_src, info.currentline);
        }
        else
        {
            lua_pushstring(m_book, info.short_src);
        }
        lua_concat(m_book, 2);
        for (int local = 1;; ++local)
        {
            // lua_getlocal pushes onto the thread's own stack, which may be unable to grow. The
            // remaining locals of this level are then left out instead of raising an error.
            if (!lua_checkstack(thread, 1))
            {
                break;
            }
            const char* name = lua_getlocal(thread, &info, local);
            if (name == nullptr)
            {
                break;
            }
            char localName[kLocalNameSize];
            std::snprintf(localName, sizeof(localName), "%s : %s:%d", name, info.short_src,
                          info.currentline);
            // record reads from the walked stack. When the thread is the walked state itself, the
            // move does nothing and the value is already in place.
            lua_xmove(thread, m_walked, 1);
            record(self, localName);
        }
    }
    lua_pushlightuserdata(m_book, asKey(self));
    lua_insert(m_book, -2);
    lua_rawset(m_book, kBookDescriptions);
}

void HeapSnapshot::pushResult()
{
    int count = 0;
    // Counting first lets the result table be created with room for every entry.
    for (int bookTable : {kBookTables, kBookUserdata, kBookFunctions, kBookThreads})
    {
        lua_pushnil(m_book);
        while (lua_next(m_book, bookTable) != 0)
        {
            lua_pop(m_book, 1);
            ++count;
        }
    }
    lua_createtable(m_walked, 0, count);
    appendObjectText(kBookTables, "table");
    appendObjectText(kBookUserdata, "userdata");
    appendObjectText(kBookFunctions, "function");
    appendObjectText(kBookThreads, "thread");
}

// Adds the text of every object of one book table to the result table on top of the walked
// stack.
void HeapSnapshot::appendObjectText(int bookTable, const char* typeName)
{
    lua_pushnil(m_book);
    while (lua_next(m_book, bookTable) != 0)
    {
        void* address = lua_touserdata(m_book, -2);
        luaL_Buffer text;
        // The buffer may keep pieces of text on the walked stack, so nothing else is pushed there
        // until luaL_pushresult. All reading in between uses the private stack.
        luaL_buffinit(m_walked, &text);
        if (bookTable == kBookThreads || bookTable == kBookFunctions)
        {
            lua_pushlightuserdata(m_book, address);
            lua_rawget(m_book, kBookDescriptions);
            const char* description = lua_tostring(m_book, -1);
            luaL_addstring(&text, description != nullptr ? description : "cfunction");
            lua_pop(m_book, 1);
        }
        else
        {
            luaL_addstring(&text, typeName);
        }
        luaL_addchar(&text, '\n');
        lua_pushnil(m_book);
        // Index -2 is the object's referrer table, below the key of this inner loop.
        while (lua_next(m_book, -2) != 0)
        {
            char referrer[32];
            std::snprintf(referrer, sizeof(referrer), "%p : ", lua_touserdata(m_book, -2));
            luaL_addstring(&text, referrer);
            size_t length = 0;
            const char* name = lua_tolstring(m_book, -1, &length);
            luaL_addlstring(&text, name, length);
            luaL_addchar(&text, '\n');
            lua_pop(m_book, 1);
        }
        luaL_pushresult(&text);
        lua_pushlightuserdata(m_walked, address);
        // Puts the address below the text, the key and value order lua_rawset expects, with the
        // result table at -3.
        lua_insert(m_walked, -2);
        lua_rawset(m_walked, -3);
        lua_pop(m_book, 1);
    }
}

} // namespace engine2d
