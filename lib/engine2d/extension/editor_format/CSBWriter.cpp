/*
 * Turns a rapidjson tree into the bytes of a CSB file that CSBLoader can parse. Layout::build
 * walks the tree breadth first and collects classes, members, nodes and pooled texts, which refer
 * to each other by offsets relative to their own tables. Layout::body then writes the four tables
 * one after another and reports where they start, so it must follow a successful build. writeCsb
 * puts the header in front and deflates the body on request, and stampCsbHeader can fill the
 * header's reserved bytes afterwards. The first failure stops the work and yields an empty result
 * with its cause.
 */
#include "extension/editor_format/CSBWriter.h"

#include "extension/editor_format/CSBLoader.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <string>

namespace engine2d::extension
{

namespace
{

// The value types, numbered as the JSON reader numbers them.
int typeOf(const rapidjson::Value& value)
{
    if (value.IsNull())
    {
        return 0;
    }
    if (value.IsFalse())
    {
        return 1;
    }
    if (value.IsTrue())
    {
        return 2;
    }
    if (value.IsObject())
    {
        return 3;
    }
    if (value.IsArray())
    {
        return 4;
    }
    // The other kinds have been ruled out, so what is not a string here is a number.
    return value.IsString() ? 5 : 6;
}

// Writes the lowest byte first, as the loader reads it: 0x01020304 becomes 04 03 02 01. The four
// bytes at the position must already exist.
void putU32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void appendU32(std::vector<uint8_t>& out, uint32_t value)
{
    out.resize(out.size() + 4);
    putU32(out, out.size() - 4, value);
}

// Collects the tables while the tree is walked and serializes them afterwards. It keeps pointers
// into the source tree, which must stay alive and unchanged until build returns.
class Layout
{
public:
    explicit Layout(const CsbOptions& options) : m_options(options)
    {
        // The first text takes pool offset 0, the default of the offsets in Pending, so nodes that
        // set no value text of their own refer to this one.
        text("");
    }

    bool build(const rapidjson::Value& root)
    {
        Pending first;
        first.source = &root;
        if (root.IsObject())
        {
            first.classIndex = classFor(root);
            first.count = root.MemberCount();
        }
        else
        {
            first.count = root.IsArray() ? root.Size() : 0;
        }
        // The root has no key: an object carries its own class and no member index, an array
        // neither.
        m_nodes.push_back(first);
        // Breadth first: the children of a node get consecutive records as it is expanded.
        for (size_t index = 0; index < m_nodes.size() && m_failure.empty(); ++index)
        {
            expand(index);
        }
        // The indices are plain ints during the walk, so one check at the end is enough: 32767
        // classes use 0 to 32766, which stay non-negative in the record's 16 bits.
        if (m_failure.empty() && m_classes.size() > CSBLoader::kMaxClasses)
        {
            m_failure = "the tree holds " + std::to_string(m_classes.size()) +
                        " objects; the class index holds at most " +
                        std::to_string(CSBLoader::kMaxClasses);
        }
        return m_failure.empty();
    }

    const std::string& failure() const
    {
        return m_failure;
    }

