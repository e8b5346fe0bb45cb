#pragma once

#include <cstdint>
#include <string>

namespace engine2d
{

// Largest width or height written.
constexpr int kMaxPngSide = 16384;

// Writes width × height RGBA8 pixels, rows top-down and packed, as an 8-bit RGBA PNG file.
// The image goes to a temporary file beside path that replaces path only once complete, so a
// failed write leaves an existing file as it was. False, after logging, for a null or empty
// image, a side above kMaxPngSide, or a file that cannot be written.
bool writePngRgba8(const std::string& path, const std::uint8_t* rgba, int width, int height);

} // namespace engine2d
