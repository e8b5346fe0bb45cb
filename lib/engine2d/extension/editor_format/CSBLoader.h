#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine2d::extension
{

class CSBLoader;

// One 16-byte record of a CSB node table, read in place from the loader's body: an object,
// an object member, an array or an array element. The record stores offsets only, so every
// operation takes the loader it came from. Records are byte arrays (alignment 1), since the
// node table may start at any offset.
struct CSBNode
{
    // Value types, numbered as the JSON reader numbers them.
    enum ValueType
    {
        kNull = 0,
        kFalse = 1,
        kTrue = 2,
        kObject = 3,
        kArray = 4,
        kString = 5,
        kNumber = 6,
    };

    int getType(const CSBLoader& loader) const;

    // The value text; never null. A string whose text is "null" reads as the empty string
    // (the loader blanks it in the body on the first read).
    const char* getValue(const CSBLoader& loader) const;

    // The member key of an object member, the class name of an object without value text, the
    // value text of an array, the stored name of an array element; never null.
    const char* getName(const CSBLoader& loader) const;

    // The number of child records; 0 for an array element, whose count byte holds its type.
    unsigned int getChildCount(const CSBLoader& loader) const;

    // The first child record (child i is getChildren(loader) + i); null without children.
    const CSBNode* getChildren(const CSBLoader& loader) const;

    int16_t classIndex() const;
    int16_t memberIndex() const;
    uint8_t countOrType() const;
    uint32_t valueOffset() const;
    uint32_t childrenOffset() const;

    unsigned char bytes[16];
};

static_assert(sizeof(CSBNode) == 16, "CSB node records are 16 bytes");

// The child records of a node as a range: `for (const CSBNode& child : CSBChildren(loader,
// node))`, or by position with size() and operator[].
class CSBChildren
{
public:
    CSBChildren(const CSBLoader& loader, const CSBNode& node)
        : m_first(node.getChildren(loader)),
          m_count(m_first != nullptr ? node.getChildCount(loader) : 0)
    {
    }

    const CSBNode* begin() const
    {
        return m_first;
    }
    const CSBNode* end() const
    {
        return m_first + m_count;
    }
    unsigned int size() const
    {
        return m_count;
    }
    // index must be below size().
    const CSBNode& operator[](unsigned int index) const
    {
        return m_first[index];
    }

private:
    const CSBNode* m_first;
    unsigned int m_count;
};

// A read-only view of a CSB file held in memory: an 88-byte header, then a body (stored, or
// zlib-compressed and inflated into a buffer the loader owns) of class, member and node tables
// and a string pool. parse checks the whole tree reachable from the root against the body
// before it attaches, so the nodes handed out never point outside it. The caller's buffer
// must stay alive (and writable) while the loader and its nodes are in use.
class CSBLoader
{
public:
    // The layout of the header: fields are little-endian 32-bit integers.
    static constexpr size_t kHeaderSize = 88;
    static constexpr size_t kReservedHeaderBytes = 64;
    static constexpr size_t kBodySizeField = 64;
    static constexpr size_t kCompressedSizeField = 68;
    static constexpr size_t kMemberTableField = 76;
    static constexpr size_t kNodeTableField = 80;
    static constexpr size_t kStringPoolField = 84;
    // Member type letters are this letter plus the value type.
    static constexpr int kFirstTypeLetter = 'N';
    // Limits of the record fields: a node's child count is one byte, a class index 15 bits.
    static constexpr size_t kMaxChildren = 255;
    static constexpr size_t kMaxClasses = 32767;
    static constexpr size_t kClassRecordSize = 12;
    static constexpr size_t kMemberRecordSize = 8;
    static constexpr size_t kNodeRecordSize = 16;
    // Deeper trees are refused, so recursive walkers stay within the stack.
    static constexpr unsigned int kMaxDepth = 256;

    CSBLoader() = default;
    ~CSBLoader();

    CSBLoader(const CSBLoader&) = delete;
    CSBLoader& operator=(const CSBLoader&) = delete;

    // Attaches the loader to the file in buffer[0, size). True when attached; an attached
    // loader keeps its first file and answers true. False, with getFailure naming the failed
    // check, for a buffer too short for its header, a body that does not inflate to its
    // declared size, tables or a root outside the body, and nodes whose records, indices,
    // strings or child runs leave their tables, that repeat or that nest too deep. The loader
    // logs nothing: its caller reports the file with this cause.
    bool parse(unsigned char* buffer, size_t size);

    // Why the last parse failed, in words with the values checked ("12 bytes are too few for
    // the 88-byte header"); empty while no parse has failed.
    const std::string& getFailure() const;

    bool isAttached() const;

    // Null while detached.
    const CSBNode* getRootNode() const;

private:
    friend struct CSBNode;

    bool attachBody(unsigned char* buffer, size_t size);
    void detach();
    bool checkTree();
    bool checkNode(const CSBNode& node);
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Null when the offset does not start a NUL-terminated text inside the pool.
    const char* stringAt(uint32_t offset) const;
    char* mutableStringAt(uint32_t offset) const;
    // Null when the record does not lie inside its table.
    const unsigned char* classRecord(int16_t classIndex) const;
    const unsigned char* memberRecord(int16_t classIndex, int16_t memberIndex) const;
    // Null when the run of count records does not lie inside the node table.
    const CSBNode* nodeRun(uint32_t offset, unsigned int count) const;

    unsigned char* m_body = nullptr;
    size_t m_bodySize = 0;
    std::unique_ptr<unsigned char[]> m_inflatedBody;
    // Table offsets in the body. The format stores no table sizes, so each table is taken
    // to run to the end of the body: every read stays inside it.
    size_t m_memberTable = 0;
    size_t m_nodeTable = 0;
    size_t m_stringPool = 0;
    const CSBNode* m_root = nullptr;
    std::string m_failure;
};

} // namespace engine2d::extension
