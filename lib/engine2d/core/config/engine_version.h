#pragma once

namespace engine2d
{

// The engine's name and version as the configuration and the scripts report it.
inline const char* engineVersionText()
{
    return "engine2d 1.0";
}

} // namespace engine2d
