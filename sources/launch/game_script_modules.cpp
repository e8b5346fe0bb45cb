/*
 * Builds the client's module list by copying the engine's list and appending the game's own
 * entries, which puts every engine module ahead of the game's. The list is returned by value, so
 * the caller owns it.
 */
#include "launch/script_modules.h"

#include "app/lua/file_octets_stream_lua.h"
#include "app/lua/pak_lua.h"
#include "app/lua/random_lua.h"
#include "app/sdk/lua/sdk_lua.h"
#include "app/video/lua/intro_video_lua.h"
#include "app/voice/lua/voice_input_lua.h"
#include "effects/lua/qengine_lua.h"
#include "gui/lua/gui_lua.h"
#include "net/lua/netio_lua.h"

namespace app
{

std::vector<engine2d::ScriptModule> gameClientScriptModules()
{
    // engineScriptModules returns a const reference, so this copy is what lets the insert below
    // grow the list without altering the engine's.
    std::vector<engine2d::ScriptModule> modules = engineScriptModules();
    // Entries with no third value take its default; the network and SDK entries set it to true.
    modules.insert(modules.end(), {
                                      {"FileOctetsStream", registerFileOctetsStream},
                                      {"random functions", registerRandomFunctions},
                                      {"pak functions", registerPakFunctions},
                                      {"voice input", registerVoiceInput},
                                      {"gui", registerGuiModule},
                                      {"qengine", qkfx::registerQengineModule},
                                      {"intro video", registerIntroVideoFunctions},
                                      {"network functions", netio::registerNetIOModule, true},
                                      {"SDK functions", registerSdkFunctions, true},
                                  });
    return modules;
}

} // namespace app
