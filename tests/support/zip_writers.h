#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Zip archives made by real zip programs, for the tests of the engine's zip readers. Each
// writer archives the same files the way a person would run it.
enum class ZipWriter
{
    kInfoZip,          // zip -r p.zip a.txt sub
    kInfoZipZip64,     // zip -fz: the sizes in the zip64 extra field, 0xFFFFFFFF in the header
    kInfoZipStreamed,  // zip -r - . | cat: streamed, each size after its data
    kInfoZipBzip2,     // zip -Z bzip2
    kInfoZipEncrypted, // zip -P password
    kPython,           // Python's zipfile, deflated
    kPythonZip64,      // Python's zipfile with force_zip64, into a stream it cannot seek
    kBsdtar,           // bsdtar --format zip -cf p.zip . : every name begins with "./"
};

// A file to archive; a name ending in "/" is a folder.
struct ZipInput
{
    std::string name;
    std::string content;
};

// The archive the writer makes of the inputs, laid out in a fresh folder first, as bytes;
// empty when the program is missing or fails.
std::string writeZipWith(ZipWriter writer, const std::vector<ZipInput>& inputs);

// The writer as a person would name it, for traces.
const char* describeZipWriter(ZipWriter writer);

// The archive with the method field of every local and central header set to method, as a
// writer using that method would leave it (the data stays deflated: a reader that tries it
// fails).
std::string withCompressionMethod(std::string archive, uint16_t method);

// Text that every compression method shrinks.
std::string compressibleText(size_t length);
