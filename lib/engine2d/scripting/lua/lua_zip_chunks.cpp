/*
 * Fills package.preload with the chunks of a zip archive, so that require can find them without a
 * file search. loadArchive reads the file, lets the state's stack decrypt it, locates
 * package.preload and opens the archive; preloadEntries then loads the entries one by one.
 * Decryption has to come before the archive is opened, since both work on the same buffer.
 */
#include "scripting/lua/lua_zip_chunks.h"

#include "core/archives/ZipArchive.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/support/zip_utils.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/run_guarded.h"

#include <lua.hpp>

#include <cstddef>
#include <string>

namespace engine2d
{

namespace
{

// Loads every chunk of the archive into the preload table at preloadIndex, under the name its
// entry stands for ("./a" as "a"), and returns how many loaded. Folders and empty entries are
// passed over; any other entry that does not load is logged with the reason.
size_t preloadEntries(lua_State* L, ZipArchive& archive, const std::string& path,
                      int preloadIndex)
{
    size_t loaded = 0;
    for (const ZipMember& member : archive.getMembers())
    {
        if (member.isFolder())
        {
            continue;
        }
        std::string name;
        if (!resolveZipMemberName(member.name, name))
        {
            // An entry whose name cannot be resolved is stored under its raw name.
            name = member.name;
        }
        ByteBuffer data;
        std::string error;
        if (!archive.readMember(member, kMaxInflatedBytes, data, error))
        {
            SGLogWarning("SGLuaLoadChunksFromZIP: \"%s\": %s", path.c_str(), error.c_str());
            continue;
        }
        // Empty source is a valid Lua chunk, so without this check an empty entry would be stored
        // and counted as loaded.
        if (data.empty())
        {
            continue;
        }
        if (SGLuaStack::loadChunk(L, data.chars(), data.size(), name.c_str()) != 0)
        {
            SGLogWarning("SGLuaLoadChunksFromZIP: \"%s\": entry %s does not load: %s",
                         path.c_str(), member.name.c_str(), lua_tostring(L, -1));
            // Removing the message keeps the stack level across the loop; on success lua_setfield
            // removes the chunk instead.
            lua_pop(L, 1);
            continue;
        }
        // If two entries resolve to the same name, the later chunk replaces the earlier, though
        // both are counted.
        lua_setfield(L, preloadIndex, name.c_str());
        ++loaded;
    }
    return loaded;
}

int loadArchive(lua_State* L)
{
    // The name is the last argument, copied before the stack is cleared because Lua may then
    // collect the string.
    const std::string zipName = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
    lua_settop(L, 0);
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    const std::string fullPath = fileUtils->fullPathForFilename(zipName);
    ByteBuffer data = fileUtils->getFileData(fullPath.c_str(), "rb");
    if (data.empty())
    {
        SGLogLoadFailure("SGLuaLoadChunksFromZIP", fullPath,
                         fileUtils->describeReadFailure(fullPath));
        lua_pushboolean(L, 0);
        return 1;
    }
    SGLuaStack* stack = SGLuaStack::fromState(L);
    if (stack != nullptr)
    {
        stack->decryptSignedData(data);
    }

    lua_getglobal(L, "package");
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, "preload");
    }
    // One test covers two cases: the top is package itself if that is not a table, otherwise its
    // preload field.
    if (!lua_istable(L, -1))
    {
        SGLogError("SGLuaLoadChunksFromZIP: package.preload is not a table");
        lua_settop(L, 0);
        lua_pushboolean(L, 0);
        return 1;
    }
    // An absolute index stays valid while chunks and messages are pushed above the table.
    const int preloadIndex = lua_gettop(L);

    ZipArchive archive;
    std::string error;
    if (!archive.open(data.data(), data.size(), error))
    {
        SGLogLoadFailure("SGLuaLoadChunksFromZIP", fullPath, error);
        lua_settop(L, 0);
        lua_pushboolean(L, 0);
        return 1;
    }
    // An archive none of whose entries loaded gave the scripts nothing: that is no success.
    const size_t loaded = preloadEntries(L, archive, fullPath, preloadIndex);
    if (loaded == 0)
    {
        SGLogLoadFailure("SGLuaLoadChunksFromZIP", fullPath,
                         "none of its " + std::to_string(archive.getMembers().size()) +
                             " entries loads");
    }
    // Drops package and preload, leaving the boolean as the single result.
    lua_settop(L, 0);
    lua_pushboolean(L, loaded > 0 ? 1 : 0);
    return 1;
}

} // namespace

int loadChunksFromZipArchive(lua_State* L)
{
    // loadArchive reads the top of the stack, so it needs at least one argument.
    if (lua_gettop(L) == 0)
    {
        return 0;
    }
    return runGuarded(L, "SGLuaLoadChunksFromZIP", [L]() { return loadArchive(L); });
}

} // namespace engine2d
