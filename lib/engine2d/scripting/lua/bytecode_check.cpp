/*
 * A bounds-checked cursor runs through a LuaJIT dump without building anything from it: the header
 * first, then one length-prefixed prototype after another up to a zero length. Each prototype, and
 * the debug block inside it, gets a cursor of its own that ends at its declared length, so an
 * inner count cannot reach into what follows. A failure empties the cursor and makes later reads
 * return zero, which lets the checks read several fields before testing for it. A count of
 * finished prototypes passes from one to the next, because children come before the parent that
 * refers to them.
 */
#include "scripting/lua/bytecode_check.h"

#include <cstdint>

namespace engine2d
{

namespace
{

// Dump header flags.
constexpr uint32_t kFlagStripped = 0x02;
constexpr uint32_t kFlagFfi = 0x04;

// Kinds of collectable constants; a kind of kStringKind or more is a string of kind minus
// kStringKind bytes.
constexpr uint32_t kChildKind = 0;
constexpr uint32_t kTableKind = 1;
constexpr uint32_t kComplexKind = 4;
constexpr uint32_t kStringKind = 5;

// Kinds of table constant items, strings counted as above.
constexpr uint32_t kItemInteger = 3;
constexpr uint32_t kItemNumber = 4;
constexpr uint32_t kItemString = 5;

// Variable records of the debug information below this value name internal variables
// without text; 0 ends the list.
constexpr uint8_t kInternalVariableKinds = 7;

constexpr size_t kMaxLeb128Bytes = 5;

// A cursor over the bytes with bounds-checked reads; the first failure sticks.
class Reader
{
public:
    Reader(const unsigned char* data, size_t length) : m_position(data), m_end(data + length)
    {
    }

    bool isGood() const
    {
        return m_problem == nullptr;
    }

    const char* problem() const
    {
        return m_problem;
    }

    // Moving to the end makes every later read of a byte fail at once; those follow-on failures
    // leave the first message in place.
    void fail(const char* problem)
    {
        if (m_problem == nullptr)
        {
            m_problem = problem;
        }
        m_position = m_end;
    }

    size_t remaining() const
    {
        return static_cast<size_t>(m_end - m_position);
    }

    const unsigned char* position() const
    {
        return m_position;
    }

    uint8_t byte()
    {
        if (m_position == m_end)
        {
            fail("truncated");
            return 0;
        }
        return *m_position++;
    }

    uint8_t peek()
    {
        return m_position == m_end ? 0 : *m_position;
    }

    void skip(uint64_t count)
    {
        // Comparing with what is left, rather than adding to the pointer first, keeps a huge count
        // from forming an address outside the buffer.
        if (count > remaining())
        {
            fail("length past the end");
            return;
        }
        m_position += count;
    }

    // An unsigned LEB128 number of at most five bytes that fits 32 bits. With
    // isNumberFlagged the first byte's lowest bit is a flag (taken out of the value).
    uint32_t leb128(bool isNumberFlagged = false)
    {
        // Five groups can hold up to 35 bits, so the sum is kept in 64 and compared with the
        // 32-bit limit only at the last byte. Without the flag, bytes 0x83 0x01 give 3 + (1 << 7)
        // = 131.
        uint64_t value = 0;
        unsigned int shift = 0;
        for (size_t i = 0; i < kMaxLeb128Bytes; ++i)
        {
            uint8_t b = byte();
            if (!isGood())
            {
                return 0;
            }
            uint64_t bits = b & 0x7F;
            if (i == 0 && isNumberFlagged)
            {
                // The flag leaves six value bits in the first byte, so the next group starts at
                // bit 6: 0x83 0x01 now gives 1 + (1 << 6) = 65.
                bits >>= 1;
                value = bits;
                shift = 6;
            }
            else
            {
                value |= bits << shift;
                shift += 7;
            }
            if ((b & 0x80) == 0)
            {
                if (value > UINT32_MAX)
                {
                    fail("number too large");
                    return 0;
                }
                return static_cast<uint32_t>(value);
            }
        }
        fail("number too long");
        return 0;
    }

