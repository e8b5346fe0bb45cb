#pragma once

#include <cstdint>

namespace engine2d
{

// GL draw calls since the statistics display last reset it: every drawing path adds one per
// draw call; only the director's statistics display sets it back to 0, once per frame. Main
// thread only.
extern uint32_t drawCallCount;

} // namespace engine2d
