#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine2d::extension::sgb
{

// The read position in one StageBuilder document held in memory, with the format's primitive
// decoders and the document's string table. Every read is checked against the data: the first
// violation (a read past the end, a compact integer of more than 32 zero bits, a string
// reference outside the table, a count the remaining bytes cannot hold, or a failure a caller
// reports with fail) logs one line and marks the cursor failed. A failed cursor reads nothing
// more: every read returns 0, false or an empty string, so a parse can run to its next check
// and the load is then refused as a whole. The data must outlive the cursor's reads.
class DocumentCursor
{
public:
    // Starts a new document: position 0, an empty string table, not failed. `name` labels the
    // log lines.
    void reset(const uint8_t* bytes, size_t size, const std::string& name);

    bool hasFailed() const;
    // The label reset gave: the document's path as found, or "data".
    const std::string& getName() const;

    // Marks the cursor failed and logs "sgbi <name>: <what> at byte <n>" unless it has failed
    // already, so a load logs one line.
    void fail(const std::string& what);

    size_t getByteIndex() const;
    int getBitIndex() const;
    size_t bytesLeft() const;

    // The next bit of the current byte, least significant first.
    bool readBit();

    // Skips the rest of a started byte.
    void alignToByte();

    // An Elias-gamma code (ending on a byte boundary): a compact unsigned (n - 1) or a compact
    // signed ((n - 1) / 2 for odd n, -(n / 2) for even n), kept to its low 32 bits.
    uint32_t readCompactUnsigned();
    int32_t readCompactSigned();

    // A form byte and the value it announces (see FloatForm).
    float readPackedFloat();

    uint8_t readRawByte();
    bool readRawBool();

    // A 2-byte big-endian length and that many bytes of text, cut at a zero byte.
    std::string readUTF8();

    // A compact unsigned indexing the string table.
    std::string readStringRef();

    // A compact unsigned count of items that take at least `minItemBytes` each; a count the
    // remaining bytes cannot hold fails, so no loop runs on counts the data does not back.
    uint32_t readCount(const char* what, size_t minItemBytes = 1);

    // A compact unsigned property kind; one outside the format's 28 kinds fails.
    uint32_t readPropertyKind();

    // Reads the string table (a count, then that many strings), replacing the current one.
    void readStringTable();
    const std::vector<std::string>& getStringTable() const;

private:
    uint64_t readEliasGamma();
    bool hasBytes(size_t count, const char* what);

    const uint8_t* m_bytes = nullptr;
    size_t m_size = 0;
    size_t m_byteIndex = 0;
    int m_bitIndex = 0;
    bool m_hasFailed = false;
    std::string m_name;
    std::vector<std::string> m_strings;
};

} // namespace engine2d::extension::sgb
