/*
 * Holds one process-wide module list, which each set replaces whole.
 */
#include "scripting/lua/script_modules.h"

#include <utility>

namespace engine2d
{

namespace
{

std::vector<ScriptModule>& moduleList()
{
    // Built on first use, so it exists whenever a caller asks.
    static std::vector<ScriptModule> modules;
    return modules;
}

} // namespace

void setScriptModules(std::vector<ScriptModule> modules)
{
    moduleList() = std::move(modules);
}

const std::vector<ScriptModule>& getScriptModules()
{
    return moduleList();
}

} // namespace engine2d
