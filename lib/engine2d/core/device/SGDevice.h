#pragma once

namespace engine2d
{

// Facts about the device the scripts ask for.
class SGDevice
{
public:
    // Dots per inch of the screen the game was laid out for: the director's content scale
    // times 163 (phone) or 132 (pad, when the application reports one). Computed on the first
    // call and kept.
    static int getDPI();
    // Forgets the kept answer; for test fixtures.
    static void purgeCachedDPI();
};

} // namespace engine2d
