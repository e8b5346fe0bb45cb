#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d_test
{

// Small pictures encoded by the codec libraries themselves, so the decoders are checked
// against an independent writer. Each returns the encoded bytes.

struct PngFixture
{
    uint32_t width = 0;
    uint32_t height = 0;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool isInterlaced = false;
    // Rows from the top, packed as PNG stores them (16-bit samples big-endian).
    std::vector<unsigned char> rows;
    std::vector<png_color> palette;
    // Alpha of the first palette entries (a tRNS chunk); empty for none.
    std::vector<unsigned char> paletteAlpha;
};
std::string writePng(const PngFixture& fixture);

// components: 1 grey, 3 RGB, 4 CMYK (written with an Adobe marker, so inks are inverted).
// Colour is not subsampled, so flat blocks keep their colour.
std::string writeJpeg(const std::vector<unsigned char>& samples, uint32_t width, uint32_t height,
                      int components, bool isProgressive = false);

// An 8 x 8 grey progressive JPEG whose every coefficient comes in its own scans, refined bit
// by bit: 694 scans, valid but far more than any real file has.
std::string writeManyScanJpeg();

// extraSample: 0 for none, else EXTRASAMPLE_ASSOCALPHA or EXTRASAMPLE_UNASSALPHA as the last
// of samplesPerPixel samples. compression: a COMPRESSION_ value.
std::string writeTiff(const std::vector<unsigned char>& samples, uint32_t width, uint32_t height,
                      int samplesPerPixel, int extraSample, int compression);

// Lossless keeps the colours of transparent pixels exactly.
std::string writeWebp(const std::vector<unsigned char>& rgba, uint32_t width, uint32_t height,
                      bool isLossless);

// The PNG with another size in its header, checksum updated so only the size is wrong.
std::string withPngSize(std::string png, uint32_t width, uint32_t height);
// The baseline JPEG with another size in its frame header.
std::string withJpegSize(std::string jpeg, uint16_t width, uint16_t height);
// The lossless WebP with the largest size its header can hold, 16383 x 16383.
std::string withLargestWebpSize(std::string webp);

// The 3 x 2 RGBA picture most tests use: opaque, half, clear and faint pixels.
std::vector<unsigned char> sampleRgba();
constexpr uint32_t kSampleWidth = 3;
constexpr uint32_t kSampleHeight = 2;

} // namespace engine2d_test
