/*
 * Opens a CSB file image and reads its node tree in place, without building a second tree of
 * objects. CSBLoader::parse finds the body, either inside the caller's buffer or inflated into a
 * buffer of its own, takes the table offsets from the header and walks the tree once to check it.
 * The CSBNode accessors then follow offsets back through the loader's lookup functions and use the
 * results without testing for null, so they rely on that walk having passed. The lookups share the
 * body pointer, its size and the table offsets.
 */
#include "extension/editor_format/CSBLoader.h"

#include "core/support/byte_order.h"
#include "core/support/zip_utils.h"

#include <zlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace engine2d::extension
{

namespace
{

uint32_t readU32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(readLittleEndian(bytes, 4));
}

bool isBooleanType(int type)
{
    return type == CSBNode::kFalse || type == CSBNode::kTrue;
}

// Covers the letters 'N' (0) to 'T' (6) once the first type letter has been subtracted.
bool isValueType(int type)
{
    return type >= CSBNode::kNull && type <= CSBNode::kNumber;
}

} // namespace

// Signed because the sign carries meaning: a negative class or member index means the record has
// none, and the two signs together tell the four kinds of record apart.
int16_t CSBNode::classIndex() const
{
    return static_cast<int16_t>(readLittleEndian(bytes, 2));
}

int16_t CSBNode::memberIndex() const
{
    return static_cast<int16_t>(readLittleEndian(bytes + 2, 2));
}

uint8_t CSBNode::countOrType() const
{
    return bytes[4];
}

uint32_t CSBNode::valueOffset() const
{
    return readU32(bytes + 8);
}

uint32_t CSBNode::childrenOffset() const
{
    return readU32(bytes + 12);
}

// The record kind decides where the type is found. A class without a member is an object, and
// neither one is an array. An object member takes its type from the letter in its member record,
// so 'S' gives 'S' - 'N' = 5, kString; an array element carries the number in its own count byte.
int CSBNode::getType(const CSBLoader& loader) const
{
    int declared = kNull;
    if (classIndex() >= 0 && memberIndex() < 0)
    {
        return kObject;
    }
    if (classIndex() < 0 && memberIndex() < 0)
    {
        return kArray;
    }
    if (classIndex() >= 0)
    {
        declared = static_cast<signed char>(loader.memberRecord(classIndex(), memberIndex())[0]) -
                   CSBLoader::kFirstTypeLetter;
    }
    else
    {
        declared = countOrType();
    }
    // The stored type only says that the value is a boolean; its text decides which one.
    if (isBooleanType(declared))
    {
        // Only a text starting with '0' is false: "1", "true" and "false" all read as true.
        return loader.stringAt(valueOffset())[0] == '0' ? kFalse : kTrue;
    }
    return declared;
}

const char* CSBNode::getValue(const CSBLoader& loader) const
{
    char* text = loader.mutableStringAt(valueOffset());
    // Objects and arrays have no member index, so their text is returned as stored.
    const bool isMember = memberIndex() >= 0;
    if (isMember)
    {
        const int declared =
            classIndex() >= 0
                ? static_cast<signed char>(loader.memberRecord(classIndex(), memberIndex())[0]) -
                      CSBLoader::kFirstTypeLetter
                : countOrType();
        // Files write a missing text as "null"; blanking it in place keeps later reads empty.
        if (declared == kString && std::strcmp(text, "null") == 0)
        {
            text[0] = '\0';
        }
    }
    return text;
}

const char* CSBNode::getName(const CSBLoader& loader) const
{
    if (classIndex() >= 0 && memberIndex() >= 0)
    {
        // Bytes 4 to 7 of a member record hold the pool offset of its key.
        const unsigned char* member = loader.memberRecord(classIndex(), memberIndex());
        return loader.stringAt(readU32(member + 4));
    }
    if (classIndex() >= 0)
    {
        const char* value = loader.stringAt(valueOffset());
        if (value[0] != '\0')
        {
            return value;
        }
        return loader.stringAt(readU32(loader.classRecord(classIndex()) + 4));
    }
    if (memberIndex() >= 0)
    {
        // An array element has no children, so its children field holds the offset of its name
        // instead.
        return loader.stringAt(childrenOffset());
    }
    return loader.stringAt(valueOffset());
}

unsigned int CSBNode::getChildCount(const CSBLoader& /*loader*/) const
{
    // An array element stores its type where others store their count.
    if (classIndex() < 0 && memberIndex() >= 0)
    {
        return 0;
    }
    return countOrType();
}

const CSBNode* CSBNode::getChildren(const CSBLoader& loader) const
{
    const unsigned int count = getChildCount(loader);
    if (count == 0)
    {
        return nullptr;
    }
    // Not null for a node of an attached tree, because checkTree has already resolved the same
    // run.
    return loader.nodeRun(childrenOffset(), count);
}

