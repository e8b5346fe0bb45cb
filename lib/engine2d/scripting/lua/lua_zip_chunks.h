#pragma once

struct lua_State;

namespace engine2d
{

// The global "SGLuaLoadChunksFromZIP"(zip file name): reads the archive through the file
// utilities (decrypting it when the state's stack has the cipher on and the data is signed)
// and stores each entry that loads as a chunk in package.preload under the entry's name as
// spelled in the archive; entries that do not load are skipped. Returns true, or false when
// the archive cannot be read or opened; nothing when called without arguments.
int loadChunksFromZipArchive(lua_State* L);

} // namespace engine2d
