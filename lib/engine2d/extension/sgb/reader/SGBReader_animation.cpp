// The animation side of SGBReader: a node's tracks and keyframes, the base values of animated
// properties, and the checks that keep the animation manager to the value forms it plays.
#include "extension/sgb/reader/SGBReader.h"

#include "core/base/SGString.h"
#include "core/log/SGLog.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBSequenceProperty.h"
#include "extension/sgb/values/SGBValue.h"
#include "extension/sgb/values/sgColor3BWapper.h"

namespace engine2d::extension
{

namespace
{

using Kind = sgb::PropertyKind;

// The fewest bytes each record can take (one per compact integer, packed float and string
// reference), so counts are checked against the bytes left before any loop runs.
constexpr size_t kMinTrackSequenceBytes = 2;
// A track costs at least a name reference, a kind and a keyframe count, hence three.
constexpr size_t kMinTrackBytes = 3;
// Time and easing type only: the easing parameter is there for some easings, and a kind unknown to
// readKeyframeValue adds no value bytes.
constexpr size_t kMinKeyframeBytes = 2;

// The properties the animation manager plays by name, with the kind whose values it expects.
struct AnimatedForm
{
    const char* name;
    Kind kind;
};

// Kinds are matched exactly, even where the decoded values look alike: "scale" stored as
// kFloatPair is refused although it would decode to the same pair of floats as kLockedScale.
constexpr AnimatedForm kAnimatedForms[] = {
    {"position", Kind::kPosition}, {"scale", Kind::kLockedScale},
    {"skew", Kind::kFloatPair},    {"rotation", Kind::kDegrees},
    {"rotationX", Kind::kDegrees}, {"rotationY", Kind::kDegrees},
    {"opacity", Kind::kByte},      {"color", Kind::kColor},
    {"visible", Kind::kFlag},      {"displayFrame", Kind::kSpriteFrame},
};

SGArray* makeFloatPair(float x, float y)
{
    SGArray* pair = SGArray::create();
    pair->addObject(SGBValue::create(x));
    pair->addObject(SGBValue::create(y));
    return pair;
}

} // namespace

// Answers from the names readTracks has accepted, so a node's tracks must be read before its
// properties. A name animated in just one sequence counts.
bool SGBReader::isAnimatedProperty(const std::string& name) const
{
    return m_animatedPropertyNames.count(name) != 0;
}

// Tests only that the form fits; whether the node has a track of that name is for
// isAnimatedProperty to say.
void SGBReader::recordBaseValue(SGObject* value, SGNode* node, const std::string& name,
                                sgb::PropertyKind kind)
{
    if (fitsAnimatedProperty(node, name, static_cast<uint32_t>(kind)))
    {
        m_animationManager->setBaseValue(value, node, name);
    }
}

// Tracks and base values both pass through this test, so the manager gets the two in the same
// form. For example "opacity" passes as kByte, while "opacity" as kDegrees is logged and refused.
bool SGBReader::fitsAnimatedProperty(SGNode* node, const std::string& name, uint32_t kind) const
{
    for (const AnimatedForm& form : kAnimatedForms)
    {
        if (name != form.name)
        {
            continue;
        }
        if (kind != static_cast<uint32_t>(form.kind))
        {
            SGLogWarning(
                "SGBReader: animated property '%s' of kind %u skipped: it is played as kind %u",
                name.c_str(), kind, static_cast<uint32_t>(form.kind));
            return false;
        }
        if (form.kind == Kind::kSpriteFrame && dynamic_cast<SGSprite*>(node) == nullptr)
        {
            SGLogWarning("SGBReader: animated property '%s' skipped: the node is no sprite",
                        name.c_str());
            return false;
        }
        return true;
    }
    // Names the manager does not play are kept for whoever reads its tables.
    return true;
}

// Builds a table of sequence id to tracks, each of them a table of property name to track, and
// hands it to the manager in one call. Each loop stops as soon as the load has failed, so a
// damaged document registers nothing for this node.
void SGBReader::readTracks(SGNode* node)
{
    const uint32_t sequenceCount = m_cursor.readCount("animated sequence", kMinTrackSequenceBytes);
    SGDictionary* sequences = SGDictionary::create();
    for (uint32_t s = 0; s < sequenceCount && !hasFailed(); ++s)
    {
        const uint32_t sequenceId = m_cursor.readCompactUnsigned();
        const uint32_t trackCount = m_cursor.readCount("animated property", kMinTrackBytes);
        SGDictionary* tracks = SGDictionary::create();
        for (uint32_t t = 0; t < trackCount && !hasFailed(); ++t)
        {
            SGBSequenceProperty* track = SGBSequenceProperty::create();
            const std::string name = m_cursor.readStringRef();
            const uint32_t kind = m_cursor.readPropertyKind();
            track->setName(name);
            track->setType(static_cast<int>(kind));
            const uint32_t keyframeCount = m_cursor.readCount("keyframe", kMinKeyframeBytes);
            for (uint32_t k = 0; k < keyframeCount && !hasFailed(); ++k)
            {
                track->getKeyframes()->addObject(readKeyframe(kind));
            }
            // Tested only after the keyframes are read: the cursor has to pass their bytes even
            // for a track that is dropped, or the next track would start in the middle of this
            // one.
            if (!hasFailed() && fitsAnimatedProperty(node, name, kind))
            {
                m_animatedPropertyNames.insert(name);
                tracks->setObject(track, name);
            }
        }
        // A sequence whose tracks were all dropped still gets its entry, with an empty table.
        sequences->setObject(tracks, static_cast<int>(sequenceId));
    }
    if (!hasFailed() && sequences->count() > 0)
    {
        m_animationManager->addNode(node, sequences);
    }
}

SGBKeyframe* SGBReader::readKeyframe(uint32_t kind)
{
    SGBKeyframe* keyframe = SGBKeyframe::create();
    keyframe->setTime(m_cursor.readPackedFloat());
    const uint32_t easingType = m_cursor.readCompactUnsigned();
    keyframe->setEasingType(static_cast<int>(easingType));
    // The parameter is stored only for easings that have one; reading it for the others would eat
    // the first bytes of the value.
    keyframe->setEasingParameter(sgb::easingHasParameter(easingType) ? m_cursor.readPackedFloat()
                                                                     : 0.0f);
    keyframe->setValue(readKeyframeValue(kind));
    return keyframe;
}

// Has to consume exactly the bytes its kind takes, since the next keyframe starts right after. The
// result is null for a kind without a case here, and for a sprite frame that is not found or comes
// after a failure.
SGObject* SGBReader::readKeyframeValue(uint32_t kind)
{
    switch (static_cast<Kind>(kind))
    {
    case Kind::kPosition:
    case Kind::kLockedScale:
    case Kind::kFloatPair:
    {
        // Read into locals because C++ leaves the order of argument evaluation open: with both
        // reads inside the call, x and y could be swapped.
        const float x = m_cursor.readPackedFloat();
        const float y = m_cursor.readPackedFloat();
        return makeFloatPair(x, y);
    }
    case Kind::kDegrees:
        return SGBValue::create(m_cursor.readPackedFloat());
    case Kind::kFlag:
        return SGBValue::create(m_cursor.readRawBool());
    case Kind::kSpriteFrame:
    {
        const std::string sheetName = m_cursor.readStringRef();
        const std::string frameName = m_cursor.readStringRef();
        // After a failed read the names mean nothing, so no sheet or image is looked up for them.
        return hasFailed() ? nullptr : findSpriteFrame(sheetName, frameName);
    }
    case Kind::kByte:
        // The cast picks the byte form of SGBValue, as opposed to the float and bool forms above.
        return SGBValue::create(static_cast<unsigned char>(m_cursor.readRawByte()));
    case Kind::kColor:
    {
        sgColor3B color;
        color.r = m_cursor.readRawByte();
        color.g = m_cursor.readRawByte();
        color.b = m_cursor.readRawByte();
        return sgColor3BWapper::create(color);
    }
    default:
        return nullptr;
    }
}

} // namespace engine2d::extension