CSBLoader::~CSBLoader() = default;

bool CSBLoader::isAttached() const
{
    return m_root != nullptr;
}

const CSBNode* CSBLoader::getRootNode() const
{
    return m_root;
}

const std::string& CSBLoader::getFailure() const
{
    return m_failure;
}

// Keeps the cause for getFailure; a message longer than 255 characters is cut off.
void CSBLoader::fail(const char* format, ...)
{
    char text[256] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    m_failure = text;
}

// The order of steps matters: the body must be attached before the table offsets can be compared
// with its size, and the offsets and root must be stored before checkTree, whose lookups use them.
// Failures after attaching go through detach, so once parse returns, a non-null root means a
// checked tree.
bool CSBLoader::parse(unsigned char* buffer, size_t size)
{
    if (isAttached())
    {
        return true;
    }
    if (buffer == nullptr || size < kHeaderSize)
    {
        fail("%zu bytes are too few for the %zu-byte header", size, kHeaderSize);
        return false;
    }
    if (!attachBody(buffer, size))
    {
        return false;
    }
    const size_t memberTable = readU32(buffer + kMemberTableField);
    const size_t nodeTable = readU32(buffer + kNodeTableField);
    const size_t stringPool = readU32(buffer + kStringPoolField);
    // The member table and the string pool may start exactly at the body's end, but the node table
    // needs room for at least the 16-byte root.
    if (memberTable > m_bodySize || stringPool > m_bodySize ||
        nodeTable + kNodeRecordSize > m_bodySize)
    {
        fail("tables at %zu (members), %zu (nodes), %zu (strings) do not fit the "
             "%zu-byte body",
             memberTable, nodeTable, stringPool, m_bodySize);
        detach();
        return false;
    }
    m_memberTable = memberTable;
    m_nodeTable = nodeTable;
    m_stringPool = stringPool;
    m_root = reinterpret_cast<const CSBNode*>(m_body + m_nodeTable);
    if (!checkTree())
    {
        detach();
        return false;
    }
    return true;
}

// Frees the inflated copy if there is one; a stored body belongs to the caller and is only
// forgotten. The table offsets may stay, since parse overwrites them before their next use.
void CSBLoader::detach()
{
    m_body = nullptr;
    m_bodySize = 0;
    m_root = nullptr;
    m_inflatedBody.reset();
}

bool CSBLoader::attachBody(unsigned char* buffer, size_t size)
{
    const size_t bodySize = readU32(buffer + kBodySizeField);
    const size_t compressedSize = readU32(buffer + kCompressedSizeField);
    // A compressed size of 0 marks a stored body, which is used in place; bytes after its declared
    // size are ignored.
    if (compressedSize == 0)
    {
        if (bodySize > size - kHeaderSize)
        {
            fail("the stored body of %zu bytes is longer than the %zu bytes after "
                 "the header",
                 bodySize, size - kHeaderSize);
            return false;
        }
        m_body = buffer + kHeaderSize;
        m_bodySize = bodySize;
        return true;
    }
    // The subtraction cannot wrap, because parse has refused buffers shorter than the header. The
    // cap is tested before the allocation that depends on the declared size.
    if (compressedSize > size - kHeaderSize || bodySize > kMaxInflatedBytes)
    {
        fail("a compressed body of %zu bytes (inflating to %zu) does not fit the "
             "%zu bytes after the header or the %zu-byte cap",
             compressedSize, bodySize, size - kHeaderSize, kMaxInflatedBytes);
        return false;
    }
    // The extra byte keeps the allocation non-empty for a body of size 0; m_bodySize does not
    // count it.
    std::unique_ptr<unsigned char[]> inflated(new (std::nothrow) unsigned char[bodySize + 1]);
    if (inflated == nullptr)
    {
        fail("no memory for a body of %zu bytes", bodySize);
        return false;
    }
    // Passes the buffer's capacity to uncompress and receives the bytes written. A stream that
    // ends short of the capacity still returns Z_OK, so the size is compared as well.
    uLongf inflatedSize = static_cast<uLongf>(bodySize);
    const int status = uncompress(inflated.get(), &inflatedSize, buffer + kHeaderSize,
                                  static_cast<uLong>(compressedSize));
    if (status != Z_OK || inflatedSize != bodySize)
    {
        fail("the body did not inflate to its %zu bytes (zlib status %d, %lu bytes)", bodySize,
             status, static_cast<unsigned long>(inflatedSize));
        return false;
    }
    m_inflatedBody = std::move(inflated);
    m_body = m_inflatedBody.get();
    m_bodySize = bodySize;
    return true;
}

