#pragma once

struct lua_State;

namespace app
{

// Registers the script class "FileOctetsStream": FileOctetsStream(name, offset) or
// FileOctetsStream:new(name, offset) opens the configuration table `name` (nil: no table)
// `offset` bytes in, and its methods unmarshal_int8, unmarshal_int16, unmarshal_int32,
// unmarshal_float, unmarshal_double, unmarshal_bool, unmarshal_string and uncompact_uint32
// read one field each. Returns 0.
int registerFileOctetsStream(lua_State* L);

} // namespace app