    // Returns the tables in the order class, member, node, text, and sets the three arguments to
    // the body offsets of the last three. The class table has to come first, because the loader
    // expects it at offset 0.
    std::vector<uint8_t> body(uint32_t& memberTable, uint32_t& nodeTable, uint32_t& stringPool)
    {
        std::vector<uint8_t> out;
        for (const ClassRecord& record : m_classes)
        {
            appendU32(out, 0);
            appendU32(out, record.nameOffset);
            appendU32(out, record.memberRun);
        }
        memberTable = static_cast<uint32_t>(out.size());
        for (const MemberRecord& member : m_members)
        {
            // A string member (5) gets 'N' + 5 = 'S'. Three zero bytes pad the letter so that the
            // key offset lands at byte 4.
            out.push_back(static_cast<uint8_t>(CSBLoader::kFirstTypeLetter + member.type));
            out.insert(out.end(), 3, 0);
            appendU32(out, member.keyOffset);
        }
        nodeTable = static_cast<uint32_t>(out.size());
        for (const Pending& node : m_nodes)
        {
            // Both indices are written as 16 bits, low byte first; -1 becomes ff ff, which the
            // loader reads back as -1.
            out.push_back(static_cast<uint8_t>(node.classIndex & 0xff));
            out.push_back(static_cast<uint8_t>((node.classIndex >> 8) & 0xff));
            out.push_back(static_cast<uint8_t>(node.memberIndex & 0xff));
            out.push_back(static_cast<uint8_t>((node.memberIndex >> 8) & 0xff));
            // A scalar in an array has no member record to hold its type, so the count byte takes
            // it, and the children field below takes a name offset. For other nodes expand has
            // made sure that the count fits one byte.
            out.push_back(static_cast<uint8_t>(node.isKeylessScalar ? node.type : node.count));
            out.insert(out.end(), 3, 0);
            appendU32(out, node.valueOffset);
            appendU32(out, node.isKeylessScalar ? node.nameOffset : node.childrenOffset);
        }
        stringPool = static_cast<uint32_t>(out.size());
        out.insert(out.end(), m_pool.begin(), m_pool.end());
        return out;
    }

private:
    struct ClassRecord
    {
        uint32_t nameOffset;
        uint32_t memberRun;
    };
    struct MemberRecord
    {
        int type;
        uint32_t keyOffset;
    };
    // A node from the moment it is queued until body writes its 16-byte record.
    struct Pending
    {
        const rapidjson::Value* source = nullptr;
        // Where the value sits in the tree, for failures: its parent's record, and its key
        // (null for an array element, whose place is its position).
        size_t parent = 0;
        const rapidjson::Value* key = nullptr;
        size_t position = 0;
        // -1 stands for no class or no member; the signs of the pair tell a reader the kind of
        // record.
        int classIndex = -1;
        int memberIndex = -1;
        // Object or array whose children this node holds.
        bool isKeylessScalar = false;
        int type = 0;
        size_t count = 0;
        // For object members whose value is an object: the class of its members.
        int childClass = -1;
        uint32_t valueOffset = 0;
        uint32_t nameOffset = 0;
        uint32_t childrenOffset = 0;
    };

    // Returns the pool offset of a text and stores each distinct text once. If the pool holds 10
    // bytes, a new "abc" gets offset 10 and the next new text 14, after the terminator.
    uint32_t text(const std::string& value)
    {
        const auto known = m_texts.find(value);
        if (known != m_texts.end())
        {
            return known->second;
        }
        const uint32_t offset = static_cast<uint32_t>(m_pool.size());
        m_pool.insert(m_pool.end(), value.begin(), value.end());
        m_pool.push_back(0);
        m_texts.emplace(value, offset);
        return offset;
    }

    std::string scalarText(const rapidjson::Value& value) const
    {
        if (value.IsString())
        {
            return std::string(value.GetString(), value.GetStringLength());
        }
        if (value.IsBool())
        {
            if (m_options.textBooleans)
            {
                return value.IsTrue() ? "true" : "false";
            }
            // CSBNode::getType decides a boolean by its text, and "0" is the form it reads back as
            // false.
            return value.IsTrue() ? "1" : "0";
        }
        if (value.IsNull())
        {
            return "";
        }
        // Integers are tried before doubles, since a double cannot hold every integer above 2^53.
        // Values too large for a signed 64-bit integer fall to the unsigned case.
        if (value.IsInt64())
        {
            return std::to_string(value.GetInt64());
        }
        if (value.IsUint64())
        {
            return std::to_string(value.GetUint64());
        }
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.Double(value.GetDouble());
        return buffer.GetString();
    }

