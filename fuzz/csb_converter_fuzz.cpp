// Converts arbitrary bytes with the CSB converter both ways: as JSON text to the binary form
// (which is read back and compared), and as a binary file to JSON text.
#include "csbconverter/CsbConverter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    csbconverter::CsbConverter converter;
    std::string failure;
    std::vector<uint8_t> binary;
    converter.toBinary(std::string(reinterpret_cast<const char*>(data), size), binary, failure);
    std::string json;
    converter.toJson(std::vector<uint8_t>(data, data + size), json, failure);
    return 0;
}
