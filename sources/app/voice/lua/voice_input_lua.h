#pragma once

struct lua_State;

namespace app
{

// Registers vi_init, vi_setOnInit, vi_setOnResponse, vi_setOnError, vi_startRecord and
// vi_stopRecord over ViEngineDelegate, and hands the voice input's outcomes to the handlers
// the scripts set. None returns a value. Returns 0.
int registerVoiceInput(lua_State* L);

} // namespace app
