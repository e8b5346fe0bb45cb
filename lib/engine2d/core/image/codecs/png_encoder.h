#pragma once

#include <cstdint>
#include <vector>

namespace engine2d
{

// Encodes width x height 8-bit pixels, rows from the top without padding, as a PNG into out
// (replacing what it held). channels is 4 for RGBA with straight (not premultiplied) alpha or
// 3 for RGB. Logs and returns false on bad arguments, a size PNG cannot hold or a libpng
// error. Safe on any thread.
bool encodePng(const unsigned char* pixels, uint32_t width, uint32_t height, int channels,
               std::vector<unsigned char>& out);

} // namespace engine2d