    // A zero-terminated text.
    void text()
    {
        while (isGood() && byte() != 0)
        {
        }
    }

private:
    const unsigned char* m_position;
    const unsigned char* m_end;
    const char* m_problem = nullptr;
};

// Kinds below kItemInteger have nothing after the kind itself. Kind 8 is a string of 8 - 5 = 3
// bytes.
void checkTableItem(Reader& in)
{
    const uint32_t kind = in.leb128();
    if (kind >= kItemString)
    {
        in.skip(kind - kItemString);
    }
    else if (kind == kItemInteger)
    {
        in.leb128();
    }
    else if (kind == kItemNumber)
    {
        in.leb128();
        in.leb128();
    }
}

// Checks the collectable constants; children pop prototypes read before.
void checkCollectables(Reader& in, uint32_t count, uint32_t dumpFlags, size_t& finishedPrototypes)
{
    // Each round reads at least one byte or fails, so even a forged count near the 32-bit limit
    // ends the loop once the data runs out.
    for (uint32_t i = 0; i < count && in.isGood(); ++i)
    {
        const uint32_t kind = in.leb128();
        if (kind >= kStringKind)
        {
            in.skip(kind - kStringKind);
        }
        else if (kind == kTableKind)
        {
            const uint32_t arrayCount = in.leb128();
            const uint32_t hashCount = in.leb128();
            for (uint32_t j = 0; j < arrayCount && in.isGood(); ++j)
            {
                checkTableItem(in);
            }
            for (uint32_t j = 0; j < hashCount && in.isGood(); ++j)
            {
                checkTableItem(in);
                checkTableItem(in);
            }
        }
        else if (kind == kChildKind)
        {
            if (finishedPrototypes == 0)
            {
                in.fail("child prototype missing");
                return;
            }
            // The child is used up here, so a second reference cannot claim it and it no longer
            // counts towards the total tested at the end.
            --finishedPrototypes;
        }
        else
        {
            // 64-bit integers and complex numbers need the FFI the dump announces.
            if ((dumpFlags & kFlagFfi) == 0)
            {
                in.fail("FFI constant without FFI flag");
                return;
            }
            // A 64-bit integer is stored as two 32-bit halves; a complex number is two doubles, so
            // four.
            const int words = kind == kComplexKind ? 4 : 2;
            for (int w = 0; w < words; ++w)
            {
                in.leb128();
            }
        }
    }
}

void checkNumbers(Reader& in, uint32_t count)
{
    for (uint32_t i = 0; i < count && in.isGood(); ++i)
    {
        // The flag has to be looked at before the number is read, since leb128 drops it. When it
        // is set, a second 32-bit half follows to make up a double.
        const bool isNumber = (in.peek() & 1) != 0;
        in.leb128(true);
        if (isNumber)
        {
            in.leb128();
        }
    }
}

// Line numbers per instruction, then the upvalue names, then the variable records up to
// their end mark, all inside the debug block.
void checkDebugBlock(Reader& block, uint32_t lineEntryBytes, uint32_t upvalueCount)
{
    block.skip(lineEntryBytes);
    for (uint32_t i = 0; i < upvalueCount && block.isGood(); ++i)
    {
        block.text();
    }
    while (block.isGood())
    {
        const uint8_t kind = block.byte();
        if (kind == 0)
        {
            return;
        }
        // An internal variable has only its kind byte and the two numbers below. From
        // kInternalVariableKinds up, the byte just read is already the first character of the
        // name, so text() passes over the rest of it.
        if (kind >= kInternalVariableKinds)
        {
            block.text();
        }
        block.leb128();
        block.leb128();
    }
    block.fail("debug information past its block");
}

void checkPrototype(Reader& in, uint32_t dumpFlags, size_t& finishedPrototypes)
{
    in.skip(3); // flags, parameter count, frame size
    const uint32_t upvalueCount = in.byte();
    const uint32_t collectableCount = in.leb128();
    const uint32_t numberCount = in.leb128();
    const uint32_t instructionCount = in.leb128();
    uint32_t debugBytes = 0;
    uint32_t lineCount = 0;
    if ((dumpFlags & kFlagStripped) == 0)
    {
        debugBytes = in.leb128();
        if (debugBytes != 0)
        {
            in.leb128(); // first line
            lineCount = in.leb128();
        }
    }
    // Widened before multiplying: in 32 bits a count of 0x40000000 times 4 would wrap to 0 and
    // pass the bounds check.
    in.skip(uint64_t(instructionCount) * 4);
    in.skip(uint64_t(upvalueCount) * 2);
    checkCollectables(in, collectableCount, dumpFlags, finishedPrototypes);
    checkNumbers(in, numberCount);
    if (debugBytes == 0 || !in.isGood())
    {
        return;
    }
    if (debugBytes > in.remaining())
    {
        in.fail("debug information past the end");
        return;
    }
    // A line entry takes 1, 2 or 4 bytes depending on the line count: ten instructions over 300
    // lines need 10 << 1 = 20 bytes.
    const unsigned int lineShift = lineCount < 256 ? 0 : lineCount < 65536 ? 1 : 2;
    const uint64_t lineEntryBytes = uint64_t(instructionCount) << lineShift;
    if (lineEntryBytes > debugBytes)
    {
        in.fail("line information past its block");
        return;
    }
    Reader block(in.position(), debugBytes);
    checkDebugBlock(block, static_cast<uint32_t>(lineEntryBytes), upvalueCount);
    if (!block.isGood())
    {
        in.fail(block.problem());
        return;
    }
    in.skip(debugBytes);
}

} // namespace

const char* findBytecodeProblem(const unsigned char* data, size_t length)
{
    if (length > kMaxBytecodeBytes)
    {
        return "dump too large";
    }
    Reader in(data, length);
    in.skip(4); // signature and version: LuaJIT checks them itself
    const uint32_t flags = in.leb128();
    if ((flags & kFlagStripped) == 0)
    {
        in.skip(in.leb128()); // chunk name
    }
    size_t finishedPrototypes = 0;
    while (in.isGood())
    {
        const uint32_t prototypeLength = in.leb128();
        // A failed read also gives 0; the test after the loop tells it from the real end mark.
        if (prototypeLength == 0)
        {
            break;
        }
        if (prototypeLength > in.remaining())
        {
            in.fail("prototype past the end");
            break;
        }
        Reader prototype(in.position(), prototypeLength);
        checkPrototype(prototype, flags, finishedPrototypes);
        if (!prototype.isGood())
        {
            return prototype.problem();
        }
        if (prototype.remaining() != 0)
        {
            return "prototype length does not match its contents";
        }
        ++finishedPrototypes;
        in.skip(prototypeLength);
    }
    if (!in.isGood())
    {
        return in.problem();
    }
    if (in.remaining() != 0)
    {
        return "data after the end mark";
    }
    // Each parent takes its children off the count and then adds itself: two children make 2,
    // their parent brings it to 0 and then to 1. More than 1 means a prototype no parent claimed,
    // and 0 means the dump holds none.
    if (finishedPrototypes != 1)
    {
        return "not exactly one main prototype";
    }
    return nullptr;
}

} // namespace engine2d
