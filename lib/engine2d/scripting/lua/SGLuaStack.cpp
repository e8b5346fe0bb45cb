#include "scripting/lua/SGLuaStack.h"

#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDouble.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/support/lua_numbers.h"
#include "scripting/lua/ScriptChunkLoader.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/kit/script_readiness.h"
#include "scripting/lua/lua_module_searcher.h"
#include "scripting/lua/lua_print.h"
#include "scripting/lua/lua_zip_chunks.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/script_chunk_name.h"
#include "scripting/lua/script_modules.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace engine2d
{

namespace
{

// The registry holds the owning stack under this key's address, so every coroutine of the
// state finds it too.
const char kStackRegistryKey = 0;

constexpr const char* kTraceback = "__G__TRACKBACK__";
constexpr const char* kDefaultDebuggerHost = "127.0.0.1";
constexpr int kDefaultDebuggerPort = 10000;
constexpr const char* kDefaultDebuggerKey = "luaidekey";

// The debugger's values reach it as arguments, never spliced into source text.
constexpr char kConnectDebuggerChunk[] =
    "local host, port, key, file = ...\n"
    "require('ldt_debugger')(host, port, key, nil, nil, file)\n";

// A raw read of a global, so a strict-mode metatable on the globals cannot raise here.
void pushRawGlobal(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

// Numbers and numeric strings as an integer (truncated, clamped to the int range, NaN 0),
// booleans as 0 or 1, anything else 0.
int toResult(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TBOOLEAN)
    {
        return lua_toboolean(L, index);
    }
    if (!lua_isnumber(L, index))
    {
        return 0;
    }
    return luaNumberTo<int>(lua_tonumber(L, index));
}

// Every script error of the process: failed calls and chunks that do not load.
std::atomic<int> scriptErrorCount{0};

// The host's error handler when the scripts define none: the message with the stack's
// traceback, so an error deep in a call chain shows the calls that led to it.
int tracebackHandler(lua_State* L)
{
    const char* message = lua_tostring(L, 1);
    luaL_traceback(L, L, message != nullptr ? message : "(error object is not a string)", 1);
    return 1;
}

// As pushed, so a failed call tells the host's handler from a script's.
constexpr lua_CFunction kTracebackHandler = guardedAtAnyDepth<tracebackHandler>;

// Puts __G__TRACKBACK__ below the function at functionIndex when it is a function, else the
// host's own handler; returns the handler's index.
int insertTraceback(lua_State* L, int functionIndex)
{
    pushRawGlobal(L, kTraceback);
    if (!lua_isfunction(L, -1))
    {
        lua_pop(L, 1);
        lua_pushcfunction(L, kTracebackHandler);
    }
    lua_insert(L, functionIndex);
    return functionIndex;
}

// Drops the error value of a failed call and the handler below the call, logging what the
// host's handler built; a script handler has dealt with the error itself.
void dropCallError(lua_State* L, int handlerIndex)
{
    ++scriptErrorCount;
    if (lua_tocfunction(L, handlerIndex) == kTracebackHandler)
    {
        const char* message = lua_tostring(L, -1);
        SGLogError("lua: script error: %s", message != nullptr ? message : "(not a string)");
    }
    lua_pop(L, 1);
    lua_remove(L, handlerIndex);
}

// Appends the value on top of the stack to the array as a boxed value or the engine object
// its usertype value wraps.
void appendResult(lua_State* L, SGArray* results)
{
    switch (lua_type(L, -1))
    {
    case LUA_TBOOLEAN:
        results->addObject(SGBool::create(lua_toboolean(L, -1) != 0));
        return;
    case LUA_TNUMBER:
        results->addObject(SGDouble::create(lua_tonumber(L, -1)));
        return;
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        results->addObject(SGString::create(std::string(text, length)));
        return;
    }
    case LUA_TUSERDATA:
    {
        // The runtime's check pushes values before it reads the index: it needs an absolute one.
        const int index = lua_gettop(L);
        tolua_Error error = {};
        if (tolua_isusertype(L, index, "SGObject", 0, &error))
        {
            auto* object = static_cast<SGObject*>(tolua_tousertype(L, index, nullptr));
            if (object != nullptr)
            {
                results->addObject(object);
            }
        }
        return;
    }
    default:
        return;
    }
}

// Opens each module protected, in order; an error is logged with the module's name, and a
// required module's error ends the set-up. The class tables are made once, after the last
// module: until then every class global is its metatable, so what a later module registers
// into an earlier module's class goes straight into that metatable.
void openModules(lua_State* L, const std::vector<ScriptModule>& modules)
{
    for (const ScriptModule& module : modules)
    {
        if (module.open == nullptr)
        {
            continue;
        }
        pushGuardedFunction(L, module.open);
        if (lua_pcall(L, 0, 0, 0) != 0)
        {
            SGLogError("lua stack: module %s does not open: %s", module.name,
                        lua_tostring(L, -1));
            if (module.isRequired)
            {
                lua_pushfstring(L, "the required module %s does not open", module.name);
                lua_error(L);
            }
            lua_pop(L, 1);
        }
    }
    makeClassTables(L);
}

// The set-up steps that may raise Lua errors (memory, a required module), run under
// lua_cpcall.
int setUpState(lua_State* L)
{
    auto* stack = static_cast<SGLuaStack*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, const_cast<char*>(&kStackRegistryKey));
    lua_pushlightuserdata(L, stack);
    lua_rawset(L, LUA_REGISTRYINDEX);

    luaL_openlibs(L);
    toluafix_open_tables(L);
    tolua_open(L);
    toluafix_guard_collector(L);
    lua_register(L, "print", guarded<luaPrint>);
    lua_register(L, "SGLuaLoadChunksFromZIP", guarded<loadChunksFromZipArchive>);
    openModules(L, getScriptModules());
    stack->addLuaLoader(luaModuleSearcher);
    return 0;
}

} // namespace

