#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace scriptscrambler
{

// Compiles Lua scripts with the program's own LuaJIT and scrambles the bytecode as the
// module searcher expects it (scripting/lua/script_scramble.h). Owns the Lua state it
// compiles in. Failures are logged with the script's name and the compiler's message.
class ScriptScrambler
{
public:
    // Keeping debug information (the default) keeps file names and line numbers in the
    // scripts' error messages and tracebacks; stripping makes smaller files without them.
    explicit ScriptScrambler(bool isStripping = false);
    ~ScriptScrambler();
    ScriptScrambler(const ScriptScrambler&) = delete;
    ScriptScrambler& operator=(const ScriptScrambler&) = delete;

    // Compiles Lua source (or LuaJIT bytecode) named chunkName in messages and returns the
    // scrambled bytecode; empty on a compile error.
    std::vector<unsigned char> scrambleSource(const std::string& source,
                                              const std::string& chunkName);

    // Scrambles one script file into the output file, written whole or not at all. Its
    // chunk name is the input's file name.
    bool scrambleFile(const std::string& input, const std::string& output);

    // Scrambles every ".lua" file below the folder into the same relative path below the
    // output folder, with that relative path as chunk name. Goes on past a failing script
    // and returns false when any failed; fileCount counts the files written.
    bool scrambleFolder(const std::string& folder, const std::string& outputFolder,
                        size_t& fileCount);

private:
    bool scrambleToFile(const std::string& input, const std::string& chunkName,
                        const std::string& output);

    lua_State* m_state;
    bool m_isStripping;
};

} // namespace scriptscrambler
