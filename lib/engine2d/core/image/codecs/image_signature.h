#pragma once

#include <cstddef>

namespace engine2d
{

// Container formats recognised from their first bytes.
enum class ImageSignature
{
    kUnknown,
    kPng,
    kJpeg,
    kTiff,
    kWebp,
};

// Looks only at the leading bytes; a match says nothing about the rest of the data.
ImageSignature detectImageSignature(const unsigned char* bytes, size_t length);

} // namespace engine2d
