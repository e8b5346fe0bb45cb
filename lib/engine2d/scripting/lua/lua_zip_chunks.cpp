#include "scripting/lua/lua_zip_chunks.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/SGZipFile.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/run_guarded.h"

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine2d
{

namespace
{

// The archive object is autoreleased and reads from our buffer: a pool of our own lets it go
// before the buffer does.
class LocalAutoreleasePool
{
public:
    LocalAutoreleasePool()
    {
        SGAutoreleasePoolManager::sharedManager()->push();
    }

    ~LocalAutoreleasePool()
    {
        SGAutoreleasePoolManager::sharedManager()->pop();
    }

    LocalAutoreleasePool(const LocalAutoreleasePool&) = delete;
    LocalAutoreleasePool& operator=(const LocalAutoreleasePool&) = delete;
};

// Loads every entry of the archive into the preload table at preloadIndex.
void preloadEntries(lua_State* L, SGZipFile& archive, int preloadIndex)
{
    for (std::string name = archive.getFirstFilename(); !name.empty();
         name = archive.getNextFilename())
    {
        ByteBuffer data;
        if (!archive.getFileData(name, data) || data.empty())
        {
            continue;
        }
        if (SGLuaStack::loadChunk(L, data.chars(), data.size(), name.c_str()) != 0)
        {
            SGLogError("SGLuaLoadChunksFromZIP: entry %s does not load: %s", name.c_str(),
                        lua_tostring(L, -1));
            lua_pop(L, 1);
            continue;
        }
        lua_setfield(L, preloadIndex, name.c_str());
    }
}

int loadArchive(lua_State* L)
{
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
    if (!lua_istable(L, -1))
    {
        SGLogError("SGLuaLoadChunksFromZIP: package.preload is not a table");
        lua_settop(L, 0);
        lua_pushboolean(L, 0);
        return 1;
    }
    const int preloadIndex = lua_gettop(L);

    LocalAutoreleasePool pool;
    SGZipFile* archive = !data.empty() ? SGZipFile::create(data.data(), data.size()) : nullptr;
    if (archive == nullptr)
    {
        SGLogLoadFailure("SGLuaLoadChunksFromZIP", fullPath, "not a zip archive");
        lua_settop(L, 0);
        lua_pushboolean(L, 0);
        return 1;
    }
    preloadEntries(L, *archive, preloadIndex);
    lua_settop(L, 0);
    lua_pushboolean(L, 1);
    return 1;
}

} // namespace

int loadChunksFromZipArchive(lua_State* L)
{
    if (lua_gettop(L) == 0)
    {
        return 0;
    }
    return runGuarded(L, "SGLuaLoadChunksFromZIP", [L]() { return loadArchive(L); });
}

} // namespace engine2d