SGLuaStack* SGLuaStack::create()
{
    auto* stack = new SGLuaStack();
    if (!stack->init())
    {
        stack->release();
        return nullptr;
    }
    stack->autorelease();
    return stack;
}

bool SGLuaStack::init()
{
    markScriptStartTime();
    m_state = luaL_newstate();
    if (m_state == nullptr)
    {
        SGLogError("lua stack: cannot create a Lua state");
        return false;
    }
    if (lua_cpcall(m_state, guarded<setUpState>, this) != 0)
    {
        SGLogError("lua stack: set-up failed: %s", lua_tostring(m_state, -1));
        lua_close(m_state);
        m_state = nullptr;
        return false;
    }
    lua_settop(m_state, 0);
    return true;
}

SGLuaStack::~SGLuaStack()
{
    if (m_state != nullptr)
    {
        lua_close(m_state);
        // The objects a script made and left awaiting their init outlive the state unnoticed.
        forgetAwaitedInitialisations();
    }
    clearCipherKeyAndSign();
}

lua_State* SGLuaStack::getLuaState() const
{
    return m_state;
}

SGLuaStack* SGLuaStack::fromState(lua_State* L)
{
    if (L == nullptr)
    {
        return nullptr;
    }
    lua_pushlightuserdata(L, const_cast<char*>(&kStackRegistryKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* stack = static_cast<SGLuaStack*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return stack;
}

void SGLuaStack::connectDebugger(int flag, const char* host, int port, const char* key,
                                 const char* file)
{
    m_debuggerFlag = flag;
    if (flag != 1)
    {
        return;
    }
    lua_pushstring(m_state, "DEBUG_DISABLE_FAST_LUA_LOADER");
    lua_pushboolean(m_state, 1);
    lua_rawset(m_state, LUA_GLOBALSINDEX);
    if (loadChunk(m_state, kConnectDebuggerChunk, sizeof(kConnectDebuggerChunk) - 1,
                  "=connectDebugger") != 0)
    {
        lua_pop(m_state, 1);
        return;
    }
    lua_pushstring(m_state, host != nullptr ? host : kDefaultDebuggerHost);
    lua_pushinteger(m_state, port < 1 ? kDefaultDebuggerPort : port);
    lua_pushstring(m_state, key != nullptr ? key : kDefaultDebuggerKey);
    lua_pushstring(m_state, file != nullptr ? file : "");
    callFunction(4);
}

void SGLuaStack::addScriptSearchPath(const char* folder)
{
    lua_getglobal(m_state, "package");
    lua_getfield(m_state, -1, "path");
    const char* current = lua_tostring(m_state, -1);
    lua_pushfstring(m_state, "%s;%s/?.lua", current != nullptr ? current : "",
                    folder != nullptr ? folder : "");
    lua_setfield(m_state, -3, "path");
    lua_pop(m_state, 2);
}

void SGLuaStack::addLuaLoader(lua_CFunction loader)
{
    if (loader == nullptr)
    {
        return;
    }
    lua_getglobal(m_state, "package");
    lua_getfield(m_state, -1, "loaders");
    if (!lua_istable(m_state, -1))
    {
        SGLogError("lua stack: package.loaders is missing, loader not added");
        lua_pop(m_state, 2);
        return;
    }
    // Move the entries from position 2 on up by one, then put the loader at 2.
    for (int i = static_cast<int>(lua_objlen(m_state, -1)); i >= 2; --i)
    {
        lua_rawgeti(m_state, -1, i);
        lua_rawseti(m_state, -2, i + 1);
    }
    pushGuardedFunction(m_state, loader);
    lua_rawseti(m_state, -2, 2);
    lua_pop(m_state, 2);
}

void SGLuaStack::removeScriptObject(SGObject* object)
{
    if (object != nullptr)
    {
        toluafix_remove_sgobject(m_state, object->getScriptRefId());
    }
}

void SGLuaStack::removeScriptHandler(int handler)
{
    toluafix_release_function(m_state, handler);
}

int SGLuaStack::copyScriptHandler(int handler)
{
    toluafix_push_function(m_state, handler);
    const int copy = toluafix_store_function(m_state, -1, 0);
    lua_pop(m_state, 1);
    return copy == 0 ? -1 : copy;
}

void SGLuaStack::setScriptRootFolder(const std::string& folder)
{
    m_scriptRootFolder = folder;
}

const std::string& SGLuaStack::getScriptRootFolder() const
{
    return m_scriptRootFolder;
}

int SGLuaStack::getScriptErrorCount()
{
    return scriptErrorCount;
}

int SGLuaStack::runString(const char* source)
{
    const char* text = source != nullptr ? source : "";
    if (loadChunk(m_state, text, std::strlen(text), "") != 0)
    {
        // The message stays on the stack until the engine clears it.
        ++scriptErrorCount;
        SGLogError("lua: string does not load: %s", lua_tostring(m_state, -1));
        return 0;
    }
    return callFunction(0);
}

int SGLuaStack::runScriptFile(const char* fileName)
{
    return loadScriptFile(fileName) ? callFunction(0) : 0;
}

bool SGLuaStack::loadScriptFile(const char* fileName)
{
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    const std::string fullPath =
        fileUtils->fullPathForFilename(fileName != nullptr ? fileName : "");
    const ByteBuffer data = fileUtils->getFileData(fullPath.c_str(), "rb");
    if (data.empty())
    {
        // Loaded as an empty chunk, which runs nothing. An empty file is a valid script.
        const std::string cause = fileUtils->describeReadFailure(fullPath);
        if (cause != "empty file" && cause != "empty pak entry")
        {
            SGLogLoadFailure("script", fullPath, cause);
        }
    }
    const char* bytes = !data.empty() ? data.chars() : "";
    if (loadChunk(m_state, bytes, data.size(), scriptChunkName(m_state, fullPath).c_str()) != 0)
    {
        ++scriptErrorCount;
        const char* message = lua_tostring(m_state, -1);
        SGLogLoadFailure("script", fullPath, message != nullptr ? message : "does not load");
        return false;
    }
    return true;
}

int SGLuaStack::runGlobalFunction(const char* name, int argumentCount)
{
    pushRawGlobal(m_state, name != nullptr ? name : "");
    if (!lua_isfunction(m_state, -1))
    {
        lua_pop(m_state, 1);
        return 0;
    }
    return callPushedFunction(argumentCount);
}

LuaStackTopScope::LuaStackTopScope(SGLuaStack& stack, int pushedArgumentCount)
    : m_state(stack.getLuaState()),
      m_top(std::max(lua_gettop(m_state) - std::max(pushedArgumentCount, 0), 0))
{
}

LuaStackTopScope::~LuaStackTopScope()
{
    lua_settop(m_state, m_top);
}

void SGLuaStack::clearStack()
{
    lua_settop(m_state, 0);
}

void SGLuaStack::setStackTop(int index)
{
    lua_settop(m_state, index);
}

void SGLuaStack::pushStackValue(int index)
{
    lua_pushvalue(m_state, index);
}

void SGLuaStack::pushInt(int value)
{
    lua_pushinteger(m_state, value);
}

void SGLuaStack::pushFloat(float value)
{
    lua_pushnumber(m_state, value);
}

void SGLuaStack::pushBoolean(bool value)
{
    lua_pushboolean(m_state, value ? 1 : 0);
}

void SGLuaStack::pushString(const char* text)
{
    if (text == nullptr)
    {
        lua_pushnil(m_state);
        return;
    }
    lua_pushstring(m_state, text);
}

void SGLuaStack::pushLString(const char* bytes, size_t length)
{
    lua_pushlstring(m_state, bytes, length);
}

void SGLuaStack::pushNil()
{
    lua_pushnil(m_state);
}

void SGLuaStack::pushSGObject(SGObject* object, const char* typeName)
{
    if (object == nullptr)
    {
        lua_pushnil(m_state);
        return;
    }
    toluafix_push_sgobject(m_state, static_cast<int>(object->getUniqueId()),
                           object->getScriptRefIdPointer(), object, typeName);
}

void SGLuaStack::pushSGLuaValue(const SGLuaValue& value)
{
    switch (value.getType())
    {
    case SGLuaValueType::kInt:
        pushInt(value.intValue());
        return;
    case SGLuaValueType::kFloat:
        pushFloat(value.floatValue());
        return;
    case SGLuaValueType::kBoolean:
        pushBoolean(value.booleanValue());
        return;
    case SGLuaValueType::kString:
        pushLString(value.stringValue().data(), value.stringValue().size());
        return;
    case SGLuaValueType::kDict:
        pushSGLuaValueDict(value.dictValue());
        return;
    case SGLuaValueType::kArray:
        pushSGLuaValueArray(value.arrayValue());
        return;
    case SGLuaValueType::kObject:
        pushSGObject(value.sgobjectValue(), value.getObjectTypeName().c_str());
        return;
    }
}

void SGLuaStack::pushSGLuaValueDict(const SGLuaValueDict& dict)
{
    lua_createtable(m_state, 0, static_cast<int>(dict.size()));
    for (const auto& [key, value] : dict)
    {
        lua_pushlstring(m_state, key.data(), key.size());
        pushSGLuaValue(value);
        lua_rawset(m_state, -3);
    }
}

void SGLuaStack::pushSGLuaValueArray(const SGLuaValueArray& array)
{
    lua_createtable(m_state, static_cast<int>(array.size()), 0);
    int index = 1;
    for (const SGLuaValue& value : array)
    {
        pushSGLuaValue(value);
        lua_rawseti(m_state, -2, index++);
    }
}

bool SGLuaStack::pushFunctionByHandler(int handler)
{
    toluafix_push_function(m_state, handler);
    if (!lua_isfunction(m_state, -1))
    {
        lua_pop(m_state, 1);
        return false;
    }
    return true;
}

int SGLuaStack::callFunction(int argumentCount)
{
    ++m_callDepth;
    const int result = callFunctionWithTraceback(m_state, argumentCount, true);
    --m_callDepth;
    return result;
}

int SGLuaStack::callFunctionByHandler(int handler, int argumentCount)
{
    if (!pushFunctionByHandler(handler))
    {
        return 0;
    }
    return callPushedFunction(argumentCount);
}

int SGLuaStack::callPushedFunction(int argumentCount)
{
    // The function is on top; it goes below its arguments.
    const int functionIndex = lua_gettop(m_state) - argumentCount;
    if (argumentCount < 0 || functionIndex < 1)
    {
        SGLogError("lua stack: %d arguments asked for, %d values on the stack", argumentCount,
                    lua_gettop(m_state) - 1);
        lua_pop(m_state, 1);
        return 0;
    }
    lua_insert(m_state, functionIndex);
    return callFunction(argumentCount);
}

int SGLuaStack::callFunctionByHandlerReturnArray(int handler, int argumentCount, int resultCount,
                                                 SGArray* results)
{
    if (results == nullptr)
    {
        return 0;
    }
    // What lies below the arguments belongs to the caller (a bound call running this one).
    const LuaStackTopScope callerTop(*this, argumentCount);
    if (!pushFunctionByHandler(handler) || argumentCount <= 0)
    {
        return 1;
    }
    const int functionIndex = lua_gettop(m_state) - argumentCount;
    if (functionIndex < 1)
    {
        return 0;
    }
    lua_insert(m_state, functionIndex);
    const int handlerIndex = insertTraceback(m_state, functionIndex);
    const ScriptCallNesting nesting;
    ++m_callDepth;
    const int status =
        lua_pcall(m_state, argumentCount, resultCount > 0 ? resultCount : 0, handlerIndex);
    --m_callDepth;
    if (status != 0)
    {
        dropCallError(m_state, handlerIndex);
        return 0;
    }
    for (int i = 0; i < resultCount; ++i)
    {
        appendResult(m_state, results);
        lua_pop(m_state, 1);
    }
    return resultCount > 0 ? 1 : 0;
}

bool SGLuaStack::loadChunksFromZip(const char* zipFileName)
{
    lua_pushcfunction(m_state, guarded<loadChunksFromZipArchive>);
    lua_pushstring(m_state, zipFileName != nullptr ? zipFileName : "");
    if (lua_pcall(m_state, 1, 1, 0) != 0)
    {
        SGLogError("lua stack: zip chunks not loaded: %s", lua_tostring(m_state, -1));
        lua_pop(m_state, 1);
        return false;
    }
    const bool isLoaded = lua_toboolean(m_state, -1) != 0;
    lua_pop(m_state, 1);
    return isLoaded;
}

bool SGLuaStack::setCipherKeyAndSign(const char* key, int keyLength, const char* sign,
                                     int signLength)
{
    return m_chunkLoader.setCipherKeyAndSign(key, keyLength, sign, signLength);
}

void SGLuaStack::clearCipherKeyAndSign()
{
    m_chunkLoader.clearCipherKeyAndSign();
}

int SGLuaStack::reportAssert(const char* message)
{
    if (m_callDepth == 0)
    {
        return 0;
    }
    return luaL_error(m_state, "ASSERT FAILED ON LUA EXECUTE: %s",
                      message != nullptr ? message : "unknown");
}

bool SGLuaStack::isCipherEnabled() const
{
    return m_chunkLoader.isCipherEnabled();
}

bool SGLuaStack::decryptSignedData(ByteBuffer& data) const
{
    return m_chunkLoader.decryptSignedData(data);
}

int SGLuaStack::loadChunk(lua_State* L, const char* bytes, size_t length, const char* chunkName)
{
    const SGLuaStack* stack = fromState(L);
    return ScriptChunkLoader::load(L, stack != nullptr ? &stack->m_chunkLoader : nullptr, bytes,
                                   length, chunkName);
}

int SGLuaStack::callFunctionWithTraceback(lua_State* L, int argumentCount, bool isResultWanted)
{
    const int functionIndex = lua_gettop(L) - argumentCount;
    if (functionIndex < 1 || !lua_isfunction(L, functionIndex))
    {
        lua_settop(L, functionIndex > 0 ? functionIndex - 1 : 0);
        return 0;
    }
    const int handlerIndex = insertTraceback(L, functionIndex);
    const ScriptCallNesting nesting;
    if (lua_pcall(L, argumentCount, 1, handlerIndex) != 0)
    {
        dropCallError(L, handlerIndex);
        return 0;
    }
    int result = 0;
    if (isResultWanted)
    {
        result = toResult(L, -1);
        lua_pop(L, 1);
    }
    if (handlerIndex != 0)
    {
        lua_remove(L, handlerIndex);
    }
    return result;
}

} // namespace engine2d
