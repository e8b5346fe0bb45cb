#include "launch/script_modules.h"

// Every Lua stack a benchmark makes opens the engine's script modules, as the program's
// stacks do. Set before main.
namespace
{

const bool kEngineModulesSet = (engine2d::setScriptModules(app::engineScriptModules()), true);

} // namespace
