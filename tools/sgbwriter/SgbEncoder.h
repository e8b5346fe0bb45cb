#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sgbwriter
{

// Appends the primitive encodings of StageBuilder documents to a byte buffer: bit-coded
// (Elias-gamma) integers, each padded to a whole byte, packed floats, raw bytes and
// length-prefixed strings.
class SgbEncoder
{
public:
    void rawByte(uint8_t value);
    void rawBool(bool value);
    void rawBytes(const std::vector<uint8_t>& bytes);

    // value + 1 as an Elias-gamma code, least significant bit of each byte first.
    void compactUnsigned(uint32_t value);
    // 0 as 1, -1 as 2, 1 as 3, -2 as 4, ...
    void compactSigned(int32_t value);
    // The shortest form: the constants 0, 1, -1 and 0.5 as a form byte alone, other whole
    // numbers in the int range as form 4 with a compact signed, everything else (-0, fractions,
    // NaN) as form 5 with the raw float.
    void packedFloat(float value);
    // Form 5 and the 4 bytes of the float, little-endian, whatever the value.
    void rawPackedFloat(float value);
    // A 2-byte big-endian length and the bytes; false (nothing written) for a text longer
    // than 65535 bytes.
    bool string(const std::string& text);

    const std::vector<uint8_t>& bytes() const;
    std::vector<uint8_t> takeBytes();

private:
    void gammaCode(uint64_t number);

    std::vector<uint8_t> m_bytes;
};

} // namespace sgbwriter
