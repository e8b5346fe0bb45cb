/*
 * Builds encoded pictures in memory for decoder tests. A writer hands raw samples to libpng,
 * libjpeg, libtiff or libwebp and returns the file as a string, which may hold zero bytes, so
 * callers must go by its size. The TIFF writer passes through a scratch file, while the others
 * collect their output in memory. The functions that change a size work on their own copy and
 * overwrite the header fields alone, so the header then disagrees with the pixel data. They rely
 * on the chunk layout that the writers produce.
 */
#include "lib/engine2d/core/image/image_fixtures.h"

#include "lib/engine2d/core/support/ScratchFile.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace engine2d_test
{

namespace
{

// libpng calls this for each piece of output; the io pointer is the string that writePng
// registered with png_set_write_fn.
void appendPngBytes(png_structp png, png_bytep data, size_t count)
{
    std::string* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), count);
}

// A null flush callback would make libpng fall back to its stdio flush, which takes the io pointer
// for a FILE, and here it is a std::string.
void flushNothing(png_structp png)
{
}

// Quality 100 without colour subsampling, so flat blocks keep their colour; configure adds
// the scan layout.
std::string compressJpeg(const std::vector<unsigned char>& samples, uint32_t width, uint32_t height,
                         int components,
                         const std::function<void(jpeg_compress_struct&)>& configure)
{
    jpeg_compress_struct info = {};
    jpeg_error_mgr error = {};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // With a null buffer jpeg_mem_dest allocates its own and grows it as needed. Pointer and size
    // are final only after jpeg_finish_compress, and the caller has to free the memory.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on in_color_space, so that must be set first. They also reset the scan
    // script, which is why configure runs after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // The defaults sample the luma of an RGB picture 2 x 2, which would halve the chroma
    // resolution. Factors of 1 keep all components at full size.
    for (int c = 0; c < info.num_components; ++c)
    {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    configure(info);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(width) * components;
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (info.next_scanline < height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

} // namespace

std::string writePng(const PngFixture& fixture)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero result, so the handler has to
    // release both structs itself.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        ADD_FAILURE() << "libpng could not write the fixture";
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
                 fixture.isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
    {
        png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
    }
    if (!fixture.paletteAlpha.empty())
    {
        png_set_tRNS(png, info, fixture.paletteAlpha.data(),
                     static_cast<int>(fixture.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    // Deriving the stride from the data covers every bit depth and colour type: 24 bytes of 3 x 2
    // RGBA give 12 per row. The height must not be zero, and the rows must be of equal length
    // without padding.
    const size_t rowBytes = fixture.rows.size() / fixture.height;
    std::vector<png_bytep> rows;
    for (uint32_t y = 0; y < fixture.height; ++y)
    {
        rows.push_back(const_cast<png_bytep>(fixture.rows.data() + y * rowBytes));
    }
    // Takes pointers to all rows at once because Adam7 goes over the picture in several passes.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string writeJpeg(const std::vector<unsigned char>& samples, uint32_t width, uint32_t height,
                      int components, bool isProgressive)
{
    return compressJpeg(samples, width, height, components,
                        [isProgressive](auto& info)
                        {
                            if (isProgressive)
                            {
                                jpeg_simple_progression(&info);
                            }
                        });
}

// Each of the 63 AC coefficients gets one first scan and ten refinements, and the DC coefficient
// one scan: 1 + 63 * 11 = 694.
std::string writeManyScanJpeg()
{
    std::vector<jpeg_scan_info> scans;
    scans.push_back({1, {0}, 0, 0, 0, 0}); // the DC coefficients at full precision
    for (int k = 1; k < 64; ++k)
    {
        // The first scan of a coefficient leaves out its low 10 bits. Each refinement then adds
        // one bit, from 10 -> 9 down to 1 -> 0, since a refinement must continue exactly where the
        // previous scan stopped.
        scans.push_back({1, {0}, k, k, 0, 10});
        for (int bit = 10; bit > 0; --bit)
        {
            scans.push_back({1, {0}, k, k, bit, bit - 1});
        }
    }
    return compressJpeg(std::vector<unsigned char>(64, 90), 8, 8, 1,
                        [&scans](auto& info)
                        {
                            // libjpeg keeps this pointer rather than a copy, so scans has to live
                            // until compressJpeg returns.
                            info.scan_info = scans.data();
                            info.num_scans = static_cast<int>(scans.size());
                        });
}

std::string writeTiff(const std::vector<unsigned char>& samples, uint32_t width, uint32_t height,
                      int samplesPerPixel, int extraSample, int compression)
{
    ScratchFile file("", ".tif");
    TIFF* tiff = TIFFOpen(file.path(), "w");
    EXPECT_NE(tiff, nullptr);
    if (tiff == nullptr)
    {
        return std::string();
    }
    // The extra sample does not count as colour: 4 samples with alpha leave 3, hence RGB, and 2
    // with alpha leave 1, hence grey.
    const int colourSamples = samplesPerPixel - (extraSample != 0 ? 1 : 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 colourSamples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (extraSample != 0)
    {
        const uint16_t extra = static_cast<uint16_t>(extraSample);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    const size_t rowBytes = size_t(width) * samplesPerPixel;
    for (uint32_t y = 0; y < height; ++y)
    {
        EXPECT_EQ(TIFFWriteScanline(tiff, const_cast<unsigned char*>(samples.data() + y * rowBytes),
                                    y, 0),
                  1);
    }
    // Closing writes the directory and any buffered data, so the file is complete only from here
    // on and must not be read earlier.
    TIFFClose(tiff);
    std::ifstream in(file.path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string writeWebp(const std::vector<unsigned char>& rgba, uint32_t width, uint32_t height,
                      bool isLossless)
{
    WebPConfig config;
    WebPPicture picture;
    EXPECT_TRUE(WebPConfigInit(&config));
    EXPECT_TRUE(WebPPictureInit(&picture));
    config.lossless = isLossless ? 1 : 0;
    // For lossless output quality sets the compression effort, not the fidelity.
    config.quality = isLossless ? 50.0f : 95.0f;
    // Without exact the encoder may change the colour under fully transparent pixels to compress
    // better.
    config.exact = 1;
    // Must be set, like the size, before the import, which converts to ARGB or YUV according to
    // this flag.
    picture.use_argb = isLossless ? 1 : 0;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    EXPECT_TRUE(WebPPictureImportRGBA(&picture, rgba.data(), static_cast<int>(width) * 4));
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    EXPECT_TRUE(WebPEncode(&config, &picture)) << picture.error_code;
    // The writer owns its memory, so the bytes are copied out before it is cleared.
    std::string out(reinterpret_cast<const char*>(writer.mem), writer.size);
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return out;
}

// Colours are not premultiplied: the clear pixel is still blue, and the faint one has colour
// values above its alpha of 1.
std::vector<unsigned char> sampleRgba()
{
    return {
        255, 0,   0,  255, 0,   255, 0,   128, 0,  0,  255, 0, // opaque, half, clear
        200, 100, 50, 64,  255, 255, 255, 255, 10, 20, 30,  1, // quarter, white, faint
    };
}

namespace
{

// Overwrites count bytes that must already exist, highest first: 40000 (0x9C40) with a count of 2
// becomes 9C 40, with 4 it becomes 00 00 9C 40.
void putBigEndian(std::string& bytes, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
    {
        bytes[at + i] = static_cast<char>(value >> (8 * (count - 1 - i)));
    }
}

} // namespace

std::string withPngSize(std::string png, uint32_t width, uint32_t height)
{
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    // The checksum covers the 4-byte chunk type at offset 12 and the 13 bytes of header data, 17
    // in all, but not the length before them. It has to be computed after both sizes are in place.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data()) + 12, 17);
    putBigEndian(png, 29, static_cast<uint32_t>(crc), 4);
    return png;
}

std::string withJpegSize(std::string jpeg, uint16_t width, uint16_t height)
{
    // FF C0 starts a baseline frame; a progressive file has FF C2 instead and fails the check.
    // Marker, segment length and precision take 5 bytes, then the height comes before the width.
    const size_t frame = jpeg.find("\xff\xc0");
    EXPECT_NE(frame, std::string::npos);
    putBigEndian(jpeg, frame + 5, height, 2);
    putBigEndian(jpeg, frame + 7, width, 2);
    return jpeg;
}

std::string withLargestWebpSize(std::string webp)
{
    EXPECT_EQ(webp.compare(12, 4, "VP8L"), 0);
    uint32_t bits = 0;
    std::memcpy(&bits, webp.data() + 21, 4);
    // The header stores each side minus one in 14 bits, width lowest, so 16382 means 16383. The
    // mask keeps the top four bits, which hold the alpha flag and the version.
    bits = (bits & 0xF0000000u) | 16382u | (16382u << 14);
    std::memcpy(webp.data() + 21, &bits, 4);
    return webp;
}

} // namespace engine2d_test
