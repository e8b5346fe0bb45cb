#pragma once

#include "core/base/SGObject.h"
#include "scripting/lua/SGLuaValue.h"
#include "scripting/lua/ScriptChunkLoader.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace engine2d
{

class SGArray;

// Owns the program's Lua state: sets it up (standard libraries, reference tables, the
// replacement print, the zip chunk loader, the script modules of setScriptModules in order and
// the module searcher), runs strings, files and global functions, pushes native values and calls
// script functions by handler id under a protected call whose error handler is the scripts'
// global __G__TRACKBACK__, else the host's own handler, which logs the message with the stack
// traceback. Script errors never unwind into native code. Main thread only.
class SGLuaStack : public SGObject
{
public:
    // Autoreleased; null when the Lua state cannot be created.
    static SGLuaStack* create();

    // Closes the state.
    ~SGLuaStack() override;

    lua_State* getLuaState() const;

    // The stack that owns the state of L (any of its coroutines too), or null.
    static SGLuaStack* fromState(lua_State* L);

    // Flag 1 connects to the script debugger: turns the fast module loader off and calls
    // require('ldt_debugger') with host (default "127.0.0.1"), port (10000 when below 1),
    // session key and file (default empty). The values travel as Lua arguments.
    virtual void connectDebugger(int flag, const char* host, int port, const char* key,
                                 const char* file);
    // The game's folder: script files below it load under their path inside it
    // ("scripts/game/table.lua"), so errors and tracebacks name them as the game knows them.
    void setScriptRootFolder(const std::string& folder);
    const std::string& getScriptRootFolder() const;

    // Appends ";<folder>/?.lua" to package.path.
    virtual void addScriptSearchPath(const char* folder);
    // Inserts the loader, guarded (native_call_guard.h), into package.loaders at position 2;
    // null does nothing.
    virtual void addLuaLoader(lua_CFunction loader);
    virtual void removeScriptObject(SGObject* object);
    virtual void removeScriptHandler(int handler);
    // A new handler id for the function of the given one; -1 when it names no function. The
    // stack is left as it was.
    virtual int copyScriptHandler(int handler);

    // The results below are the called function's first result as an integer (booleans as 0
    // or 1, anything else 0); 0 when loading or the call fails.
    virtual int runString(const char* source);
    virtual int runScriptFile(const char* fileName);
    // Loads the file as a chunk and leaves it on the stack, for callFunction(0). False, with
    // the message on the stack, when it does not load (logged and counted as a script error);
    // a file that cannot be read loads as an empty chunk.
    bool loadScriptFile(const char* fileName);
    // Calls the global function with the arguments already pushed; 0 when it is not one.
    virtual int runGlobalFunction(const char* name, int argumentCount);

    virtual void clearStack();
    virtual void setStackTop(int index);
    virtual void pushStackValue(int index);
    virtual void pushInt(int value);
    virtual void pushFloat(float value);
    virtual void pushBoolean(bool value);
    // Null pushes nil.
    virtual void pushString(const char* text);
    virtual void pushLString(const char* bytes, size_t length);
    virtual void pushNil();
    // The object as a usertype value (nil for null), recorded in the reference tables.
    virtual void pushSGObject(SGObject* object, const char* typeName);
    virtual void pushSGLuaValue(const SGLuaValue& value);
    virtual void pushSGLuaValueDict(const SGLuaValueDict& dict);
    virtual void pushSGLuaValueArray(const SGLuaValueArray& array);
    // False, pushing nothing, when the id names no function.
    virtual bool pushFunctionByHandler(int handler);

    // Calls the function lying below the arguments already pushed.
    virtual int callFunction(int argumentCount);
    // Calls the handler's function with the arguments already pushed; 0, arguments left in
    // place, when the id names no function.
    virtual int callFunctionByHandler(int handler, int argumentCount);
    // Calls the handler with the pushed arguments and appends resultCount results to the
    // array as boxed values, the last result first. 1 on success, and also when the id names
    // no function or argumentCount is 0 or less (then nothing is called); 0 for a null array
    // or a failed call. Except for a null array, the stack is left as it was below the
    // arguments.
    virtual int callFunctionByHandlerReturnArray(int handler, int argumentCount, int resultCount,
                                                 SGArray* results);

    // Runs SGLuaLoadChunksFromZIP on the archive; true when at least one of its chunks loaded.
    virtual bool loadChunksFromZip(const char* zipFileName);

    // The stack's chunk loader keeps the key and the sign (ScriptChunkLoader); returns
    // whether decryption is enabled.
    virtual bool setCipherKeyAndSign(const char* key, int keyLength, const char* sign,
                                     int signLength);
    virtual void clearCipherKeyAndSign();

    // Inside a script call raises the Lua error "ASSERT FAILED ON LUA EXECUTE: <message>",
    // which unwinds to the protected call; outside one returns 0.
    virtual int reportAssert(const char* message);

    bool isCipherEnabled() const;

    // ScriptChunkLoader::decryptSignedData with the stack's key and sign.
    bool decryptSignedData(ByteBuffer& data) const;

    // ScriptChunkLoader::load with the chunk loader of the stack of L (none when L has no
    // stack).
    static int loadChunk(lua_State* L, const char* bytes, size_t length, const char* chunkName);

    // How many script errors the process met: calls that raised and chunks that did not load,
    // whether a script handler saw them or not.
    static int getScriptErrorCount();

    // The protected call of the function lying below argumentCount arguments, with one
    // result. With isResultWanted the result is converted, popped and returned; otherwise it
    // stays on the stack and 0 is returned. Errors pop everything the call used and give 0.
    static int callFunctionWithTraceback(lua_State* L, int argumentCount, bool isResultWanted);

private:
    SGLuaStack() = default;
    bool init();
    // Moves the function on top below its arguments and calls it.
    int callPushedFunction(int argumentCount);

    lua_State* m_state = nullptr;
    int m_callDepth = 0;
    int m_debuggerFlag = 0;
    std::string m_scriptRootFolder;
    ScriptChunkLoader m_chunkLoader;
};

// Puts the stack's top back, when it goes out of scope, where it stood before the call it
// covers: the top when made, less the arguments already pushed for that call. The engine's
// entries run from the frame loop on an empty stack, and also inside bound calls (a binding
// that adds a child runs its enter handlers), whose arguments and results lie below and must
// be there when the handlers are done.
class LuaStackTopScope
{
public:
    explicit LuaStackTopScope(SGLuaStack& stack, int pushedArgumentCount = 0);
    ~LuaStackTopScope();

    LuaStackTopScope(const LuaStackTopScope&) = delete;
    LuaStackTopScope& operator=(const LuaStackTopScope&) = delete;

private:
    lua_State* m_state;
    int m_top;
};

} // namespace engine2d
