// Feeds arbitrary bytes to the module searcher as a stored script: from a mounted pak when
// the first byte is odd, else from a file under res/scripts on the package path. The searcher
// descrambles and loads them; a chunk that loads is never run.
#include "quiet_log.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/platform/linux/SGFileUtilsLinux.h"
#include "package/pak_mount.h"
#include "pakwriter/PakWriter.h"
#include "scripting/lua/SGLuaStack.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// One Lua stack over file utilities rooted at a temporary folder, kept for the whole run.
class SearcherHost
{
public:
    SearcherHost()
    {
        // mkdtemp replaces the X's in place, so afterwards this string holds the real folder name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "searcher_fuzz_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::abort();
        }
        m_folder = pattern + "/";
        std::filesystem::create_directories(m_folder + "res/scripts/fuzz");
        engine2d::SGFileUtils::setPakOpener(&pak::openMountedPak);
        m_fileUtils =
            static_cast<engine2d::SGFileUtilsLinux*>(engine2d::SGFileUtils::sharedFileUtils());
        m_fileUtils->setBundlePath(m_folder.c_str());
        m_fileUtils->setWritablePath(m_folder.c_str());
        m_stack = engine2d::SGLuaStack::create();
        // Takes a reference of its own before the pool is popped, so the pop cannot free the
        // stack; the destructor's release balances it.
        m_stack->retain();
        engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
        L = m_stack->getLuaState();
        // Replaces the whole search path, leaving one template: for fuzz.mod the question mark
        // becomes fuzz/mod, the file storeInFile writes.
        const std::string setPath = "package.path = '" + m_folder + "res/scripts/?.lua'";
        luaL_dostring(L, setPath.c_str());
    }

    ~SearcherHost()
    {
        m_stack->release();
        engine2d::SGFileUtils::purgeFileUtils();
        std::error_code error;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of the destructor.
        std::filesystem::remove_all(m_folder, error);
    }

    void storeInPak(const std::vector<uint8_t>& bytes)
    {
        pak::PakWriter writer;
        writer.addFile("scripts/fuzz/mod.lua", bytes, false);
        writer.writeTo(m_folder + "game.pak");
        m_fileUtils->mountPackages("game.pak", nullptr);
    }

    void storeInFile(const std::vector<uint8_t>& bytes)
    {
        // Truncation drops the tail of a longer earlier input, and the stream's destructor flushes
        // and closes the file before the search starts.
        std::ofstream out(m_folder + "res/scripts/fuzz/mod.lua",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    void search(const std::vector<uint8_t>& bytes, bool isFromPak)
    {
        // Comes before either store, so a pak mounted for an earlier input cannot answer for this
        // one's file, nor stay mounted while game.pak is rewritten.
        m_fileUtils->unmountPackages();
        if (isFromPak)
        {
            storeInPak(bytes);
        }
        else
        {
            storeInFile(bytes);
        }
        lua_settop(L, 0);
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "loaders");
        // Calling the searcher directly, not through require, leaves a loaded chunk unrun and
        // package.loaded untouched, so the same module name is searched afresh each time.
        lua_rawgeti(L, -1, 2);
        lua_pushstring(L, "fuzz.mod");
        // A raised error becomes a message in the single result slot, which the next line clears
        // like any other result.
        lua_pcall(L, 1, 1, 0);
        lua_settop(L, 0);
        engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    }

    lua_State* L = nullptr;

private:
    std::string m_folder;
    engine2d::SGFileUtilsLinux* m_fileUtils = nullptr;
    engine2d::SGLuaStack* m_stack = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SearcherHost host;
    if (size == 0)
    {
        return 0;
    }
    // A first byte of 3 sends the rest to the pak, 2 to the file; a one-byte input stores an empty
    // script.
    host.search(std::vector<uint8_t>(data + 1, data + size), (data[0] & 1) != 0);
    return 0;
}
