#pragma once

#include <cstdint>
#include <vector>

namespace engine2d
{

// Encodes width x height 8-bit RGB pixels (3 bytes each, rows from the top without padding)
// as a baseline JPEG of the given quality (1 to 100) into out (replacing what it held). Logs
// and returns false on bad arguments, a size JPEG cannot hold or a libjpeg error. Safe on any
// thread.
bool encodeJpeg(const unsigned char* rgb, uint32_t width, uint32_t height, int quality,
                std::vector<unsigned char>& out);

} // namespace engine2d
