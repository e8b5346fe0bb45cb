/*
 * Serializes a document model into SGBI bytes. BodyWriter encodes the sequences and then the node
 * tree, replacing each string by an index into a table it builds on the way. writeSgbi runs it
 * first, because the table precedes the body in the output but is known only once the body is
 * done, and then joins header, table and body. Property values travel as typed fields that are
 * compared with the layout for their kind; a mismatch sets a flag, and the whole result is then
 * dropped.
 */
#include "sgbwriter/SgbiWriter.h"

#include "extension/sgb/format/sgb_format.h"
#include "sgbwriter/SgbEncoder.h"

#include <map>

namespace sgbwriter
{

namespace sgb = engine2d::extension::sgb;
using Kind = sgb::PropertyKind;
using Type = Field::Type;

// Like the other factories here, sets the type tag together with the one member that
// BodyWriter::value reads for that tag.
Field Field::unsignedInt(uint32_t value)
{
    Field field;
    field.type = Type::kUnsigned;
    field.unsignedValue = value;
    return field;
}

Field Field::signedInt(int32_t value)
{
    Field field;
    field.type = Type::kSigned;
    field.signedValue = value;
    return field;
}

Field Field::number(float value)
{
    Field field;
    field.type = Type::kFloat;
    field.floatValue = value;
    return field;
}

// Bytes and flags share unsignedValue with unsigned integers; only the tag decides how they are
// encoded.
Field Field::byte(uint8_t value)
{
    Field field;
    field.type = Type::kByte;
    field.unsignedValue = value;
    return field;
}

Field Field::flag(bool value)
{
    Field field;
    field.type = Type::kBool;
    field.unsignedValue = value ? 1 : 0;
    return field;
}

Field Field::text(const std::string& value)
{
    Field field;
    field.type = Type::kString;
    field.textValue = value;
    return field;
}

namespace
{

// Count and order both matter: a float followed by a string does not match a layout of string,
// then float.
bool matchesLayout(const Fields& fields, const std::vector<Type>& layout)
{
    if (fields.size() != layout.size())
    {
        return false;
    }
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (fields[i].type != layout[i])
        {
            return false;
        }
    }
    return true;
}

// Writes the body (everything after the string table) and collects the strings it references.
class BodyWriter
{
public:
    explicit BodyWriter(bool isScriptControlled) : m_isScriptControlled(isScriptControlled)
    {
    }

    // Tells the final answer only after sequences and node have run, since either the properties
    // or the keyframes of a late node can still clear it.
    bool isValid() const
    {
        return m_isValid;
    }

    // In order of first use, so that a string's position equals the index written in the body.
    const std::vector<std::string>& strings() const
    {
        return m_strings;
    }

    std::vector<uint8_t> takeBytes()
    {
        return m_out.takeBytes();
    }

    // Must run before node, as its output comes first in the body and its strings take the first
    // indices. Each list is preceded by its count.
    void sequences(const std::vector<Sequence>& sequences, int32_t autoPlaySequenceId)
    {
        m_out.compactUnsigned(static_cast<uint32_t>(sequences.size()));
        for (const Sequence& sequence : sequences)
        {
            m_out.packedFloat(sequence.duration);
            stringRef(sequence.name);
            m_out.compactUnsigned(sequence.sequenceId);
            // Signed, unlike the sequence's own id, so negative values can be stored.
            m_out.compactSigned(sequence.chainedSequenceId);
            m_out.compactUnsigned(static_cast<uint32_t>(sequence.callbacks.size()));
            for (const CallbackKeyframe& callback : sequence.callbacks)
            {
                m_out.packedFloat(callback.time);
                stringRef(callback.callbackName);
                m_out.compactUnsigned(callback.targetType);
            }
            m_out.compactUnsigned(static_cast<uint32_t>(sequence.sounds.size()));
            for (const SoundKeyframe& sound : sequence.sounds)
            {
                m_out.packedFloat(sound.time);
                stringRef(sound.soundFile);
                m_out.packedFloat(sound.pitch);
                m_out.packedFloat(sound.pan);
                m_out.packedFloat(sound.gain);
            }
        }
        m_out.compactSigned(autoPlaySequenceId);
    }

