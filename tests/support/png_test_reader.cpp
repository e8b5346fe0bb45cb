/*
 * Decodes a PNG through libpng's simplified API into a local buffer and hands over pixels and size
 * only after full success, so a failed read leaves the caller's outputs as they were.
 */
#include "support/png_test_reader.h"

#include <png.h>

#include <cstring>

namespace engine2d_test
{

bool readPngRgba8(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        return false;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format: four bytes a
    // pixel here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba.swap(pixels);
    return true;
}

} // namespace engine2d_test
