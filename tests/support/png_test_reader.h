#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d_test
{

// Reads a PNG file as RGBA8, rows top-down. False when the file is missing or not a PNG.
bool readPngRgba8(const std::string& path, std::vector<std::uint8_t>& rgba, int& width,
                  int& height);

} // namespace engine2d_test
