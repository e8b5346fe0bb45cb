/*
 * Turns Lua scripts into scrambled LuaJIT bytecode, from memory, from one file or from a folder
 * tree. The file and folder calls meet in scrambleToFile, which reads the source, passes it to
 * scrambleSource and writes the result through a temporary file. One Lua state serves all
 * compilations of an object, and scrambleSource clears its stack on each path that used it, so one
 * script's leftovers do not reach the next. An empty byte vector is the failure signal between the
 * steps.
 */
#include "scriptscrambler/ScriptScrambler.h"

#include "core/log/SGLog.h"
#include "scripting/lua/script_scramble.h"

#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace scriptscrambler
{

using engine2d::SGLogError;

namespace
{

bool readFile(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        SGLogError("scriptscrambler: cannot open %s", path.c_str());
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        SGLogError("scriptscrambler: cannot read %s", path.c_str());
        return false;
    }
    return true;
}

// Writes beside the target and renames, so that the target is either the old or the new file.
bool writeFileWhole(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::error_code error;
    if (path.has_parent_path())
    {
        // A parent folder that already exists is not an error here.
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
        {
            SGLogError("scriptscrambler: cannot create %s: %s", path.parent_path().c_str(),
                        error.message().c_str());
            return false;
        }
    }
    std::filesystem::path temporary = path;
    // Appends to the whole name, so "a.lua" becomes "a.lua.tmp". Staying in the target's folder
    // lets the later rename work without crossing file systems.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer before the test below, so a write that fails only at the
        // flush is still noticed.
        out.close();
        if (!out)
        {
            SGLogError("scriptscrambler: cannot write %s", temporary.c_str());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // Replaces an existing target in one step.
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        SGLogError("scriptscrambler: cannot rename %s to %s: %s", temporary.c_str(),
                    path.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

// A state that cannot be allocated leaves m_state null; the object still constructs, and
// scrambleSource then reports the failure.
ScriptScrambler::ScriptScrambler(bool isStripping)
    : m_state(luaL_newstate()), m_isStripping(isStripping)
{
    if (m_state != nullptr)
    {
        // scrambleSource fetches string.dump from the standard libraries opened here.
        luaL_openlibs(m_state);
    }
}

ScriptScrambler::~ScriptScrambler()
{
    if (m_state != nullptr)
    {
        lua_close(m_state);
    }
}

std::vector<unsigned char> ScriptScrambler::scrambleSource(const std::string& source,
                                                           const std::string& chunkName)
{
    std::vector<unsigned char> bytecode;
    if (m_state == nullptr)
    {
        SGLogError("scriptscrambler: no Lua state to compile %s", chunkName.c_str());
        return bytecode;
    }
    lua_State* L = m_state;
    // Lua takes a leading "@" to mean a file name, so messages read "name:line:" instead of
    // quoting the source text.
    const std::string luaChunkName = "@" + chunkName;
    // Compiles without running the script. It leaves either the compiled function or the error
    // message on the stack.
    if (luaL_loadbuffer(L, source.data(), source.size(), luaChunkName.c_str()) != 0)
    {
        SGLogError("scriptscrambler: %s", lua_tostring(L, -1));
        lua_settop(L, 0);
        return bytecode;
    }
    // string.dump takes the strip flag; lua_dump always keeps the debug information.
    lua_getglobal(L, "string");
    lua_getfield(L, -1, "dump");
    // The stack holds the compiled function, the string table and dump, in that order, so -3 is
    // the function.
    lua_pushvalue(L, -3);
    lua_pushboolean(L, m_isStripping ? 1 : 0);
    if (lua_pcall(L, 2, 1, 0) != 0)
    {
        SGLogError("scriptscrambler: cannot dump %s: %s", chunkName.c_str(),
                    lua_tostring(L, -1));
        lua_settop(L, 0);
        return bytecode;
    }
    size_t length = 0;
    const char* dump = lua_tolstring(L, -1, &length);
    // Copied before the stack is cleared, since Lua owns the dumped string and may free it
    // afterwards. The explicit length matters because bytecode can contain zero bytes.
    bytecode.assign(dump, dump + length);
    lua_settop(L, 0);
    engine2d::scrambleScript(bytecode.data(), bytecode.size());
    return bytecode;
}

bool ScriptScrambler::scrambleToFile(const std::string& input, const std::string& chunkName,
                                     const std::string& output)
{
    std::string source;
    if (!readFile(input, source))
    {
        return false;
    }
    const std::vector<unsigned char> scrambled = scrambleSource(source, chunkName);
    // When compiling fails nothing is written, so an output file from an earlier run stays as it
    // was.
    return !scrambled.empty() && writeFileWhole(output, scrambled);
}

bool ScriptScrambler::scrambleFile(const std::string& input, const std::string& output)
{
    // The folders are dropped: "a/b/x.lua" gets the chunk name "x.lua".
    return scrambleToFile(input, std::filesystem::path(input).filename().string(), output);
}

bool ScriptScrambler::scrambleFolder(const std::string& folder, const std::string& outputFolder,
                                     size_t& fileCount)
{
    // Reset first, so the early returns below report 0 files.
    fileCount = 0;
    std::error_code error;
    if (std::filesystem::equivalent(folder, outputFolder, error))
    {
        SGLogError("scriptscrambler: %s would overwrite its own sources", outputFolder.c_str());
        return false;
    }
    // Comparing with an output folder that does not exist yet may set the error, which is no
    // reason to stop here; left set, it could be mistaken for a failure of the walk.
    error.clear();
    // The list is completed before anything is written, so an output folder nested inside the
    // source folder does not feed new files into the walk.
    std::vector<std::filesystem::path> scripts;
    std::filesystem::recursive_directory_iterator walk(folder, error);
    for (; !error && walk != std::filesystem::recursive_directory_iterator();
         walk.increment(error))
    {
        if (walk->is_regular_file(error) && walk->path().extension() == ".lua")
        {
            scripts.push_back(walk->path().lexically_relative(folder));
        }
    }
    if (error)
    {
        SGLogError("scriptscrambler: cannot read the folder %s: %s", folder.c_str(),
                    error.message().c_str());
        return false;
    }
    // Directory order is unspecified; sorting gives the same processing and log order on each run.
    std::sort(scripts.begin(), scripts.end());
    bool isComplete = true;
    for (const std::filesystem::path& script : scripts)
    {
        const std::filesystem::path output = std::filesystem::path(outputFolder) / script;
        // generic_string uses forward slashes, which keeps chunk names alike across platforms.
        if (scrambleToFile((std::filesystem::path(folder) / script).string(),
                           script.generic_string(), output.string()))
        {
            ++fileCount;
        }
        else
        {
            isComplete = false;
        }
    }
    return isComplete;
}

} // namespace scriptscrambler
