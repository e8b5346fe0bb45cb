#pragma once

#include <vector>

struct lua_State;

namespace app
{

// One of the game's native script modules, registered on the script state at launch. A slot
// whose module is not built yet holds a null function and is skipped; the module's area fills
// in its own slot here. The launch fails when a slot marked isResultChecked does not answer 1.
struct GameModuleSlot
{
    const char* name;
    int (*registerModule)(lua_State* L);
    bool isResultChecked;
};

// The game's modules in registration order: the configuration stream class, the random
// functions, the pak functions, voice input, the UI module, the effects module and the
// network functions (with the SDK facade's script functions), whose result is checked.
const std::vector<GameModuleSlot>& getGameModuleSlots();

} // namespace app