bool CSBLoader::checkTree()
{
    // Every node of a well-formed tree is the child of one parent only, so a walk that visits
    // more nodes than the table can hold has met a cycle or a shared run.
    const size_t capacity = (m_bodySize - m_nodeTable) / kNodeRecordSize;
    // With a 200-byte body and the node table at 100, the capacity is 100 / 16 = 6 and a seventh
    // visit fails. Bytes behind the nodes count too, so this is an upper bound.
    size_t visited = 0;
    // An explicit stack instead of recursion keeps the nesting of the file off the call stack. The
    // root has depth 1.
    std::vector<std::pair<const CSBNode*, unsigned int>> pending{{m_root, 1}};
    while (!pending.empty())
    {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (++visited > capacity || depth > kMaxDepth)
        {
            fail("the node tree repeats itself or nests deeper than %u levels", kMaxDepth);
            return false;
        }
        if (!checkNode(*node))
        {
            return false;
        }
        const unsigned int count = node->getChildCount(*this);
        if (count == 0)
        {
            continue;
        }
        // The whole run is checked before a child is queued, so every node popped lies inside the
        // body; parse has covered the root.
        const CSBNode* children = nodeRun(node->childrenOffset(), count);
        if (children == nullptr)
        {
            fail("%u children at node offset %u run past the %zu-byte body", count,
                 node->childrenOffset(), m_bodySize);
            return false;
        }
        for (unsigned int i = 0; i < count; ++i)
        {
            pending.emplace_back(children + i, depth + 1);
        }
    }
    return true;
}

// Resolves what the accessors later dereference for this kind of record. The value text is
// required of every kind, since getValue reads it for all of them.
bool CSBLoader::checkNode(const CSBNode& node)
{
    const int16_t classIndex = node.classIndex();
    const int16_t memberIndex = node.memberIndex();
    bool isSound = stringAt(node.valueOffset()) != nullptr;
    if (classIndex >= 0 && memberIndex >= 0)
    {
        const unsigned char* member = memberRecord(classIndex, memberIndex);
        isSound = isSound && member != nullptr && stringAt(readU32(member + 4)) != nullptr &&
                  isValueType(static_cast<signed char>(member[0]) - CSBLoader::kFirstTypeLetter);
    }
    else if (classIndex >= 0)
    {
        const unsigned char* record = classRecord(classIndex);
        isSound = isSound && record != nullptr && stringAt(readU32(record + 4)) != nullptr;
    }
    else if (memberIndex >= 0)
    {
        isSound = isSound && stringAt(node.childrenOffset()) != nullptr &&
                  isValueType(node.countOrType());
    }
    if (!isSound)
    {
        fail("the node at body offset %td (class %d, member %d) names a record or "
             "text outside the %zu-byte body",
             reinterpret_cast<const unsigned char*>(&node) - m_body, classIndex, memberIndex,
             m_bodySize);
    }
    return isSound;
}

const char* CSBLoader::stringAt(uint32_t offset) const
{
    return mutableStringAt(offset);
}

char* CSBLoader::mutableStringAt(uint32_t offset) const
{
    // The first comparison below catches a sum that wrapped around, and the second keeps the
    // length given to memchr above zero. The search for a terminator lets callers treat the result
    // as a C string.
    const size_t start = m_stringPool + offset;
    if (start < m_stringPool || start >= m_bodySize)
    {
        return nullptr;
    }
    void* end = std::memchr(m_body + start, '\0', m_bodySize - start);
    return end != nullptr ? reinterpret_cast<char*>(m_body + start) : nullptr;
}

const unsigned char* CSBLoader::classRecord(int16_t classIndex) const
{
    // The class table starts at body offset 0. Class 2 takes bytes 24 to 35, so the body must hold
    // at least 36.
    const size_t offset = static_cast<size_t>(classIndex) * kClassRecordSize;
    if (classIndex < 0 || offset + kClassRecordSize > m_bodySize)
    {
        return nullptr;
    }
    return m_body + offset;
}

const unsigned char* CSBLoader::memberRecord(int16_t classIndex, int16_t memberIndex) const
{
    const unsigned char* record = classRecord(classIndex);
    if (record == nullptr || memberIndex < 0)
    {
        return nullptr;
    }
    // Bytes 8 to 11 of the class record give the byte offset of its first member inside the member
    // table: with 16 stored there, member 1 starts at m_memberTable + 24.
    const size_t offset =
        m_memberTable + readU32(record + 8) + static_cast<size_t>(memberIndex) * kMemberRecordSize;
    if (offset + kMemberRecordSize > m_bodySize)
    {
        return nullptr;
    }
    return m_body + offset;
}

const CSBNode* CSBLoader::nodeRun(uint32_t offset, unsigned int count) const
{
    // The offset counts bytes, not records: offset 32 with a count of 3 covers bytes 32 to 79 of
    // the node table.
    const size_t start = m_nodeTable + offset;
    if (start + static_cast<size_t>(count) * kNodeRecordSize > m_bodySize)
    {
        return nullptr;
    }
    return reinterpret_cast<const CSBNode*>(m_body + start);
}

} // namespace engine2d::extension