    // Writes a node and then its children depth first, so the nesting depth of the tree is also
    // the recursion depth.
    void node(const NodeRecord& node)
    {
        stringRef(node.className);
        // The header carries the same flag, which tells a reader whether this reference is present
        // in the nodes.
        if (m_isScriptControlled)
        {
            stringRef(node.controllerName);
        }
        m_out.compactUnsigned(node.assignmentType);
        // Type 0 is followed directly by the animation count, with no name in between.
        if (node.assignmentType != 0)
        {
            stringRef(node.assignmentName);
        }
        m_out.compactUnsigned(static_cast<uint32_t>(node.animations.size()));
        for (const NodeAnimation& animation : node.animations)
        {
            m_out.compactUnsigned(animation.sequenceId);
            m_out.compactUnsigned(static_cast<uint32_t>(animation.properties.size()));
            for (const AnimatedProperty& property : animation.properties)
            {
                animatedProperty(property);
            }
        }
        // Both counts come before either list: two properties and one extra property give 2, 1 and
        // then three records.
        m_out.compactUnsigned(static_cast<uint32_t>(node.properties.size()));
        m_out.compactUnsigned(static_cast<uint32_t>(node.extraProperties.size()));
        for (const Property& property : node.properties)
        {
            propertyRecord(property);
        }
        for (const Property& property : node.extraProperties)
        {
            propertyRecord(property);
        }
        m_out.compactUnsigned(static_cast<uint32_t>(node.children.size()));
        for (const NodeRecord& child : node.children)
        {
            // The parameter hides the method's name, so the recursive call needs "this->".
            this->node(child);
        }
    }

private:
    // Stores each distinct text once: references to "a", "b" and "a" write 0, 1, 0 and leave two
    // strings in the table. An empty text gets an entry like any other.
    void stringRef(const std::string& text)
    {
        auto found = m_indices.find(text);
        if (found == m_indices.end())
        {
            // The index is the table size before the text is appended, so this line and the next
            // must stay together.
            found = m_indices.emplace(text, static_cast<uint32_t>(m_strings.size())).first;
            m_strings.push_back(text);
        }
        m_out.compactUnsigned(found->second);
    }

    void animatedProperty(const AnimatedProperty& property)
    {
        stringRef(property.name);
        m_out.compactUnsigned(property.kind);
        m_out.compactUnsigned(static_cast<uint32_t>(property.keyframes.size()));
        for (const Keyframe& keyframe : property.keyframes)
        {
            m_out.packedFloat(keyframe.time);
            m_out.compactUnsigned(keyframe.easingType);
            // The parameter is written only for easing types that have one; for the others the
            // stored value is ignored.
            if (sgb::easingHasParameter(keyframe.easingType))
            {
                m_out.packedFloat(keyframe.easingParameter);
            }
            // Keyframes are checked against their own layout table, separate from the one
            // propertyRecord uses for the same kind.
            checkedFields(property.kind, keyframe.value, sgb::keyframeFields(property.kind));
        }
    }

    void propertyRecord(const Property& property)
    {
        m_out.compactUnsigned(property.kind);
        stringRef(property.name);
        m_out.rawByte(property.platform);
        checkedFields(property.kind, property.value, sgb::propertyFields(property.kind));
    }

    // Kinds at or above kPropertyKindCount have no layout to compare with, so their fields are
    // written as given. After a mismatch writing goes on, because isValid makes writeSgbi discard
    // the bytes anyway.
    void checkedFields(uint32_t kind, const Fields& fields, const std::vector<Type>& layout)
    {
        if (kind < sgb::kPropertyKindCount && !matchesLayout(fields, layout))
        {
            m_isValid = false;
        }
        for (const Field& field : fields)
        {
            value(field);
        }
    }

    void value(const Field& field)
    {
        // The type tag is not written, so a reader has to know the field types from the property
        // kind.
        switch (field.type)
        {
        case Type::kUnsigned:
            m_out.compactUnsigned(field.unsignedValue);
            break;
        case Type::kSigned:
            m_out.compactSigned(field.signedValue);
            break;
        case Type::kFloat:
            m_out.packedFloat(field.floatValue);
            break;
        case Type::kByte:
            m_out.rawByte(static_cast<uint8_t>(field.unsignedValue));
            break;
        case Type::kBool:
            m_out.rawBool(field.unsignedValue != 0);
            break;
        case Type::kString:
            // Text fields go through the shared table too, so the body holds an index and not the
            // characters.
            stringRef(field.textValue);
            break;
        }
    }

    bool m_isScriptControlled;
    bool m_isValid = true;
    SgbEncoder m_out;
    // m_strings keeps the table order, while m_indices finds a text's index without scanning; both
    // grow together in stringRef.
    std::vector<std::string> m_strings;
    std::map<std::string, uint32_t> m_indices;
};

} // namespace

std::vector<uint8_t> writeSgbi(const Document& document)
{
    // The header below is started only after the body is complete, because it needs the final
    // string count.
    BodyWriter body(document.isScriptControlled);
    body.sequences(document.sequences, document.autoPlaySequenceId);
    body.node(document.root);
    if (!body.isValid())
    {
        return {};
    }
    SgbEncoder out;
    out.rawBytes(std::vector<uint8_t>(sgb::kMagic, sgb::kMagic + sgb::kMagicSize));
    out.compactUnsigned(document.version);
    out.rawBool(document.isScriptControlled);
    out.compactUnsigned(static_cast<uint32_t>(body.strings().size()));
    for (const std::string& text : body.strings())
    {
        // A string too long for the 2-byte length fails the whole document, since leaving it out
        // would shift the indices after it.
        if (!out.string(text))
        {
            return {};
        }
    }
    // Each encoded value fills whole bytes, so the finished body can follow the table without any
    // bit shifting.
    out.rawBytes(body.takeBytes());
    return out.takeBytes();
}

} // namespace sgbwriter
