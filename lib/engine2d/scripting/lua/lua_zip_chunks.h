#pragma once

struct lua_State;

namespace engine2d
{

// The global "SGLuaLoadChunksFromZIP"(zip file name): reads the archive through the file
// utilities (decrypting it when the state's stack has the cipher on and the data is signed)
// and stores each entry that loads as a chunk in package.preload under the name the entry
// stands for ("./a" as "a"); entries that do not load are skipped, each logged with the reason.
// Returns true, or false when the archive cannot be read or opened or none of its entries
// loads; nothing when called without arguments.
int loadChunksFromZipArchive(lua_State* L);

} // namespace engine2d
