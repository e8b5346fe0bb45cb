#include "launch/script_modules.h"

// Every Lua stack a test makes opens the engine's script modules, as the program's stacks do;
// a test of the game's modules opens those on its state itself. Compiled into each binary
// that links the Lua test support, so the list is set before main.
namespace
{

const bool kEngineModulesSet = (engine2d::setScriptModules(app::engineScriptModules()), true);

} // namespace
