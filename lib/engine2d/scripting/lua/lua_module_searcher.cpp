/*
 * Finds a Lua module by name and leaves its loaded chunk on the stack for require. searchModule
 * turns the name into a relative path, tries the mounted paks, then falls back to
 * searchPackagePath, which walks the package.path templates. Both routes end in loadScript, which
 * descrambles the bytes if told to and loads them. A global debug flag bypasses both and loads a
 * file directly.
 */
#include "scripting/lua/lua_module_searcher.h"

#include "core/file_utils/SGFileUtils.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/run_guarded.h"
#include "scripting/lua/script_chunk_name.h"
#include "scripting/lua/script_scramble.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace engine2d
{

namespace
{

constexpr char kScriptSuffix[] = ".lua";
constexpr char kScrambledFolder[] = "res/scripts";

// a.b.c or a.b.c.lua -> a/b/c.lua
std::string relativeScriptPath(std::string name)
{
    // sizeof counts the terminating zero, hence the minus 1. The suffix has to go before the dots
    // are replaced, or a.b.lua would become a/b/lua.lua.
    const size_t suffixLength = sizeof(kScriptSuffix) - 1;
    if (name.size() >= suffixLength &&
        name.compare(name.size() - suffixLength, suffixLength, kScriptSuffix) == 0)
    {
        name.resize(name.size() - suffixLength);
    }
    std::replace(name.begin(), name.end(), '.', '/');
    return name + kScriptSuffix;
}

std::string lowerCase(std::string text)
{
    // Taking the character as unsigned matters: std::tolower is undefined for negative values,
    // which bytes above 127 are where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Loads the bytes (descrambled first when asked) and leaves the chunk or the message on the
// stack.
int loadScript(lua_State* L, ByteBuffer data, bool isScrambled, const char* chunkName)
{
    if (isScrambled)
    {
        descrambleScript(data.data(), data.size());
    }
    SGLuaStack::loadChunk(L, data.chars(), data.size(), chunkName);
    return 1;
}

int searchDebugFile(lua_State* L, const char* name)
{
    if (luaL_loadfile(L, name) != 0)
    {
        // The load message is dropped and nothing is returned, so require goes on to its next
        // searcher.
        lua_pop(L, 1);
        return 0;
    }
    return 1;
}

int searchPackagePath(lua_State* L, SGFileUtils& fileUtils, const std::string& relativePath)
{
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return 0;
    }
    lua_getfield(L, -1, "path");
    const std::string packagePath = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 2);

    size_t start = 0;
    // With <= an empty package.path still gets one pass, which tries the relative path with no
    // folder in front.
    while (start <= packagePath.size())
    {
        size_t end = packagePath.find(';', start);
        if (end == std::string::npos)
        {
            end = packagePath.size();
        }
        std::string folder = packagePath.substr(start, end - start);
        start = end + 1;
        if (folder.compare(0, 2, "./") == 0)
        {
            folder.erase(0, 2);
        }
        // For module a.b, "./src/?.lua" is cut to "src/" and gives "src/a/b.lua". A template
        // without "?.lua" is kept whole as the prefix.
        const size_t placeholder = folder.find("?.lua");
        if (placeholder != std::string::npos)
        {
            folder.resize(placeholder);
        }
        const std::string fullPath = fileUtils.fullPathForFilename(folder + relativePath);
        if (!fileUtils.isFileExist(fullPath))
        {
            continue;
        }
        ByteBuffer data = fileUtils.getFileData(fullPath.c_str(), "rb");
        if (data.empty())
        {
            // An existing file that reads as nothing ends the search here.
            return 0;
        }
        const bool isScrambled = fullPath.find(kScrambledFolder) != std::string::npos;
        return loadScript(L, std::move(data), isScrambled, scriptChunkName(L, fullPath).c_str());
    }
    return 0;
}

int searchModule(lua_State* L)
{
    const std::string name = luaL_checkstring(L, 1);
    lua_pushstring(L, "DEBUG_DISABLE_FAST_LUA_LOADER");
    // The raw read keeps a metatable on the globals from running, such as one that raises an error
    // for undefined names.
    lua_rawget(L, LUA_GLOBALSINDEX);
    const bool isFastLoaderDisabled = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (isFastLoaderDisabled)
    {
        return searchDebugFile(L, name.c_str());
    }

    const std::string relativePath = relativeScriptPath(name);
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    const std::string pakName = lowerCase("scripts/" + relativePath);
    if (fileUtils->isFileInPak(pakName))
    {
        ByteBuffer data = fileUtils->getFileData(pakName.c_str(), "rb");
        // An empty pak entry falls through to package.path, unlike an empty file found there,
        // which ends the search.
        if (!data.empty())
        {
            return loadScript(L, std::move(data), true, scriptChunkName(L, pakName).c_str());
        }
    }
    return searchPackagePath(L, *fileUtils, relativePath);
}

} // namespace

int luaModuleSearcher(lua_State* L)
{
    return runGuarded(L, "module searcher", [L]() { return searchModule(L); });
}

} // namespace engine2d
