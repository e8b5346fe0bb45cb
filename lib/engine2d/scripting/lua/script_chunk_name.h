#pragma once

#include <string>

namespace engine2d
{

// The name a script chunk loads under, so error messages and tracebacks name the file as the
// game's author knows it: "@" and the path inside the bundle folder ("scripts/game/table.lua")
// for a file in the bundle, the pak entry's name for a script read from a pak, the path as
// given otherwise.
std::string scriptChunkName(const std::string& path);

} // namespace engine2d
