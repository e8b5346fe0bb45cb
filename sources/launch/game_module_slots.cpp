/*
 * Keeps the game's script modules in one function-local static vector, built on the first call and
 * returned by const reference, so every caller sees the same entries in the order written here;
 * only the network entry asks for its result to be checked.
 */
#include "launch/game_module_slots.h"

#include "app/lua/file_octets_stream_lua.h"
#include "app/lua/pak_lua.h"
#include "app/lua/random_lua.h"
#include "app/voice/voice_input_lua.h"
#include "effects/lua/qengine_lua.h"
#include "gui/lua/gui_lua.h"
#include "net/lua/netio_lua.h"

namespace app
{

const std::vector<GameModuleSlot>& getGameModuleSlots()
{
    static const std::vector<GameModuleSlot> slots = {
        {"FileOctetsStream", registerFileOctetsStream, false},
        {"random functions", registerRandomFunctions, false},
        {"pak functions", registerPakFunctions, false},
        {"voice input", registerVoiceInput, false},
        {"gui", registerGuiModule, false},
        {"qengine", qkfx::registerQengineModule, false},
        {"network functions", registerNetIOModule, true},
    };
    return slots;
}

} // namespace app
