#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The calls that hand Lua a C function to run, and how many arguments come before it.
const std::pair<const char*, int> kRegistrations[] = {
    {"lua_pushcfunction", 1}, {"lua_pushcclosure", 1}, {"lua_register", 2},
    {"luaL_register", 2},     {"luaL_openlib", 2},     {"tolua_function", 2},
    {"tolua_variable", 2},    {"lua_cpcall", 1},
};

// Registrations of functions that are guarded where they are made, each with why.
const std::set<std::pair<std::string, std::string>> kGuardedElsewhere = {
    // The guard's own closures.
    {"lib/engine2d/scripting/lua/native_call_guard.cpp",
     "isCollector ? kCollectorUpvalueFunctions[upvalueCount] : "
     "kGuardedUpvalueFunctions[upvalueCount]"},
    // Constants defined as guarded instances, compared by address where they are read back.
    {"lib/engine2d/scripting/lua/class_table_runtime.cpp", "kClassIndex"},
    {"lib/engine2d/scripting/lua/SGLuaStack.cpp", "kTracebackHandler"},
    {"lib/engine2d/scripting/lua/checked_collectors.cpp", "kCheckedCollector"},
    // The class index above, handed over by class_table_runtime.cpp.
    {"lib/engine2d/scripting/lua/method_lookup.cpp", "peerObjectIndex"},
    {"lib/engine2d/scripting/lua/method_lookup.cpp", "objectIndex"},
    // A Debian module's open function, kept as the upvalue of its guarded loader, which
    // calls it.
    {"lib/engine2d/scripting/lua/lua_extensions/checked_module_methods.cpp", "open"},
    // Helpers whose callers pass guarded functions.
    {"lib/engine2d/bindings/studio/studio_listeners.cpp", "getter"},
    {"lib/engine2d/bindings/studio/studio_listeners.cpp", "collector"},
    {"lib/engine2d/scripting/lua/class_table_runtime.cpp", "collector"},
    // Kit entries that guardedFunction made, guarded where they are compiled.
    {"lib/engine2d/scripting/lua/kit/script_functions.cpp", "function.function"},
};

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The call's arguments from the opening parenthesis at open, split at top-level commas, with
// runs of white space made one space.
std::vector<std::string> callArguments(const std::string& text, size_t open)
{
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (size_t i = open + 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '(' || c == '<' || c == '[')
        {
            ++depth;
        }
        else if ((c == ')' || c == '>' || c == ']') && depth > 0)
        {
            --depth;
        }
        else if (c == ')')
        {
            break;
        }
        else if (c == ',' && depth == 0)
        {
            arguments.emplace_back();
            continue;
        }
        std::string& argument = arguments.back();
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            if (!argument.empty() && argument.back() != ' ')
            {
                argument += ' ';
            }
            continue;
        }
        argument += c;
    }
    for (std::string& argument : arguments)
    {
        while (!argument.empty() && argument.back() == ' ')
        {
            argument.pop_back();
        }
        if (!argument.empty() && argument.front() == ' ')
        {
            argument.erase(0, 1);
        }
    }
    return arguments;
}

bool isGuarded(const std::string& function)
{
    for (const char* form : {"guarded<", "guardedAtAnyDepth<", "engine2d::guarded<",
                             "engine2d::guardedAtAnyDepth<"})
    {
        if (function.rfind(form, 0) == 0)
        {
            return true;
        }
    }
    return false;
}

// A C++ exception leaving a function Lua runs is turned into a script error only by the guard
// it was registered with; the kit's registrations guard every function they are given. Any
// other registration in our sources must name a guarded function.
TEST(NativeCallGuard, EveryFunctionOurSourcesRegisterIsGuarded)
{
    const fs::path root = ENGINE2D_SOURCE_DIR;
    std::vector<std::string> unguarded;
    size_t registrations = 0;
    for (const char* area : {"lib", "sources"})
    {
        for (const auto& entry : fs::recursive_directory_iterator(root / area))
        {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
            {
                continue;
            }
            const std::string text = readFile(path);
            const std::string relative = fs::relative(path, root).generic_string();
            for (const auto& [call, before] : kRegistrations)
            {
                const std::string name = call;
                for (size_t at = text.find(name); at != std::string::npos;
                     at = text.find(name, at + name.size()))
                {
                    const size_t end = at + name.size();
                    const bool isWord = (at == 0 || !(std::isalnum(static_cast<unsigned char>(
                                                          text[at - 1])) ||
                                                      text[at - 1] == '_')) &&
                                        end < text.size() && text[end] == '(';
                    if (!isWord)
                    {
                        continue;
                    }
                    const std::vector<std::string> arguments = callArguments(text, end);
                    if (static_cast<int>(arguments.size()) <= before)
                    {
                        continue;
                    }
                    ++registrations;
                    const std::string& function = arguments[before];
                    if (!isGuarded(function) &&
                        kGuardedElsewhere.count({relative, function}) == 0)
                    {
                        unguarded.push_back(relative + ": " + name + " of " + function);
                    }
                }
            }
        }
    }
    EXPECT_GT(registrations, 20u) << "the scan found the registrations";
    std::ostringstream list;
    for (const std::string& line : unguarded)
    {
        list << line << "\n";
    }
    EXPECT_TRUE(unguarded.empty()) << "register these as guarded<f> (native_call_guard.h):\n"
                                   << list.str();
}

} // namespace
