#pragma once

#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>

namespace engine2d_test
{

constexpr int kZlibWindowBits = 15;
constexpr int kGzipWindowBits = 15 + 16;

// Deflates bytes into a zlib (or, with kGzipWindowBits, gzip) stream.
inline std::string deflateBytes(const std::string& bytes, int windowBits = kZlibWindowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Bytes that do not compress, the same on every run.
inline std::string randomBytes(size_t count, uint32_t seed = 1)
{
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
    {
        c = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

// Text that compresses well but is not one repeated byte.
inline std::string sampleText(size_t count)
{
    std::string text;
    for (size_t i = 0; text.size() < count; ++i)
    {
        text += "line " + std::to_string(i) + " of the sample text\n";
    }
    text.resize(count);
    return text;
}

inline const unsigned char* bytesOf(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

} // namespace engine2d_test