    // One class per object, holding its keys and their value types in order.
    int classFor(const rapidjson::Value& object)
    {
        const int index = static_cast<int>(m_classes.size());
        // The run offset is taken before the members are added, so it points at the first of them:
        // with 3 members already stored, it is 3 * 8 = 24.
        m_classes.push_back(ClassRecord{text("Record" + std::to_string(index)),
                                        static_cast<uint32_t>(m_members.size() * 8)});
        for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member)
        {
            // The keys go in iteration order, the same order in which expand numbers the members,
            // so a member index finds its own key and type.
            m_members.push_back(MemberRecord{
                typeOf(member->value),
                text(std::string(member->name.GetString(), member->name.GetStringLength()))});
        }
        return index;
    }

    // Prepares the record of one child but not its own children, which expand adds later. An
    // ownerClass of -1 means that the parent is an array.
    Pending childOf(const rapidjson::Value& value, int ownerClass, int memberIndex)
    {
        Pending child;
        child.source = &value;
        child.type = typeOf(value);
        if (ownerClass >= 0)
        {
            // An object member: named by its key in the owner's class.
            child.classIndex = ownerClass;
            child.memberIndex = memberIndex;
            if (value.IsObject())
            {
                // The record itself must carry the owner's class to find its key, so the class of
                // the nested object is kept aside for its members.
                child.childClass = classFor(value);
                child.count = value.MemberCount();
            }
            else if (value.IsArray())
            {
                child.count = value.Size();
            }
            else
            {
                child.valueOffset = text(scalarText(value));
            }
        }
        else if (value.IsObject())
        {
            // An object in an array has no key, so it looks like a root object: its own class and
            // no member index.
            child.classIndex = classFor(value);
            child.count = value.MemberCount();
        }
        else if (value.IsArray())
        {
            child.count = value.Size();
        }
        else
        {
            child.isKeylessScalar = true;
            // A member index without a class marks an array element for the loader. Every element
            // gets 0, as the loader only looks at the sign.
            child.memberIndex = 0;
            child.valueOffset = text(scalarText(value));
        }
        return child;
    }

    void expand(size_t index)
    {
        Pending node = m_nodes[index];
        // The children offset stays 0 here; a reader does not follow it when the count is 0.
        if (node.isKeylessScalar || node.count == 0)
        {
            return;
        }
        // The count is stored in one byte, where 256 would turn into 0 and lose the children.
        if (node.count > CSBLoader::kMaxChildren)
        {
            m_failure = "the value at " + pathOf(index) + " holds " + std::to_string(node.count) +
                        (node.source->IsObject() ? " members" : " elements") +
                        "; a record holds at most " + std::to_string(CSBLoader::kMaxChildren);
            return;
        }
        // Taken before the children are appended, so it is the place of the first one: while the
        // root is the only record, its children start at byte 16.
        m_nodes[index].childrenOffset = static_cast<uint32_t>(m_nodes.size() * 16);
        const rapidjson::Value& source = *node.source;
        if (source.IsObject())
        {
            // Members of an object carry the object's class: the node's own class for an
            // object node, the nested object's class for an object member.
            const int ownerClass = node.memberIndex >= 0 ? node.childClass : node.classIndex;
            int memberIndex = 0;
            for (auto member = source.MemberBegin(); member != source.MemberEnd(); ++member)
            {
                m_nodes.push_back(childOf(member->value, ownerClass, memberIndex++));
                m_nodes.back().key = &member->name;
                m_nodes.back().parent = index;
            }
        }
        else
        {
            size_t position = 0;
            for (const rapidjson::Value& element : source.GetArray())
            {
                m_nodes.push_back(childOf(element, -1, 0));
                m_nodes.back().position = position++;
                m_nodes.back().parent = index;
            }
        }
    }

