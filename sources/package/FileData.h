#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The bytes of one payload; owns its buffer, which is null when the length is not positive.
struct FileData
{
    int32_t length = 0;
    std::unique_ptr<uint8_t[]> bytes;

    // Replaces the contents with `newLength` uninitialised bytes. False, leaving the block
    // empty, for a negative length, one above the payload cap, or when memory runs out.
    bool allocate(int32_t newLength);
    void clear();
};

namespace pak
{

// Whether `storedLength` bytes of a zlib stream can inflate to `originalSize` bytes: the size
// is within 0 and the payload cap, and no more than deflate's largest expansion allows.
bool canInflateTo(int32_t storedLength, int32_t originalSize);

// Inflates the zlib stream in `stored` into exactly `originalSize` bytes. False (logged with
// `name`) when the size is negative, above the cap or more than zlib can inflate the stored
// bytes to, when the stream is invalid, or when it inflates to any other size; `out` is left
// empty then.
bool inflatePayload(const std::string& name, const FileData& stored, int32_t originalSize,
                    FileData& out);

} // namespace pak
