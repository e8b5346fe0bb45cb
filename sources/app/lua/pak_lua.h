#pragma once

struct lua_State;

namespace app
{

// Registers the scripts' pak globals, in this order: open_launcher_pak(),
// open_game_pak(), is_file_in_pak(name), merge_data_pak(target, diff [, sha256]) giving the
// merge's result code (6 on success), move_file(from, to), get_writable_path() and
// is_file_exist(path). Returns 0.
int registerPakFunctions(lua_State* L);

} // namespace app