    // The JSON pointer of a node, built only for a failure: each node keeps its own step, so
    // that paths cost nothing while the tree is laid out.
    std::string pathOf(size_t index) const
    {
        std::vector<std::string> steps;
        // A parent is always queued before its children, so the index falls with each step and
        // reaches the root, 0.
        for (; index != 0; index = m_nodes[index].parent)
        {
            const Pending& node = m_nodes[index];
            steps.push_back(node.key != nullptr ? std::string(node.key->GetString(),
                                                              node.key->GetStringLength())
                                                : std::to_string(node.position));
        }
        std::string path;
        // The steps were gathered from the node upwards and are joined in reverse, giving a path
        // such as /items/2.
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        {
            path += "/" + *step;
        }
        return path.empty() ? "/" : path;
    }

    CsbOptions m_options;
    std::vector<ClassRecord> m_classes;
    std::vector<MemberRecord> m_members;
    std::deque<Pending> m_nodes;
    std::vector<uint8_t> m_pool;
    std::map<std::string, uint32_t> m_texts;
    std::string m_failure;
};

// The empty vector is a clear sign of failure, because a written file has at least its 88 header
// bytes. The caller may pass null if it does not want the cause.
std::vector<uint8_t> refuse(std::string* failure, const std::string& cause)
{
    if (failure != nullptr)
    {
        *failure = cause;
    }
    return {};
}

} // namespace

std::vector<uint8_t> writeCsb(const rapidjson::Value& root, const CsbOptions& options,
                              std::string* failure)
{
    Layout layout(options);
    if (!layout.build(root))
    {
        return refuse(failure, layout.failure());
    }
    uint32_t memberTable = 0;
    uint32_t nodeTable = 0;
    uint32_t stringPool = 0;
    const std::vector<uint8_t> body = layout.body(memberTable, nodeTable, stringPool);
    // The offsets were narrowed to 32 bits while the tables were built. This check comes before
    // the body is used, so wrapped offsets never reach a file.
    if (body.size() > std::numeric_limits<uint32_t>::max())
    {
        return refuse(failure, "the body of " + std::to_string(body.size()) +
                                   " bytes is past the 4 GiB its offsets reach");
    }

    // The zeros matter: unless the body is deflated, the compressed size stays 0, which tells the
    // loader that the body is stored.
    std::vector<uint8_t> out(CSBLoader::kHeaderSize, 0);
    // This is the size before compression in both cases; the loader allocates by it and compares
    // the inflated length with it.
    putU32(out, CSBLoader::kBodySizeField, static_cast<uint32_t>(body.size()));
    putU32(out, CSBLoader::kMemberTableField, memberTable);
    putU32(out, CSBLoader::kNodeTableField, nodeTable);
    putU32(out, CSBLoader::kStringPoolField, stringPool);
    if (!options.compress)
    {
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
    // Starts as the worst-case size for the buffer; compress replaces it with the real length, so
    // only that many bytes are copied below.
    uLongf compressedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<uint8_t> compressed(compressedSize);
    if (compress(compressed.data(), &compressedSize, body.data(),
                 static_cast<uLong>(body.size())) != Z_OK)
    {
        return refuse(failure, "zlib could not deflate the body");
    }
    putU32(out, CSBLoader::kCompressedSizeField, static_cast<uint32_t>(compressedSize));
    out.insert(out.end(), compressed.begin(), compressed.begin() + compressedSize);
    return out;
}

void stampCsbHeader(std::vector<uint8_t>& file, const std::string& text)
{
    if (file.size() < CSBLoader::kHeaderSize)
    {
        return;
    }
    // Copies at most 63 of the 64 reserved bytes, so a 70-character text is cut and the last byte
    // stays as it was, zero in a file from writeCsb. No terminator is written, so a shorter second
    // stamp leaves the tail of the first.
    std::memcpy(file.data(), text.data(),
                std::min(text.size(), CSBLoader::kReservedHeaderBytes - 1));
}

} // namespace engine2d::extension
